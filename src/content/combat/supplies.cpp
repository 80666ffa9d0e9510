/*
 * Registers supplies, the drops they give and the points where they land. SupplyRef points to a
 * SupplyDropRef, whose two derived records hold either a card or an effect. Supply points stand
 * apart and share only tag names with supplies, not pointers.
 */
#include "content/combat/supplies.h"

#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

// SortAs applies to the member listed just before it. In ordinal order the keys put
// templateOnDeath, templateOnKill and templateOnSpawn right after "order" and before
// "spawnDelayMax", while their own names would put them last, after "tag" and apart from "order".
void RegisterSupplyRecords(TypeRegistry& types) {
    // The sort keys keep the templates where the binary form has them, ahead of their alphabetical place.
    RecordClass<SupplyRef>(types, "SupplyRef")
        .Member<&SupplyRef::dropRef>("dropRef")
        .Member<&SupplyRef::isUltimate>("isUltimate")
        .Member<&SupplyRef::catchRadius>("catchRadius")
        .Member<&SupplyRef::lidName>("lidName")
        .Member<&SupplyRef::lidDescription>("lidDescription")
        .Member<&SupplyRef::lidUnlockDescription>("lidUnlockDescription")
        .Member<&SupplyRef::icon>("icon")
        .Member<&SupplyRef::order>("order")
        .Member<&SupplyRef::unlockMission>("unlockMission")
        .Member<&SupplyRef::weight>("weight")
        .Member<&SupplyRef::weightRespawn>("weightRespawn")
        .Member<&SupplyRef::tag>("tag")
        .Member<&SupplyRef::groupTag>("groupTag")
        .Member<&SupplyRef::spawnDelayMin>("spawnDelayMin")
        .Member<&SupplyRef::spawnDelayMax>("spawnDelayMax")
        .Member<&SupplyRef::firstSpawnDelay>("firstSpawnDelay")
        .Member<&SupplyRef::spawnMarkerAppearTime>("spawnMarkerAppearTime")
        .Member<&SupplyRef::templateOnSpawn>("templateOnSpawn")
        .SortAs("order3")
        .Member<&SupplyRef::templateOnDeath>("templateOnDeath")
        .SortAs("order1")
        .Member<&SupplyRef::templateOnKill>("templateOnKill")
        .SortAs("order2")
        .Member<&SupplyRef::fallSpeed>("fallSpeed")
        .Member<&SupplyRef::spawnHeightShift>("spawnHeightShift");
    RecordClass<SupplyDropRef>(types, "SupplyDropRef").Member<&SupplyDropRef::lidOnPickedUp>("lidOnPickedUp");
    // Lists only the card link, as lidOnPickedUp belongs to the base named in the second template
    // argument.
    RecordClass<CardSupplyDropRef, SupplyDropRef>(types, "CardSupplyDropRef")
        .Member<&CardSupplyDropRef::cardRef>("cardRef");
    RecordClass<EffectSupplyDropRef, SupplyDropRef>(types, "EffectSupplyDropRef")
        .Member<&EffectSupplyDropRef::effectRef>("effectRef");
    // The names tag, groupTag and weight also occur in the chain of SupplyRef. Each chain speaks
    // for its own class, so a change to one leaves the other as it is.
    RecordClass<SupplyPointRef>(types, "SupplyPointRef")
        .Member<&SupplyPointRef::ldSceneName>("ldSceneName")
        .Member<&SupplyPointRef::ldName>("ldName")
        .Member<&SupplyPointRef::tag>("tag")
        .Member<&SupplyPointRef::groupTag>("groupTag")
        .Member<&SupplyPointRef::weight>("weight")
        .Member<&SupplyPointRef::teamIndex>("teamIndex");
}

}  // namespace Tav::Kel
