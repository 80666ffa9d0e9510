// Closes a tooltip when the pointer is next released, anywhere on the screen.
#pragma once

#include "binding/tooltips/tooltip_service.h"
#include "binding/views/view.h"

namespace Tav {

class ITooltipView : public virtual IView<ITooltipViewModel> {
public:
    /// The tooltip fits on none of its sides.
    virtual void OnLayoutFailed() = 0;
};

/// A tooltip that has no `ITooltipView` is given one of these.
class TooltipView : public View<ITooltipViewModel>, public ITooltipView {
public:
    bool hideIfLayoutFailed = false;

    void Bind(const Ptr<ITooltipViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
    void OnLayoutFailed() override { onLayoutFailed_.OnNext(); }

private:
    Subject<> onLayoutFailed_;
};

}  // namespace Tav
