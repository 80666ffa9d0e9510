// Vehicles, their statistics level by level, and the settings that all matches share.
#pragma once

#include <array>

#include "content/record.h"

namespace Tav::Kel {

/// A vehicle that the player or a bot drives.
struct VehicleRef : EntityRef {
    std::string locName;
    std::string locDesc;
    std::string icon;
    std::string uiModel;          ///< Resource path of the model shown in the menus.
    std::string uiModelSettings;  ///< Name of the render settings for `uiModel`.
    std::string equipSoundId;
    const VehicleRarityRef* rarityRef = nullptr;
    const VehicleTypeRef* typeRef = nullptr;
    int order = 0;            ///< Sort key of the vehicle lists.
    bool comingsoon = false;  ///< Announced in the shop, but cannot be equipped.

    Nullable<Amounts> price;  ///< Missing or empty: not for sale.
    int unlockMission = 0;    ///< Campaign mission to complete first; 0 or less: none.
    int unlockLvl = 0;        ///< Player level to reach, if there is no mission to complete; 0 or less: none.
    int unlockRating = 0;     ///< Shown as a condition in the shop, but unlocks nothing.
    int unlockWinCount = 0;   ///< Shown as a condition in the shop, but unlocks nothing.

    const CardRef* mainAttackRef = nullptr;       ///< Null: the default of TanksConfigRef.
    const CardRef* secondaryAttackRef = nullptr;  ///< Null: the default of TanksConfigRef.
    const EffectRef* perkRef = nullptr;           ///< Given to the unit at match start.
    float speed = 0;                              ///< Units per second, before modifiers.
    float minSpeed = 0;
    float maxSpeed = 0;
    float radius = 0;  ///< Of collisions and pick-ups.

    std::string model;  ///< Resource path of the match view template.
    std::string healthBarSkin;
    float height = 0;          ///< Of the health bar above the unit's position.
    std::string targetMarker;  ///< Resource path of the marker shown while the player targets the unit.
    bool showTargetMarker = false;
    const SpawnMarkerRef* spawnMarkerRef = nullptr;  ///< Announces a scripted spawn.

    // Unused.
    float acceleration = 0;
    float deceleration = 0;
    std::string buySoundId;
    float fuelPerSec = 0;
    float manaPerSec = 0;
    float manaStart = 0;
    float mass = 0;
    float statusResist = 0;

    void CacheReference(const IReference& reference) override;

    /// The upgrade with the highest level not above `level`. Throws when there is none.
    const VehicleUpgradeRef* GetUpgradeRefForLevel(int64_t level) const;
    /// Likewise, but falls back on the lowest upgrade. Null only for a vehicle without upgrades.
    const VehicleUpgradeRef* GetUpgradeRefForLevelOrDefault(int64_t level) const;
    /// 0 for a vehicle without upgrades.
    int GetMaxUpgradeLevel() const;

private:
    const VehicleUpgradeRef* FindUpgradeRef(int64_t level) const;

    std::vector<const VehicleUpgradeRef*> upgradeRefs_;  ///< In ascending level.
};

/// The combat statistics of one vehicle at one level.
struct VehicleUpgradeRef : EntityRef {
    EntityRefId scooterId;  ///< The VehicleRef this upgrade belongs to.
    int level = 0;

    int health = 0;
    float baseDamageMultiplier = 0;  ///< Percent (100 changes nothing); also scales heals, summons and pets.
    float critChance = 0;            ///< A fraction: 0.25 is one hit in four.
    float critCoeff = 0;             ///< Damage factor of a critical hit.
    float delayBetweenShot = 0;
    float startEnergy = 0;
    float maxEnergy = 0;
    float energyPerSec = 0;
    float uiDamage = 0;  ///< The damage number of the menus.

    // Successive automatic shots stray by an angle drawn from these four ranges in turn.
    float recoilMin1 = 0;
    float recoilMax1 = 0;
    float recoilMin2 = 0;
    float recoilMax2 = 0;
    float recoilMin3 = 0;
    float recoilMax3 = 0;
    float recoilMin4 = 0;
    float recoilMax4 = 0;
    float recoilResetTime = 0;  ///< A pause this long starts the series again.

    // Unused.
    int actionPointsPerTurn = 0;
    int startActionPoints = 0;
    int maxActionPoints = 0;
    int startFuel = 0;
    int maxFuel = 0;
    float damageToUltimatePointsConversion = 0;
    float delayBeforeShot = 0;

    void CacheReference(const IReference& reference) override;

    /// The four recoil ranges as min 1, max 1, min 2, max 2 and so on.
    const std::array<float, 8>& recoil() const { return recoil_; }

private:
    std::array<float, 8> recoil_{};
};

struct VehicleRarityRef : EntityRef {
    std::string frameIcon;  ///< Drawn behind the vehicle's icon.
};

/// The class of a vehicle, as the menus show it.
struct VehicleTypeRef : EntityRef {
    std::string icon;
    std::string lidName;
};

/// Shown where a scripted unit is about to appear, which delays the unit by `duration`.
struct SpawnMarkerRef : EntityRef {
    float duration = 0;
    std::string vfxName;
};

/// The match configuration. The game uses the one that InitialRef links.
struct TanksConfigRef : EntityRef {
    const CardRef* defaultMainAttackRef = nullptr;
    const CardRef* defaultSecondaryAttackRef = nullptr;

    // Resource paths of the markers under the units.
    std::string selfMarker;
    std::string allyMarker;
    std::string enemyMarker;

    float inertiaMove = 0;    ///< A view closes frame time x this of the gap to its unit each frame.
    float rotationSpeed = 0;  ///< Of a chassis in the view, degrees per second.
    float reviveTime = 0;     ///< The countdown of the revive offer.
    int stuckDialog = 0;      ///< Campaign defeats in a row after which the game offers help.
    const MissionRef* unlockPvp = nullptr;  ///< Named on the home screen as what unlocks versus play.

    std::vector<const AfkRewardRef*> afkRewards;  ///< The idle rewards in use.
    int maxAfkTimeSec = 0;                        ///< The longest absence that idle rewards count.

    float cooldown = 0;                          ///< Passed to a match as its round time, which it ignores.
    const HUDConfigRef* hudConfigRef = nullptr;  ///< Unused: SystemConfigRef names the one that counts.
};

}  // namespace Tav::Kel
