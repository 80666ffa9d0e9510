/*
 * Relays clip events through one subject to streams filtered by name, and turns the end of
 * playback into a coroutine or an observable.
 */
#include "widgets/animation/animation_events.h"

#include "engine/animation/animation.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void AnimationEventReciever::OnAnimationEvent(const std::string& eventName) {
    onAnimationEvent_.OnNext(eventName);
}

Observable<Unit> AnimationEventReciever::ObserveAnimationEvent(std::string eventName) const {
    return onAnimationEvent_.Where([eventName](const std::string& name) { return name == eventName; })
        .AsUnitObservable();
}

Routine PlayRoutine(Handle<Animation> animation) {
    animation->Play();
    // The handle is tested again after every frame's wait, so the routine also ends if the
    // animation goes away meanwhile. `Play` above needs a valid handle.
    while (animation && animation->isPlaying()) {
        co_yield WaitFrame{};
    }
}

Observable<Unit> PlayRoutineAsObservable(Handle<Animation> animation) {
    return Observables::FromRoutine([animation] { return PlayRoutine(animation); });
}

void RegisterAnimationEvents(TypeRegistry& types) {
    types.Class<AnimationEventReciever, Component>("AnimationEventReciever");
}

}  // namespace Tav
