// Switches between the idle, starting and running particles of a vehicle.
#pragma once

#include "engine/animation/particle_system.h"

namespace Tav::Kel {

class VfxView final : public Component {
public:
    Handle<ParticleSystem> vfxRun;
    Handle<ParticleSystem> vfxIdle;
    Handle<ParticleSystem> vfxStart;

    /// After a short random delay, so that vehicles side by side do not puff in step.
    void StartIdle();
    void StartMoving() { vfxRun->Play(); }
    void DoStart();
    void StopAll();
};

}  // namespace Tav::Kel
