// The base of components that the frame advances in a phase of their own, after updates and streams.
#pragma once

#include "engine/engine.h"
#include "engine/scene/component.h"

namespace Tav {

class TypeRegistry;

class AnimatedComponent : public Component {
public:
    /// Runs on real time, so that it also moves while the game is paused.
    bool unscaledTime = false;

protected:
    explicit AnimatedComponent(FramePhase phase) : phase_(phase) {}

    /// Once a frame while active and enabled.
    virtual void Advance(float seconds) = 0;

    // Overrides must call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    FramePhase phase_;
    size_t listIndex_ = 0;
};

class AnimationSystem : public EngineModule {
public:
    /// Registers the loaders of clips and controllers.
    AnimationSystem();

    void OnPhase(FramePhase phase) override;

private:
    friend class AnimatedComponent;

    /// In the order of enabling. A disabled one leaves a null, so that the list can change while it is
    /// walked.
    std::vector<AnimatedComponent*> enabled_;
};

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace Tav
