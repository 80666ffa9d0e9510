/*
 * Binding starts a task that polls for a pointer release every frame and executes the view model's
 * `hide`, and also routes failed layouts to `hide` when the view's flag is set. Disposing the
 * container clears a shared flag, which ends the task.
 */
#include "binding/tooltips/tooltip_view.h"

#include <algorithm>

#include "engine/input/input.h"

namespace Tav {
namespace {

bool WasPointerReleased() {
    return Input::GetMouseButtonUp(0) || std::ranges::any_of(Input::touches(), [](const Touch& touch) {
               return touch.phase == TouchPhase::Ended;
           });
}

/// Outlives the binding by one frame.
Task<> WatchForRelease(ReactiveCommand<> hide, Ptr<bool> isBound) {
    for (bool isLastFrame = false; !isLastFrame;) {
        co_await Observables::EveryUpdate().WaitAsync();
        // Read before the release test, so the frame that finds the view unbound is still tested
        // once.
        isLastFrame = !*isBound;
        if (WasPointerReleased()) {
            hide.Execute();
        }
    }
}

}  // namespace

void TooltipView::Bind(const Ptr<ITooltipViewModel>& viewModel, ITypedBinder& /*typedBinder*/,
                       CompositeDisposable& container) {
    const ReactiveCommand<> hide = viewModel->hide;

    const auto isBound = Make<bool>(true);
    container.Add([isBound] { *isBound = false; });
    WatchForRelease(hide, isBound).Forget();

    onLayoutFailed_.Where([this] { return hideIfLayoutFailed; }).Subscribe(container, [hide] {
        hide.Execute();
    });
}

}  // namespace Tav
