/*
 * Finds the point a shot starts from: the gun hole's position is turned by the hole's own
 * rotation, then towards the aim, and added to the origin.
 */
#include "simulation/world/tanks_data.h"

#include "runtime/base/format.h"

namespace Tav::Kel {

UVector3 TanksData::GetLaunchPosition(const EntityRef& model, UVector3 origin, UVector3 direction) const {
    const TankData* tank = FindValue(tanks, model.id.id());
    if (!tank) throw KeyNotFoundException(Format("No gun hole is known for '{0}'", model.id));
    const UQuaternion rotation = UQuaternion::LookRotation(direction) * tank->gunHole.rotation;
    return origin + rotation * tank->gunHole.position;
}

}  // namespace Tav::Kel
