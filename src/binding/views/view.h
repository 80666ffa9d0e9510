// A view is a component that shows a view model in the widgets of its node. Whatever it sets up goes into the
// container that it is given; once that is disposed, the view can be bound again. See docs/binding.md.
#pragma once

#include "engine/scene/component.h"
#include "runtime/base/disposable.h"

namespace Tav {

class ITypedBinder;

/// What the binder looks for on a node. Register a view with this as its base.
class ViewBase : public Component {
public:
    /// Throws InvalidCastException for a view model that the view cannot show.
    virtual void BindObject(const Ptr<Object>& viewModel, ITypedBinder& typedBinder,
                            CompositeDisposable& container) = 0;
};

template <class TViewModel>
class IView {
public:
    virtual ~IView() = default;

    /// The node may be inactive, and may never have been active. The view model lives as long as the binding.
    virtual void Bind(const Ptr<TViewModel>& viewModel, ITypedBinder& typedBinder,
                      CompositeDisposable& container) = 0;
};

/// `TViewModel` may be a base or an interface of the view model; `Object` accepts any.
template <class TViewModel>
class View : public ViewBase, public virtual IView<TViewModel> {
public:
    void BindObject(const Ptr<Object>& viewModel, ITypedBinder& typedBinder,
                    CompositeDisposable& container) final {
        this->Bind(Cast<TViewModel>(viewModel), typedBinder, container);
    }
};

}  // namespace Tav
