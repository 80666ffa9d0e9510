// Small additions to animators: variety in their states, and a pose from the first frame on.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"

namespace Tav {

struct AnimationStateRandomizeInfo {
    std::string triggerName;
    int chance = 0;  ///< Percent.
};

/// Each time the state's clip comes round, sets at most one trigger: the first whose chance comes up.
class AnimationStateRandomize : public StateMachineBehaviour {
public:
    std::vector<AnimationStateRandomizeInfo> states;

    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;

private:
    void MakeRandom(Animator& animator) const;

    float lastTime_ = 0;  ///< Normalised. Carries over from one entry of the state to the next.
};

/// Starts the state at a random phase.
class AnimationStateTimeRandomize : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

/// Makes the animator apply its state as soon as the node is shown, once for each activation.
class AnimatorPump : public Component {
public:
    Handle<Animator> animator;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    bool started_ = false;
};

void RegisterAnimatorBehaviours(TypeRegistry& types);

}  // namespace Tav
