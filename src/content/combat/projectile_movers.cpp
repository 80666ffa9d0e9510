/*
 * Registers the projectile trajectories: a common base record and two kinds built on it, one
 * straight and one a parabola.
 */
#include "content/combat/projectile_movers.h"

#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterProjectileMoverRecords(TypeRegistry& types) {
    RecordClass<ProjectileMoverRef>(types, "ProjectileMoverRef")
        .Member<&ProjectileMoverRef::aiShootingRange>("aiShootingRange");
    // The second template argument names the base class. aiShootingRange is listed once, under
    // ProjectileMoverRef, and not repeated for the two derived records.
    RecordClass<StraightProjectileMoverRef, ProjectileMoverRef>(types, "StraightProjectileMoverRef")
        .Member<&StraightProjectileMoverRef::speed>("speed")
        .Member<&StraightProjectileMoverRef::maxDistance>("maxDistance");
    RecordClass<ArcProjectileMoverRef, ProjectileMoverRef>(types, "ArcProjectileMoverRef")
        .Member<&ArcProjectileMoverRef::gravity>("gravity")
        .Member<&ArcProjectileMoverRef::maxDistance>("maxDistance")
        .Member<&ArcProjectileMoverRef::minArc>("minArc")
        .Member<&ArcProjectileMoverRef::maxArc>("maxArc");
}

}  // namespace Tav::Kel
