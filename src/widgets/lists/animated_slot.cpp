/*
 * Runs swaps from a queue whose front is the content on show: each update with no clip playing
 * destroys the node that last left, then promotes the next entry and plays the transition.
 */
#include "widgets/lists/animated_slot.h"

#include "engine/animation/animation.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void AnimatedSlot::SetContent(SceneNode* content) {
    queue_.emplace_back(content);
    if (content) content->SetActive(false);
}

void AnimatedSlot::OnUpdate() {
    Animation& animation = Require(GetComponent<Animation>());
    if (animation.isPlaying()) return;
    Destroy(std::exchange(leaving_, nullptr));
    // The last entry stays queued because it is on show, and `content()` reads the back of the
    // queue.
    if (queue_.size() <= 1) return;

    leaving_ = queue_.front();
    queue_.pop_front();
    if (leaving_) leaving_->SetParent(&fadeOutParent_->sceneNode(), false);
    SceneNode* incoming = queue_.front();
    if (incoming) {
        incoming->SetParent(&bringInParent_->sceneNode(), false);
        incoming->SetActive(true);
    }
    // Null to null has nothing to animate.
    if (leaving_ || incoming) animation.Play(transitionAnimationName_);
}

void RegisterAnimatedSlot(TypeRegistry& types) {
    types.Class<AnimatedSlot, Component>("AnimatedSlot")
        .Member<&AnimatedSlot::bringInParent_>("bringInParent")
        .Member<&AnimatedSlot::fadeOutParent_>("fadeOutParent")
        .Member<&AnimatedSlot::transitionAnimationName_>("transitionAnimationName");
}

}  // namespace Tav
