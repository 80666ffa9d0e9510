// Behaviours for effects at a place in the arena, and those that only sound or shake. Their delays are exact.
#pragma once

#include "match_views/vfx/vfx_behaviour.h"

namespace Tav {
class ISoundEffectInstance;
}

namespace Tav::Kel {

/// An aura, with a sound that fades as the own unit gets away from its edge.
class VFXMB_Terrain final : public VFXBehaviour {
public:
    float destroyDelay = 0;
    std::string SoundFX;
    float soundHearingDistance = 20;
    Handle<SceneNode> fire;         ///< What is placed: a node of the template.
    bool needApplyScale = false;    ///< Scales it to (radius, 0, radius).
    Vector3 posClampAxis{1, 1, 1};  ///< Multiplies the centre.

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    Ptr<ISoundEffectInstance> sound_;
};

/// Follows the effect, with a repeated sound that fades along z with the distance from the camera's focus.
class VFXMB_OnRoad final : public VFXBehaviour {
public:
    std::string SoundFX;
    std::string PeriodicalSoundFX;
    float PeriodicalSoundHearingDistance = 20;
    double PeriodicalSoundPeriod = 0.3;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    void OnDestroy() override;
    void RestartSound(float focusZ);

    Ptr<ISoundEffectInstance> periodicalSound_;
    SerialDisposable timer_;
};

/// An instance of a template where the effect starts.
class VFXMB_Dummy final : public VFXBehaviour {
public:
    float destroyDelay = 0;
    Handle<SceneNode> effectTemplate;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    PooledNode effect_;
};

/// The same, under the names that explosions use.
class VFXMB_Explosion final : public VFXBehaviour {
public:
    float DestroyDelay = 0;
    Handle<SceneNode> explosionTemplate;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken token) override;

private:
    PooledNode explosion_;
};

/// For any effect.
class VFXMB_PlaySoundFX final : public VFXBehaviour {
public:
    std::string soundFX;

    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken /*token*/) override { return Tasks::Completed(); }
};

/// For any effect.
class VFXMB_ShakeCamera final : public VFXBehaviour {
public:
    void RunFor(const EffectSource& effectStateSource, const VFXServices& services) override;
    Task<> Finish(CancellationToken /*token*/) override { return Tasks::Completed(); }
};

void RegisterWorldBehaviours(TypeRegistry& types);

}  // namespace Tav::Kel
