// Orders that wait in the match state until a step carries them out.
#pragma once

#include <cstdint>

#include "content/fwd.h"
#include "foundation/math/uvector3.h"
#include "runtime/base/object.h"

namespace Tav::Kel {

/// Set-up work done once, by the first running step.
struct InitCommand : virtual Object {};

struct PetInitCommand : InitCommand {
    int casterId = 0;
    const PetRef* petRef = nullptr;
};

/// Queued on a unit and consumed by the next step in which the unit has health.
struct IInputCommand : virtual Object {
    virtual int32_t id() const = 0;
};

struct LaunchProjectileCommand : IInputCommand {
    int32_t instanceId = 0;  ///< A child id of the caster.
    UVector3 worldPoint;
    const EffectRef* effectRef = nullptr;

    int32_t id() const override { return instanceId; }
};

/// Steering input. Only the directions matter.
struct SyncCommandInput : virtual Object {
    UVector3 move;
    UVector3 lookAt;  ///< Zero when the user is not aiming.

    SyncCommandInput() = default;
    SyncCommandInput(UVector3 moveInput, UVector3 lookAtInput) : move(moveInput), lookAt(lookAtInput) {}
};

}  // namespace Tav::Kel
