/*
 * Moves a scroll view to a normalized position over several frames, with user scrolling locked by
 * a counter. A new move first ends the one held in move_, then starts a routine that takes a lock
 * and gives it back through a disposable. The view's original axes are recorded when it is first
 * fetched, which has to happen before any lock clears them.
 */
#include "widgets/controls/smooth_scroll_to.h"

#include "engine/system/time.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr float MovesPerSecond = 2.8f;

}  // namespace

void SmoothScrollTo::MoveTo(Vector2 targetPos) {
    // Ends the earlier move even if the view already stands at the new target.
    move_.Set(nullptr);
    const Vector2 target(Mathf::Clamp01(targetPos.x), Mathf::Clamp01(targetPos.y));
    if (Vector2::Distance(scrollRect().normalizedPosition(), target) <= 0) return;
    move_.Set(Tav::StartRoutine(MoveToRoutine(target)));
}

// Each step starts from wherever the view is, so that the motion slows toward its end.
Routine SmoothScrollTo::MoveToRoutine(Vector2 targetPos) {
    const Handle<SmoothScrollTo> self = this;
    DisableScroll();
    // Releases the lock however the routine ends; the component may be gone by then, hence the
    // checks.
    const Disposable unlock = MakeDisposable([self] {
        if (self && self->scrollRect_) self->EnableScroll();
    });
    for (float progress = 0; progress < 1;) {
        co_yield WaitFrame{};
        if (!self) co_return;
        progress += Time::deltaTime() * MovesPerSecond;
        // At 0.1 seconds a frame, progress runs 0.28, 0.56, 0.84, 1.12. The first three steps
        // leave about 5% of the way, and the fourth lands exactly on the target.
        const Vector2 step = Vector2::Lerp(scrollRect().normalizedPosition(), targetPos, progress);
        scrollRect().SetNormalizedPosition(progress < 1 ? step : targetPos);
    }
}

void SmoothScrollTo::DisableScroll() {
    // Fetched before the axes are cleared, since the first fetch records them.
    ScrollRect& view = scrollRect();
    if (scrollLocks_++ > 0) return;
    view.horizontal = false;
    view.vertical = false;
}

void SmoothScrollTo::EnableScroll() {
    ScrollRect& view = scrollRect();
    scrollLocks_ = std::max(scrollLocks_ - 1, 0);
    if (scrollLocks_ > 0) return;
    view.horizontal = horizontalScrollEnabled_;
    view.vertical = verticalScrollEnabled_;
}

ScrollRect& SmoothScrollTo::scrollRect() {
    if (!scrollRect_) {
        scrollRect_ = GetComponent<ScrollRect>();
        horizontalScrollEnabled_ = scrollRect_->horizontal;
        verticalScrollEnabled_ = scrollRect_->vertical;
    }
    return *scrollRect_;
}

void RegisterSmoothScrollTo(TypeRegistry& types) {
    types.Class<SmoothScrollTo, Component>(ISmoothScroller::DefaultClassName);
}

}  // namespace Tav
