// The shared description of a state machine over clips. The XML form is told in docs/animation.md.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/animation/animation_clip.h"

namespace Tav {

class Animator;

struct AnimatorStateInfo {
    int32_t nameHash = 0;
    float normalizedTime = 0;  ///< Grows past 1, whether or not the clip loops.
    float length = 0;          ///< Seconds.
    bool loop = false;
};

/// Code attached to a state. Each animator has its own copy, with the registered fields of the authored one.
class StateMachineBehaviour : public virtual Object {
public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    /// Also when the animator is disabled in the state.
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

class AnimatorController : public Asset {
public:
    struct Condition {
        enum class Test { Greater, Less, Equal, NotEqual };

        int32_t parameter = 0;
        Test test = Test::NotEqual;
        float operand = 0;
    };

    /// Taken when all that it names holds.
    struct Transition {
        size_t target = 0;
        std::optional<int32_t> trigger;
        std::vector<Condition> conditions;
        float exitTime = 0;  ///< Normalised.
    };

    struct State {
        int32_t nameHash = 0;
        Ptr<AnimationClip> clip;  ///< Never null.
        float speed = 1;
        std::optional<int32_t> timeParameter;  ///< Gives the normalised time in place of the clock.
        std::vector<Transition> transitions;
        std::vector<Ptr<StateMachineBehaviour>> behaviours;
    };

    /// Layers run side by side, each in one state; where they set the same value the later one wins.
    struct Layer {
        std::vector<State> states;  ///< The first is where it starts.
        std::vector<Transition> fromAnyState;
    };

    static Ptr<AnimatorController> Read(const AssetElement& element);

    std::vector<Layer> layers;
    std::vector<std::pair<int32_t, float>> defaults;  ///< Other parameters start as 0.
};

}  // namespace Tav
