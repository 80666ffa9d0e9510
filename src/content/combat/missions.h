// What a match is played for and where: missions, arenas, stars, waves and battle modes.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// One mission of the campaign or of a trial.
struct MissionRef : EntityRef {
    MissionType missionType = MissionType::Campaign;
    int index = 0;  ///< Position among the missions of its type; 0 or less: in no list.
    bool boss = false;
    std::string description;
    std::string icon;

    const TrackRef* trackRef = nullptr;
    const MissionStarRef* starConfigRef = nullptr;  ///< Null: no stars.
    std::string flowTemplate;          ///< Resource path of the script; empty: the one in the level scene.
    std::string flowTemplateRestored;  ///< The same for a match that is resumed.

    int aiLevelStrong = 0;  ///< Fixed level of the bots; 0: the player's level plus `aiLevelGap`.
    int aiLevelGap = 0;
    std::string aiPresetTemplate;  ///< Resource path of the default behaviour of scripted units.
    float statsCoeff = 0;          ///< Factor on the health and damage of scripted units.

    Amounts startPrice;
    Nullable<Amounts> rewardsWin;
    Nullable<Amounts> rewardsWinSecond;  ///< For a repeated win; missing or empty: `rewardsWin` again.
    Nullable<Amounts> rewardsLose;
    ReturnScreenAfterMission returnScreenWin = ReturnScreenAfterMission::MainMenu;
    ReturnScreenAfterMission returnScreenLose = ReturnScreenAfterMission::MainMenu;
};

/// One arena and the terms of a match in it.
struct TrackRef : EntityRef {
    std::string locName;      ///< A format that takes the mission's index.
    std::string ldSceneName;  ///< The level scene; also the key of its road graph and supply points.
    std::string sceneName;    ///< The surroundings; empty: the level scene holds them too.
    bool useForMatchmaking = false;

    int teamCount = 0;
    int teamSize = 0;
    NullableList<const VehicleRef*> vehicles;  ///< Each bot drives one of these, drawn at random.

    int initialLifeCount = 0;  ///< A unit respawns while it has died fewer times than this.
    float respawnTime = 0;
    float invulnerabilityTime = 0;  ///< After a respawn.
    std::string invulnerabilityVfxName;
    int roundTime = 0;  ///< Gives the match its finish time, which does not end it.

    std::string locDescription;  ///< Unused.
};

/// When the collectable stars of a mission appear. The script chooses between wave and boss timing.
struct MissionStarRef : EntityRef {
    std::string templateName;  ///< `template` in the data: a view under "VFX/ObjectsOnArena/".
    float catchRadius = 0;     ///< Added to the vehicle's radius.
    int startCountStars = 0;   ///< Stars the player holds from the start.

    // How long each star stays; 0 or less: no such star.
    int lifeTimeStar1 = 0;
    int lifeTimeStar2 = 0;
    int lifeTimeStar3 = 0;

    int startGapSec = 0;       ///< Wave timing: no star this soon after the first wave.
    int finishGapSec = 0;      ///< Wave timing: no star this close before the last wave.
    int minimalMarginSec = 0;  ///< Wave timing: wanted distance between stars.

    int starGapHp = 0;        ///< Boss timing: least percentage of health lost before a star.
    int finishGapHp = 0;      ///< Boss timing: greatest percentage of health lost before a star.
    int minimalMarginHp = 0;  ///< Boss timing: wanted distance between stars, in percentage points.
};

/// Unused: missions take their stars from MissionStarRef.
struct StarConfigRef : EntityRef {
    float firstGap = 0;
    float lastGap = 0;
    float minimalGap = 0;
    float lifeTime = 0;
};

/// Something that happens during one mission.
struct StageActionRef : EntityRef {
    const MissionRef* stageRef = nullptr;
};

/// One group of enemies in a mission's waves.
struct SpawnUnitActionRef : StageActionRef {
    std::string unitAssetName;  ///< A unit description under "units/".
    int count = 0;
    float delay = 0;
    std::string spawnPointTag;  ///< Empty: the wave's default.
};

/// Its own members are unused.
struct TriggerableStageActionRef : StageActionRef {
    StageActionTrigger trigger = StageActionTrigger::OnMissionComplete;
    bool hasChance = false;
    float chance = 0;
    float timerMin = 0;
    float timerMax = 0;
};

/// The supply that a mission's script may drop at random. Only the first of a mission counts.
struct SpawnRandomSupplyActionRef : TriggerableStageActionRef {
    std::string supplyTag;  ///< Selects both the supplies and the points; empty: all.
};

/// Unused: waves come from SpawnUnitActionRef.
struct WaveItemRef : EntityRef {
    const MissionRef* stageRef = nullptr;
    std::string unitAssetName;
    int count = 0;
    float delay = 0;
    std::string spawnPointTag;
};

/// One entry of the battle selection.
struct BattleModeRef : EntityRef {
    MissionType missionType = MissionType::Campaign;
    const MissionRef* unlocked = nullptr;  ///< The mission to complete first; null: never locked.
    const RegionRef* region = nullptr;     ///< What a campaign mode opens.
    std::string locName;
    std::string templateName;  ///< `template` in the data: the view of the entry.
};

}  // namespace Tav::Kel
