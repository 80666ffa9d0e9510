// The view of a screen that has no code of its own: it runs the bind components of its template. One that
// fails does not stop the others; all failures are logged, and then thrown as one ViewBindingException.
#pragma once

#include "binding/views/view.h"

namespace Tav {

class BindBase;

/// Makes its node a rectangle, which without a size fills its parent.
class ReflectiveView : public View<Object> {
public:
    /// In the order of binding. Left empty, it is filled at loading with the components on and below the
    /// node, as far as the next reflective view.
    std::vector<Handle<BindBase>> bindBases;

    void Bind(const Ptr<Object>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;

protected:
    void OnAttached() override;
    void OnLoaded() override;

private:
    void CollectBinds(const SceneNode& node);

    const TypeInfo* viewModelType_ = nullptr;  ///< What the components were last reflected for.
};

}  // namespace Tav
