/*
 * Finds the upgrade record that applies to a vehicle at a given level, and registers the vehicle
 * records and the shared match settings. VehicleRef::CacheReference gathers the upgrades that name
 * the vehicle and sorts them by level; the level lookups then read only that list, so it has to
 * run before them. VehicleUpgradeRef::CacheReference likewise packs the recoil fields into the
 * array that recoil() returns. Neither cache follows later changes to the fields it was built from
 * until CacheReference runs again.
 */
#include "content/combat/vehicles.h"

#include <algorithm>

#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/combat/hud_config.h"
#include "content/combat/missions.h"
#include "content/meta/currencies.h"
#include "content/registration/record_class.h"
#include "reference/reference.h"
#include "runtime/base/format.h"

namespace Tav::Kel {

// Scans the upgrades of all vehicles and keeps pointers to those of this one. The list does not
// own them, so it is valid only as long as the records that the reference handed out.
void VehicleRef::CacheReference(const IReference& reference) {
    // Without this, a second run would add each upgrade again.
    upgradeRefs_.clear();
    for (const VehicleUpgradeRef* upgrade : reference.GetAll<VehicleUpgradeRef>()) {
        // The link runs from the upgrade to the vehicle and is compared by id. An upgrade whose
        // scooterId matches no vehicle ends up in no list, and nothing reports it.
        if (upgrade->scooterId == id) upgradeRefs_.push_back(upgrade);
    }
    // The binary search in FindUpgradeRef and the uses of front() and back() below rely on this
    // ascending order. Upgrades with the same level keep the order in which GetAll returned them.
    std::ranges::stable_sort(upgradeRefs_, {}, &VehicleUpgradeRef::level);
}

// Takes the entry just before the first one whose level is above the requested one. With upgrades
// at levels 1, 5 and 10, level 7 stops at 10 and steps back to 5, level 12 runs to the end and
// yields 10, and level 0 yields null. If two upgrades share a level, the later one in the list
// wins.
const VehicleUpgradeRef* VehicleRef::FindUpgradeRef(int64_t level) const {
    const auto above = std::ranges::upper_bound(upgradeRefs_, level, {}, &VehicleUpgradeRef::level);
    // An empty list also ends here, since its begin and end are equal, so std::prev never steps
    // before the first entry.
    return above == upgradeRefs_.begin() ? nullptr : *std::prev(above);
}

// For callers that cannot go on without an upgrade: a vehicle with no upgrades and a level below
// the lowest one both end in the exception, which names the level and the vehicle's id.
const VehicleUpgradeRef* VehicleRef::GetUpgradeRefForLevel(int64_t level) const {
    if (const VehicleUpgradeRef* upgrade = FindUpgradeRef(level)) return upgrade;
    throw Exception(Format("Couldn't find level {0} upgrade for '{1}'", level, id));
}

const VehicleUpgradeRef* VehicleRef::GetUpgradeRefForLevelOrDefault(int64_t level) const {
    if (const VehicleUpgradeRef* upgrade = FindUpgradeRef(level)) return upgrade;
    // Reached when the level lies below the lowest upgrade or there are no upgrades. With upgrades
    // from level 3 on, a request for level 1 gives the one for level 3. The empty check has to
    // come first, as front() on an empty vector is undefined.
    return upgradeRefs_.empty() ? nullptr : upgradeRefs_.front();
}

int VehicleRef::GetMaxUpgradeLevel() const {
    // The last entry has the highest level because of the sort in CacheReference. Before that has
    // run, the list is empty and the result is 0.
    return upgradeRefs_.empty() ? 0 : upgradeRefs_.back()->level;
}

void VehicleUpgradeRef::CacheReference(const IReference&) {
    // Range n, counted from 0, has its minimum at index 2n and its maximum at 2n + 1, so the third
    // range sits at 4 and 5. Until this runs, recoil() returns eight zeros. The order of the
    // fields here must stay that of the pairs.
    recoil_ = {recoilMin1, recoilMax1, recoilMin2, recoilMax2,
               recoilMin3, recoilMax3, recoilMin4, recoilMax4};
}

void RegisterVehicleRecords(TypeRegistry& types) {
    // The upgrade list is not among the members, since it is derived from the upgrade records by
    // CacheReference.
    RecordClass<VehicleRef>(types, "VehicleRef")
        .Member<&VehicleRef::locName>("locName")
        .Member<&VehicleRef::locDesc>("locDesc")
        .Member<&VehicleRef::icon>("icon")
        .Member<&VehicleRef::uiModel>("uiModel")
        .Member<&VehicleRef::uiModelSettings>("uiModelSettings")
        .Member<&VehicleRef::equipSoundId>("equipSoundId")
        .Member<&VehicleRef::rarityRef>("rarityRef")
        .Member<&VehicleRef::typeRef>("typeRef")
        .Member<&VehicleRef::order>("order")
        .Member<&VehicleRef::comingsoon>("comingsoon")
        .Member<&VehicleRef::price>("price")
        .Member<&VehicleRef::unlockMission>("unlockMission")
        .Member<&VehicleRef::unlockLvl>("unlockLvl")
        .Member<&VehicleRef::unlockRating>("unlockRating")
        .Member<&VehicleRef::unlockWinCount>("unlockWinCount")
        .Member<&VehicleRef::mainAttackRef>("mainAttackRef")
        .Member<&VehicleRef::secondaryAttackRef>("secondaryAttackRef")
        .Member<&VehicleRef::perkRef>("perkRef")
        .Member<&VehicleRef::speed>("speed")
        .Member<&VehicleRef::minSpeed>("minSpeed")
        .Member<&VehicleRef::maxSpeed>("maxSpeed")
        .Member<&VehicleRef::radius>("radius")
        .Member<&VehicleRef::model>("model")
        .Member<&VehicleRef::healthBarSkin>("healthBarSkin")
        .Member<&VehicleRef::height>("height")
        .Member<&VehicleRef::targetMarker>("targetMarker")
        .Member<&VehicleRef::showTargetMarker>("showTargetMarker")
        .Member<&VehicleRef::spawnMarkerRef>("spawnMarkerRef")
        .Member<&VehicleRef::acceleration>("acceleration")
        .Member<&VehicleRef::deceleration>("deceleration")
        .Member<&VehicleRef::buySoundId>("buySoundId")
        .Member<&VehicleRef::fuelPerSec>("fuelPerSec")
        .Member<&VehicleRef::manaPerSec>("manaPerSec")
        .Member<&VehicleRef::manaStart>("manaStart")
        .Member<&VehicleRef::mass>("mass")
        .Member<&VehicleRef::statusResist>("statusResist");
    // The recoil limits are registered one by one as data, while the array built from them is
    // registered with Property, because recoil() is a read-only method and not a field. Its value
    // is meaningful only after CacheReference.
    RecordClass<VehicleUpgradeRef>(types, "VehicleUpgradeRef")
        .Member<&VehicleUpgradeRef::scooterId>("scooterId")
        .Member<&VehicleUpgradeRef::level>("level")
        .Member<&VehicleUpgradeRef::health>("health")
        .Member<&VehicleUpgradeRef::baseDamageMultiplier>("baseDamageMultiplier")
        .Member<&VehicleUpgradeRef::critChance>("critChance")
        .Member<&VehicleUpgradeRef::critCoeff>("critCoeff")
        .Member<&VehicleUpgradeRef::delayBetweenShot>("delayBetweenShot")
        .Member<&VehicleUpgradeRef::startEnergy>("startEnergy")
        .Member<&VehicleUpgradeRef::maxEnergy>("maxEnergy")
        .Member<&VehicleUpgradeRef::energyPerSec>("energyPerSec")
        .Member<&VehicleUpgradeRef::uiDamage>("uiDamage")
        .Member<&VehicleUpgradeRef::recoilMin1>("recoilMin1")
        .Member<&VehicleUpgradeRef::recoilMax1>("recoilMax1")
        .Member<&VehicleUpgradeRef::recoilMin2>("recoilMin2")
        .Member<&VehicleUpgradeRef::recoilMax2>("recoilMax2")
        .Member<&VehicleUpgradeRef::recoilMin3>("recoilMin3")
        .Member<&VehicleUpgradeRef::recoilMax3>("recoilMax3")
        .Member<&VehicleUpgradeRef::recoilMin4>("recoilMin4")
        .Member<&VehicleUpgradeRef::recoilMax4>("recoilMax4")
        .Member<&VehicleUpgradeRef::recoilResetTime>("recoilResetTime")
        .Member<&VehicleUpgradeRef::actionPointsPerTurn>("actionPointsPerTurn")
        .Member<&VehicleUpgradeRef::startActionPoints>("startActionPoints")
        .Member<&VehicleUpgradeRef::maxActionPoints>("maxActionPoints")
        .Member<&VehicleUpgradeRef::startFuel>("startFuel")
        .Member<&VehicleUpgradeRef::maxFuel>("maxFuel")
        .Member<&VehicleUpgradeRef::damageToUltimatePointsConversion>("damageToUltimatePointsConversion")
        .Member<&VehicleUpgradeRef::delayBeforeShot>("delayBeforeShot")
        .Property<&VehicleUpgradeRef::recoil>("recoil");
    RecordClass<VehicleRarityRef>(types, "VehicleRarityRef")
        .Member<&VehicleRarityRef::frameIcon>("frameIcon");
    RecordClass<VehicleTypeRef>(types, "VehicleTypeRef")
        .Member<&VehicleTypeRef::icon>("icon")
        .Member<&VehicleTypeRef::lidName>("lidName");
    RecordClass<SpawnMarkerRef>(types, "SpawnMarkerRef")
        .Member<&SpawnMarkerRef::duration>("duration")
        .Member<&SpawnMarkerRef::vfxName>("vfxName");
    RecordClass<TanksConfigRef>(types, "TanksConfigRef")
        .Member<&TanksConfigRef::defaultMainAttackRef>("defaultMainAttackRef")
        .Member<&TanksConfigRef::defaultSecondaryAttackRef>("defaultSecondaryAttackRef")
        .Member<&TanksConfigRef::selfMarker>("selfMarker")
        .Member<&TanksConfigRef::allyMarker>("allyMarker")
        .Member<&TanksConfigRef::enemyMarker>("enemyMarker")
        .Member<&TanksConfigRef::inertiaMove>("inertiaMove")
        .Member<&TanksConfigRef::rotationSpeed>("rotationSpeed")
        .Member<&TanksConfigRef::reviveTime>("reviveTime")
        .Member<&TanksConfigRef::stuckDialog>("stuckDialog")
        .Member<&TanksConfigRef::unlockPvp>("unlockPvp")
        .Member<&TanksConfigRef::afkRewards>("afkRewards")
        .Member<&TanksConfigRef::maxAfkTimeSec>("maxAfkTimeSec")
        .Member<&TanksConfigRef::cooldown>("cooldown")
        .Member<&TanksConfigRef::hudConfigRef>("hudConfigRef");
}

}  // namespace Tav::Kel
