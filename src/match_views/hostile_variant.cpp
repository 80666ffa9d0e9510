/*
 * Chooses which of two prototypes stands for a unit, by comparing its team with that of the own
 * player.
 */
#include "match_views/hostile_variant.h"

#include "simulation/world/world.h"

namespace Tav::Kel {

SceneNode& HostileVariant::For(SceneNode& prototype, const IReadOnlyWorld& world, int unitId) {
    const auto* variant = prototype.GetComponent<HostileVariant>();
    // Without a variant, or with noUnitId, no unit is looked up.
    if (!variant || !variant->prototype || unitId == noUnitId) return prototype;
    const bool hostile = world.GetUnit(unitId).state().teamIndex != world.self().state().teamIndex;
    return hostile ? *variant->prototype : prototype;
}

}  // namespace Tav::Kel
