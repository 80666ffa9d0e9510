// Keeps what floats over a point of the arena wholly on the canvas: each frame, after the clips have played,
// it shifts its node by as little as brings `content` inside the root canvas. What is larger than the canvas
// is kept flush with its left or lower edge.
#pragma once

#include "engine/canvas/ui_behaviour.h"

namespace Tav {

class KeepInsideCanvas : public UIBehaviour {
public:
    /// What must stay inside: a part that moves or scales, or the node's own rectangle when unset.
    Handle<RectTransform> content;

private:
    void OnLateUpdate() override;

    Vector2 shift_;  ///< What this has added to the anchored position, so that it can be taken back.
};

void RegisterKeepInsideCanvas(TypeRegistry& types);

}  // namespace Tav
