// One system of the step. A system keeps no match state: everything it changes is in the world.
#pragma once

#include "runtime/base/object.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

class ISimulator : public virtual Object {
public:
    /// `dt` is the length of the step in seconds.
    virtual void Simulate(World& world, float dt) = 0;
};

}  // namespace Tav::Kel
