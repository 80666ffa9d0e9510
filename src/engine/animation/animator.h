// Runs a controller's state machine on its node's subtree. Leaving a state puts back what its clip changed.
// Disabling the animator does so too and forgets its parameters, so a pooled node starts afresh.
#pragma once

#include "engine/animation/animated_component.h"
#include "engine/animation/animator_controller.h"
#include "runtime/base/text.h"

namespace Tav {

/// A parameter or state, by name or by the hash of its name.
struct AnimatorId {
    constexpr AnimatorId(int32_t hash) : hash(hash) {}
    constexpr AnimatorId(const char* name) : hash(HashText(name)) {}
    AnimatorId(const std::string& name) : hash(HashText(name)) {}

    int32_t hash;
};

class Animator : public AnimatedComponent {
public:
    Animator() : AnimatedComponent(FramePhase::Animation) {}

    static constexpr int32_t StringToHash(std::string_view name) { return HashText(name); }

    /// May be null, and may be replaced at any time.
    Ptr<AnimatorController> controller;

    // A parameter that no transition reads is harmless. A trigger stays set until a transition takes it.
    void SetTrigger(AnimatorId id) { SetFloat(id, 1); }
    void ResetTrigger(AnimatorId id) { SetFloat(id, 0); }
    void SetBool(AnimatorId id, bool value) { SetFloat(id, value ? 1 : 0); }
    void SetInteger(AnimatorId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetFloat(AnimatorId id, float value);
    bool GetBool(AnimatorId id) const { return GetFloat(id) != 0; }
    int GetInteger(AnimatorId id) const { return Mathf::RoundToInt(GetFloat(id)); }
    float GetFloat(AnimatorId id) const;

    /// Jumps to a state, or with hash 0 only moves the time of the current one. Unknown states are ignored.
    void Play(AnimatorId state, int layer = 0, float normalizedTime = 0);
    /// Advances it now, on top of what the frame does. Nothing happens on an inactive node.
    void Update(float seconds);
    /// All zero before the first update, and for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

protected:
    void OnDisable() override;
    void Advance(float seconds) override;

private:
    struct Run;
    struct LayerRun;

    /// The state machine of the present controller; null without one.
    Ptr<Run> Running();
    void End();
    void Switch(LayerRun& layer, size_t state, float normalizedTime);
    bool TryTransition(LayerRun& layer);
    bool Holds(const AnimatorController::Transition& transition, const LayerRun& layer) const;

    Ptr<Run> run_;
    std::vector<std::pair<int32_t, float>> parameters_;
};

}  // namespace Tav
