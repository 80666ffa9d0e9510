// Clips as streams: the events that they raise, and their end.
#pragma once

#include <string>

#include "engine/animation/animation_clip.h"
#include "runtime/reactive/subject.h"
#include "runtime/tasks/routine.h"

namespace Tav {

class Animation;
class TypeRegistry;

/// Stands beside an `Animation` or an `Animator`. Its streams never complete.
class AnimationEventReciever : public Component, public IAnimationEventListener {
public:
    void OnAnimationEvent(const std::string& eventName) override;

    Observable<std::string> ObserveAnimationEvents() const { return onAnimationEvent_; }
    /// Only the events of exactly that name.
    Observable<Unit> ObserveAnimationEvent(std::string eventName) const;

private:
    Subject<std::string> onAnimationEvent_;
};

/// Plays the default clip, and ends once nothing plays.
Routine PlayRoutine(Handle<Animation> animation);

/// Runs `PlayRoutine` for each subscriber, then emits once and completes: repeat it for a loop.
Observable<Unit> PlayRoutineAsObservable(Handle<Animation> animation);

void RegisterAnimationEvents(TypeRegistry& types);

}  // namespace Tav
