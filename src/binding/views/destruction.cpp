/*
 * Removes nodes after a delay or at the end of an animation clip. Both clip components pass a clip
 * name to one helper, which plays the clip and schedules the removal on the clock that the player
 * uses.
 */
#include "binding/views/destruction.h"

#include "engine/animation/animation.h"
#include "engine/scene/node_streams.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

void DestroyAfterClip(SceneNode& node, const std::string& clipName) {
    Animation* player = node.GetComponent<Animation>();
    const Ptr<AnimationClip> clip = player ? player->GetClip(clipName) : nullptr;
    if (!clip) {
        Destroy(&node);
        return;
    }
    player->Play(clipName);
    if (!player->unscaledTime) {
        Destroy(&node, clip->length);
        return;
    }
    // A dialog that closes while the game is paused must not wait for scaled time.
    const auto clipEnd = Observables::Timer(TimeSpan::FromSeconds(clip->length), Schedulers::Real());
    // The handle avoids keeping a bare pointer for the length of the clip, and the timer's
    // subscription is tied to the node.
    AddTo(clipEnd.Subscribe([doomed = Handle<SceneNode>(&node)] { Destroy(doomed); }), node);
}

}  // namespace

void DelayedDestruction::Destroy() {
    // The qualifier is needed because the member function hides the free one of the same name.
    Tav::Destroy(&sceneNode(), delay);
}

void AnimationDestruction::Destroy() {
    DestroyAfterClip(sceneNode(), destructionAnimation);
}

void AnimationClipDestruction::Destroy() {
    // Only the name is used, so the node's player must have a clip under that name.
    DestroyAfterClip(sceneNode(), clip ? clip->name : std::string());
}

void RegisterDestructions(TypeRegistry& types) {
    types.Class<DelayedDestruction, Component>("DelayedDestruction")
        .Member<&DelayedDestruction::delay>("delay");
    types.Class<AnimationDestruction, Component>("AnimationDestruction")
        .Member<&AnimationDestruction::destructionAnimation>("destructionAnimation");
    types.Class<AnimationClipDestruction, Component>("AnimationClipDestruction")
        .Member<&AnimationClipDestruction::clip>("clip");
}

}  // namespace Tav
