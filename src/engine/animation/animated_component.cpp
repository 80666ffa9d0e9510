/*
 * Keeps a list of the enabled animated components and advances them in the phase each was
 * constructed with, and also registers the animation and particle types for reflection. OnEnable
 * appends to the list and OnDisable only blanks an entry, while OnPhase alone removes entries,
 * before it starts to walk. Both sides rely on enabled_ and each component's listIndex_ agreeing
 * at any moment when a component may be disabled.
 */
#include "engine/animation/animated_component.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// AnimationClip::Read passes over child elements it does not know, so the names are checked here.
// A misspelt track then fails the load instead of quietly missing from the animation.
Ptr<Asset> LoadClip(const AssetElement& element) {
    element.AllowOnly({"length", "loop"});
    for (const AssetElement& child : element.children) {
        if (child.name != "Track" && child.name != "Event") child.Fail("A clip holds only tracks and events");
    }
    return AnimationClip::Read(element);
}

// T must have a ToString and a Parse that undo each other, since its text is the form registered
// for it.
template <class T>
void RegisterTextValue(TypeRegistry& types, const char* name) {
    types.Class<T>(name).template Text<&T::ToString, &T::Parse>();
}

void RegisterParticleTypes(TypeRegistry& types) {
    using enum ParticleShape;
    types.Enum<ParticleShape>("ParticleShape", {{"Sphere", Sphere},
                                                {"Hemisphere", Hemisphere},
                                                {"Circle", Circle},
                                                {"Ring", Ring},
                                                {"Burst", Burst},
                                                {"Cone", Cone},
                                                {"Fountain", Fountain},
                                                {"Box", Box},
                                                {"Mesh", Mesh}});
    using Space = ParticleSimulationSpace;
    types.Enum<Space>("ParticleSimulationSpace",
                      {{"Local", Space::Local}, {"World", Space::World}, {"Custom", Space::Custom}});
    using Mode = ParticleRenderMode;
    types.Enum<Mode>("ParticleRenderMode", {{"Billboard", Mode::Billboard},
                                            {"Flat", Mode::Flat},
                                            {"Stretch", Mode::Stretch},
                                            {"Mesh", Mode::Mesh}});
    RegisterTextValue<FloatRange>(types, "FloatRange");

    types.Class<ParticleSystem, AnimatedComponent>("ParticleSystem")
        .Member<&ParticleSystem::playOnAwake>("playOnAwake")
        .Member<&ParticleSystem::loop>("loop")
        .Member<&ParticleSystem::startDelay>("startDelay")
        .Member<&ParticleSystem::duration>("duration")
        .Member<&ParticleSystem::maxParticles>("maxParticles")
        .Member<&ParticleSystem::burst>("burst")
        .Member<&ParticleSystem::rate>("rate")
        .Member<&ParticleSystem::rateOverDistance>("rateOverDistance")
        .Member<&ParticleSystem::shape>("shape")
        .Member<&ParticleSystem::radius>("radius")
        .Member<&ParticleSystem::angle>("angle")
        .Member<&ParticleSystem::boxSize>("boxSize")
        .Member<&ParticleSystem::shapeMesh>("shapeMesh")
        .Member<&ParticleSystem::simulationSpace>("simulationSpace")
        .Member<&ParticleSystem::lifetime>("lifetime")
        .Member<&ParticleSystem::speed>("speed")
        .Member<&ParticleSystem::startSize>("startSize")
        .Member<&ParticleSystem::startRotation>("startRotation")
        .Member<&ParticleSystem::spin>("spin")
        .Member<&ParticleSystem::startColor>("startColor")
        .Member<&ParticleSystem::velocity>("velocity")
        .Member<&ParticleSystem::gravity>("gravity")
        .Member<&ParticleSystem::drag>("drag")
        .Member<&ParticleSystem::sizeOverLife>("sizeOverLife")
        .Member<&ParticleSystem::colorOverLife>("colorOverLife");
    types.Class<ParticleSystemRenderer, Renderer>("ParticleSystemRenderer")
        .Member<&ParticleSystemRenderer::renderMode>("renderMode")
        .Member<&ParticleSystemRenderer::sprite>("sprite")
        .Member<&ParticleSystemRenderer::mesh>("mesh")
        .Member<&ParticleSystemRenderer::pivot>("pivot")
        .Member<&ParticleSystemRenderer::velocityScale>("velocityScale");
}

}  // namespace

// The index is taken before the push, so it is the slot the component is about to fill. Enabling
// in the middle of a walk is allowed and puts the component at the end of that walk.
void AnimatedComponent::OnEnable() {
    auto& enabled = GetModule<AnimationSystem>().enabled_;
    listIndex_ = enabled.size();
    enabled.push_back(this);
}

// The slot is blanked rather than erased, because erasing would shift later components away from
// their listIndex_ and make a running walk skip one.
void AnimatedComponent::OnDisable() {
    GetModule<AnimationSystem>().enabled_[listIndex_] = nullptr;
}

AnimationSystem::AnimationSystem() {
    Resources::RegisterElementLoader<AnimationClip>("Clip", LoadClip);
    Resources::RegisterElementLoader<AnimatorController>("AnimatorController", AnimatorController::Read);
}

void AnimationSystem::OnPhase(FramePhase phase) {
    // A component constructed with some other phase would never be advanced.
    if (phase != FramePhase::Animation && phase != FramePhase::Particles) return;
    // Compacting moves components forward, so their indices are written anew. With [A, null, C], C
    // goes from slot 2 to slot 1; with its old index, its next OnDisable would write past the end.
    std::erase(enabled_, nullptr);
    for (size_t i = 0; i < enabled_.size(); ++i) enabled_[i]->listIndex_ = i;

    const float scaled = Time::deltaTime();
    // Unscaled time is capped, so a long stall does not make real-time components leap ahead.
    const float real = std::min(Time::unscaledDeltaTime(), Time::MaximumDeltaTime);
    // What is enabled meanwhile is advanced too, so that it is never drawn in a pose it has not been given.
    for (size_t i = 0; i < enabled_.size(); ++i) {
        // The list is read by index each time, as Advance may enable components and so reallocate
        // the vector under an iterator.
        AnimatedComponent* component = enabled_[i];
        if (!component || component->phase_ != phase) continue;
        try {
            // A component that throws is reported and the walk goes on, so one broken animation
            // does not freeze those after it.
            component->Advance(component->unscaledTime ? real : scaled);
        } catch (...) {
            ReportUnhandled(std::current_exception());
        }
    }
}

// The quoted names are also what clips refer to. A track's field such as
// "Animation.playAutomatically" is split at the dot and its first part looked up among the
// registered component types, so renaming a type here breaks the clips that name it.
void RegisterAnimationTypes(TypeRegistry& types) {
    RegisterTextValue<AnimationCurve>(types, "AnimationCurve");
    RegisterTextValue<Gradient>(types, "Gradient");
    RegisterTextValue<VectorCurve>(types, "VectorCurve");
    types.Class<AnimationClip, Asset>("AnimationClip");
    types.Class<AnimatorController, Asset>("AnimatorController");
    types.Class<StateMachineBehaviour>("StateMachineBehaviour");
    types.Class<AnimatedComponent, Component>("AnimatedComponent")
        .Member<&AnimatedComponent::unscaledTime>("unscaledTime");
    types.Class<Animation, AnimatedComponent>("Animation")
        .Member<&Animation::clip>("clip")
        .Member<&Animation::clips>("clips")
        .Member<&Animation::playAutomatically>("playAutomatically");
    types.Class<Animator, AnimatedComponent>("Animator").Member<&Animator::controller>("controller");
    RegisterParticleTypes(types);
}

}  // namespace Tav
