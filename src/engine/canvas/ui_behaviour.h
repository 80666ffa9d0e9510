// The base of the components that live on a rectangle. Attaching one makes the node's transform a
// `RectTransform`. An override of a callback of any class of the canvas must call the one it overrides.
#pragma once

#include "engine/canvas/rect_transform.h"

namespace Tav {

class UIBehaviour : public Component {
public:
    RectTransform& rectTransform() const;

    /// The node's rectangle changed its size or pivot. Runs at once, possibly in the middle of a layout, and
    /// only while the component is active and enabled; it must not add or remove nodes.
    virtual void OnRectTransformDimensionsChange() {}

protected:
    void OnAttached() override;

    /// Stores a value that differs from the field's, and tells whether it did.
    template <class T>
    static bool Change(T& field, const std::type_identity_t<T>& value) {
        if (field == value) {
            return false;
        }
        field = value;
        return true;
    }
};

}  // namespace Tav
