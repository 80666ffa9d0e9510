/*
 * Hooks into animator states to set triggers by chance or to shift the starting phase, and updates
 * an animator by a tiny step on activation.
 */
#include "widgets/animation/animator_behaviours.h"

#include "runtime/base/random.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr float PumpSeconds = 0.001f;

}  // namespace

void AnimationStateRandomize::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int) {
    const float time = state.normalizedTime;
    // A looping state's time keeps growing, so `lastTime_` holds the time of the last round: from
    // 0, a reading of 1.02 counts and the next must exceed 2.02. Otherwise the time falling back
    // marks a restart.
    const bool cameRound = state.loop ? time - lastTime_ > 1 : lastTime_ > time;
    if (cameRound || !state.loop) lastTime_ = time;
    if (cameRound) MakeRandom(animator);
}

void AnimationStateRandomize::MakeRandom(Animator& animator) const {
    for (const AnimationStateRandomizeInfo& entry : states) {
        // Each entry draws its own number, and a later one only after the earlier ones missed: two
        // entries of 50 come up in about 50% and 25% of rounds.
        if (RandomGenerator::Shared().Range(0, 100) < static_cast<float>(entry.chance)) {
            animator.SetTrigger(entry.triggerName);
            return;
        }
    }
}

void AnimationStateTimeRandomize::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    constexpr int32_t CurrentState = 0;
    animator.Play(CurrentState, 0, RandomGenerator::Shared().Range(0, 1));
}

void AnimatorPump::OnStart() {
    started_ = true;
    animator->Update(PumpSeconds);
}

void AnimatorPump::OnEnable() {
    // The first activation is left to `OnStart`, which sets the flag, so it is not pumped twice.
    if (started_) animator->Update(PumpSeconds);
}

void RegisterAnimatorBehaviours(TypeRegistry& types) {
    types.Class<AnimationStateRandomizeInfo>("AnimationStateRandomizeInfo")
        .Member<&AnimationStateRandomizeInfo::triggerName>("triggerName")
        .Member<&AnimationStateRandomizeInfo::chance>("chance");
    types.Class<AnimationStateRandomize, StateMachineBehaviour>("AnimationStateRandomize")
        .Member<&AnimationStateRandomize::states>("states");
    types.Class<AnimationStateTimeRandomize, StateMachineBehaviour>("AnimationStateTimeRandomize");
    types.Class<AnimatorPump, Component>("AnimatorPump").Member<&AnimatorPump::animator>("animator");
}

}  // namespace Tav
