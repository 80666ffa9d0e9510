// Glides the scroll view beside it to a position. The user cannot scroll meanwhile, nor while anyone else
// holds a lock; with the last lock the view gets back the axes that it started with.
#pragma once

#include "binding/bindings/widget_contracts.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "runtime/tasks/routine.h"

namespace Tav {

class SmoothScrollTo : public Component, public ISmoothScroller {
public:
    /// Clamped to 0..1. A move in progress stops where it is.
    void MoveTo(Vector2 targetPos) override;
    void DisableScroll() override;
    /// One too many is harmless.
    void EnableScroll() override;

protected:
    void OnAwake() override { scrollRect(); }
    void OnDestroy() override { move_.Dispose(); }

private:
    Routine MoveToRoutine(Vector2 targetPos);
    /// The first call notes the view's axes; it may come before the node is ever active.
    ScrollRect& scrollRect();

    Handle<ScrollRect> scrollRect_;
    bool horizontalScrollEnabled_ = false;
    bool verticalScrollEnabled_ = false;
    int scrollLocks_ = 0;
    SerialDisposable move_;
};

void RegisterSmoothScrollTo(TypeRegistry& types);

}  // namespace Tav
