// The description of a match before it starts: who plays, where, and with what.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/uvector3.h"
#include "simulation/world/game_statistics.h"

namespace Tav::Kel {

enum class WorldSimulationMode : int32_t { Realtime = 0, RoundBased = 1 };

struct SimulationSupplyDropPoints {
    const SupplyPointRef* pointRef = nullptr;
    UVector3 position;
};

struct SimulationCard {
    const AbilityRef* ability = nullptr;
    const CardRef* card = nullptr;
};

struct SimulationPlayerParameters {
    std::string netId;
    std::string nickName;
    int64_t MMR = 0;
    std::vector<Card> actions;  ///< The starting deck.
    const VehicleRef* vehicleRef = nullptr;
    const PlayerLvlRef* playerLvlRef = nullptr;  ///< Its level selects the vehicle's upgrade.
    const VehicleUpgradeRef* vehicleUpgradeRef = nullptr;
    const TeamBadgeRef* teamBadgeRef = nullptr;
    std::string teamName;
    int64_t teamId = 0;
    std::vector<float> damageBonuses;  ///< Percentages, applied after the upgrade's own.
    bool extraCvaDamageBonus = false;
    std::vector<const EffectRef*> effects;  ///< Starting perks.
    const PetRef* petRef = nullptr;

    /// The match continues an earlier one, and the next three fields apply.
    bool previousBattle = false;
    float previousHealth = 0;  ///< 0: start at full health.
    bool previousReviveUsed = false;
    std::vector<const SupplyRef*> previousPerks;
};

struct SimulationParameters {
    std::vector<SimulationPlayerParameters> players;  ///< Teams are consecutive runs of `teamSize`.
    const MissionRef* missionRef = nullptr;           ///< May be null.
    const TrackRef* trackRef = nullptr;
    int teamSize = 0;
    int32_t prestartAnimationSkipIntervalMS = 0;
    bool disableCastTime = false;
    std::vector<SimulationSupplyDropPoints> supplyDropPoints;
    std::vector<UVector3> starDropPoints;
    std::vector<const SupplyRef*> supplies;
    float roundTime = 0;
    WorldSimulationMode simulationMode = WorldSimulationMode::Realtime;
    bool reviveAllowed = false;
    bool restored = false;
    bool showBattleModeTutorial = false;
    bool spawnSupplyAfterPlayerDeath = false;  ///< Players drop supplies when they lose a life.
};

}  // namespace Tav::Kel
