/*
 * Runs an AnimatorController's layers as state machines on one subtree. Running builds a Run for
 * the current controller, with each state's clip bound and its behaviours copied, and rebuilds it
 * when the controller is swapped. Advance then takes each layer through entering, transitions,
 * sampling, events and the update callback. Parameters are kept on the animator rather than in the
 * Run, with triggers and booleans read from the same numbers. Switch and Leave are where states
 * change, and they pair each enter callback with an exit.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "runtime/reflection/member_info.h"

namespace Tav {
namespace {

/// Several triggers may be set in one frame; a cycle of conditions must still end.
constexpr int kMostTransitionsPerUpdate = 4;

// The controller may be shared, so each animator gets behaviours of its own. Only writable
// registered members are carried over; other state starts as Create leaves it.
Ptr<StateMachineBehaviour> CopyOf(StateMachineBehaviour& authored) {
    const TypedPtr source = TypedPtrTo(authored).MostDerived();
    const std::shared_ptr<void> storage = source.type->Create();
    const TypedPtr copy{source.type, storage.get()};
    for (const MemberInfo* member : source.type->AllMembers()) {
        if (member->CanWrite()) member->Set(copy, member->Get(source));
    }
    // The pointer shares ownership of the storage while pointing at the base class inside it.
    return {storage, static_cast<StateMachineBehaviour*>(copy.Cast(TypeOf<StateMachineBehaviour>()))};
}

const float* FindParameter(const std::vector<std::pair<int32_t, float>>& parameters, int32_t hash) {
    const auto found = std::ranges::find(parameters, hash, &std::pair<int32_t, float>::first);
    return found == parameters.end() ? nullptr : &found->second;
}

}  // namespace

struct Animator::LayerRun {
    struct StateRun {
        BoundClip clip;
        std::vector<Ptr<StateMachineBehaviour>> behaviours;
    };
    using Callback = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&, int);

    const AnimatorController::Layer* layer;
    int index;
    std::vector<StateRun> states;
    size_t current = 0;
    bool isEntered = false;
    float time = 0;  ///< Seconds of the current clip.

    const AnimatorController::State& state() const { return layer->states[current]; }

    AnimatorStateInfo Info() const {
        const AnimationClip& clip = *state().clip;
        // Not wrapped: 3 s into a looping 2 s clip gives 1.5. A clip without length counts as
        // finished, so an exit time of up to 1 is met at once.
        return {state().nameHash, clip.length > 0 ? time / clip.length : 1, clip.length, clip.loop};
    }

    void Notify(Animator& animator, Callback callback) {
        for (const auto& behaviour : states[current].behaviours)
            (*behaviour.*callback)(animator, Info(), index);
    }

    void Leave(Animator& animator) {
        // The flag is cleared before the callback, so an OnStateExit that disables the animator
        // does not leave the state a second time.
        if (!std::exchange(isEntered, false)) return;
        states[current].clip.Restore();
        Notify(animator, &StateMachineBehaviour::OnStateExit);
    }
};

/// Callbacks may disable the animator or swap its controller, so whoever walks a run holds a reference to it.
struct Animator::Run {
    Ptr<AnimatorController> controller;
    std::vector<LayerRun> layers;
};

void Animator::SetFloat(AnimatorId id, float value) {
    // Removing the old entry first keeps one value per parameter.
    std::erase_if(parameters_, [id](const auto& parameter) { return parameter.first == id.hash; });
    parameters_.emplace_back(id.hash, value);
}

float Animator::GetFloat(AnimatorId id) const {
    const float* value = FindParameter(parameters_, id.hash);
    // A value set here wins over the controller's default, and an unknown parameter reads as 0.
    if (!value && controller) value = FindParameter(controller->defaults, id.hash);
    return value ? *value : 0;
}

Ptr<Animator::Run> Animator::Running() {
    if (run_ && run_->controller == controller) return run_;
    // The old states are left before anything new is bound, because binding records the nodes'
    // present values as the originals to restore.
    End();
    run_ = nullptr;
    if (!controller) return nullptr;

    // Set first, so that a controller that cannot be bound fails once and then stays idle.
    run_ = Make<Run>(controller);
    std::vector<LayerRun> layers;
    for (const AnimatorController::Layer& layer : controller->layers) {
        LayerRun& layerRun = layers.emplace_back(&layer, static_cast<int>(layers.size()));
        for (const AnimatorController::State& state : layer.states) {
            auto& stateRun = layerRun.states.emplace_back(BoundClip(state.clip, sceneNode()));
            for (const auto& behaviour : state.behaviours) stateRun.behaviours.push_back(CopyOf(*behaviour));
        }
    }
    // Filled in only once every clip is bound. If one throws, the run keeps no layers and Advance
    // has nothing to walk.
    run_->layers = std::move(layers);
    return run_;
}

void Animator::End() {
    if (const Ptr<Run> run = run_) {
        for (LayerRun& layer : run->layers) layer.Leave(*this);
    }
}

void Animator::OnDisable() {
    AnimatedComponent::OnDisable();
    // Exit callbacks can still read the parameters, which are cleared afterwards. The run itself
    // stays, so enabling again starts from the first state without binding anew.
    End();
    parameters_.clear();
}

void Animator::Switch(LayerRun& layer, size_t state, float normalizedTime) {
    // Leaving restores the old state's targets before the new state shows. Time and flag are set
    // before the enter callback, so that its info describes the new state.
    layer.Leave(*this);
    layer.current = state;
    layer.time = normalizedTime * layer.state().clip->length;
    layer.isEntered = true;
    layer.Notify(*this, &StateMachineBehaviour::OnStateEnter);
}

bool Animator::Holds(const AnimatorController::Transition& transition, const LayerRun& layer) const {
    if (layer.Info().normalizedTime < transition.exitTime) return false;
    // The trigger is only looked at here; a transition whose conditions fail leaves it set for
    // later.
    if (transition.trigger && !GetBool(*transition.trigger)) return false;
    // With no conditions this is true, so exit time and trigger alone decide.
    return std::ranges::all_of(transition.conditions, [this](const AnimatorController::Condition& condition) {
        using enum AnimatorController::Condition::Test;
        const float value = GetFloat(condition.parameter);
        switch (condition.test) {
            case Greater: return value > condition.operand;
            case Less: return value < condition.operand;
            case Equal: return value == condition.operand;
            case NotEqual: return value != condition.operand;
        }
        return false;
    });
}

bool Animator::TryTransition(LayerRun& layer) {
    // Transitions from any state come before the state's own, and the first that holds is taken.
    for (const auto* transitions : {&layer.layer->fromAnyState, &layer.state().transitions}) {
        for (const AnimatorController::Transition& transition : *transitions) {
            // A condition that simply stays true must not restart the state it led to.
            const bool wouldRestart = transitions == &layer.layer->fromAnyState && !transition.trigger &&
                                      transition.target == layer.current;
            if (wouldRestart || !Holds(transition, layer)) continue;
            // Reset before the switch, so that a trigger set again in OnStateEnter is kept.
            if (transition.trigger) ResetTrigger(*transition.trigger);
            Switch(layer, transition.target, 0);
            return true;
        }
    }
    return false;
}

void Animator::Play(AnimatorId state, int layerIndex, float normalizedTime) {
    const Ptr<Run> run = Running();
    if (!run || layerIndex < 0 || layerIndex >= std::ssize(run->layers)) return;
    LayerRun& layer = run->layers[layerIndex];
    // A hash of 0 means the current state: only its time moves, without exit or enter callbacks
    // unless the layer has not started yet.
    if (state.hash == 0) {
        if (!layer.isEntered) Switch(layer, 0, 0);
        layer.time = normalizedTime * layer.state().clip->length;
        return;
    }
    const auto& states = layer.layer->states;
    const auto found = std::ranges::find(states, state.hash, &AnimatorController::State::nameHash);
    if (found != states.end()) Switch(layer, found - states.begin(), normalizedTime);
}

void Animator::Update(float seconds) {
    if (sceneNode().activeInHierarchy()) Advance(seconds);
}

void Animator::Advance(float seconds) {
    const Ptr<Run> run = Running();
    if (!run) return;
    for (LayerRun& layer : run->layers) {
        if (!layer.isEntered) Switch(layer, 0, 0);
        // Each transition taken may allow another from the new state. After the fourth, the rest
        // wait for the next update.
        for (int taken = 0; taken < kMostTransitionsPerUpdate && TryTransition(layer);) ++taken;

        const AnimatorController::State& state = layer.state();
        const float from = layer.time;
        // With a time parameter the clip follows its value and ignores seconds and speed: 0.25 on
        // a 2 s clip shows 0.5 s.
        layer.time = state.timeParameter ? GetFloat(*state.timeParameter) * state.clip->length
                                         : from + seconds * state.speed;
        BoundClip& clip = layer.states[layer.current].clip;
        clip.Sample(layer.time);
        clip.RaiseEvents(from, layer.time);
        if (!layer.isEntered) return;  // A callback has disabled the animator.
        layer.Notify(*this, &StateMachineBehaviour::OnStateUpdate);
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // Asking does not start the controller, so before the first update the info is empty.
    if (!run_ || layer < 0 || layer >= std::ssize(run_->layers) || !run_->layers[layer].isEntered) return {};
    return run_->layers[layer].Info();
}

}  // namespace Tav
