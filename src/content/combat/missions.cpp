/*
 * Registers the record classes that describe a match: the mission, its arena, its stars, the
 * actions that happen during it and the entries of the battle selection. A mission links to its
 * arena and its star timing, while stage actions point back at their mission. Battle modes refer
 * to the mission that unlocks them. Member names are the ones used by the data, and two classes
 * also override the sort position of one field.
 */
#include "content/combat/missions.h"

#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

// SortAs applies to the Member call right before it, so the two must stay together. In
// MissionStarRef the key "minimalMarginSec1" falls directly after `minimalMarginSec` and before
// `starGapHp`, where "template" would come last. In BattleModeRef "missionType1" falls between
// `missionType` and `region`. The C++ field is called `templateName` because `template` is a
// keyword.
void RegisterMissionRecords(TypeRegistry& types) {
    // Bot levels: with `aiLevelStrong` 0, a player of level 12 and an `aiLevelGap` of -2 meet bots
    // of level 10, while an `aiLevelStrong` of 15 gives 15 for any player. The rewards are
    // nullable and `startPrice` is not, so a reward can be missing as well as empty. A
    // `statsCoeff` of 1.5 turns 200 health into 300.
    RecordClass<MissionRef>(types, "MissionRef")
        .Member<&MissionRef::missionType>("missionType")
        .Member<&MissionRef::index>("index")
        .Member<&MissionRef::boss>("boss")
        .Member<&MissionRef::description>("description")
        .Member<&MissionRef::icon>("icon")
        .Member<&MissionRef::trackRef>("trackRef")
        .Member<&MissionRef::starConfigRef>("starConfigRef")
        .Member<&MissionRef::flowTemplate>("flowTemplate")
        .Member<&MissionRef::flowTemplateRestored>("flowTemplateRestored")
        .Member<&MissionRef::aiLevelStrong>("aiLevelStrong")
        .Member<&MissionRef::aiLevelGap>("aiLevelGap")
        .Member<&MissionRef::aiPresetTemplate>("aiPresetTemplate")
        .Member<&MissionRef::statsCoeff>("statsCoeff")
        .Member<&MissionRef::startPrice>("startPrice")
        .Member<&MissionRef::rewardsWin>("rewardsWin")
        .Member<&MissionRef::rewardsWinSecond>("rewardsWinSecond")
        .Member<&MissionRef::rewardsLose>("rewardsLose")
        .Member<&MissionRef::returnScreenWin>("returnScreenWin")
        .Member<&MissionRef::returnScreenLose>("returnScreenLose");
    // `initialLifeCount` counts the first life too: at 3, a unit comes back after its first and
    // second death and stays dead after the third.
    RecordClass<TrackRef>(types, "TrackRef")
        .Member<&TrackRef::locName>("locName")
        .Member<&TrackRef::ldSceneName>("ldSceneName")
        .Member<&TrackRef::sceneName>("sceneName")
        .Member<&TrackRef::useForMatchmaking>("useForMatchmaking")
        .Member<&TrackRef::teamCount>("teamCount")
        .Member<&TrackRef::teamSize>("teamSize")
        .Member<&TrackRef::vehicles>("vehicles")
        .Member<&TrackRef::initialLifeCount>("initialLifeCount")
        .Member<&TrackRef::respawnTime>("respawnTime")
        .Member<&TrackRef::invulnerabilityTime>("invulnerabilityTime")
        .Member<&TrackRef::invulnerabilityVfxName>("invulnerabilityVfxName")
        .Member<&TrackRef::roundTime>("roundTime")
        .Member<&TrackRef::locDescription>("locDescription");
    // The sort key keeps the template where the binary form has it, ahead of its alphabetical place.
    RecordClass<MissionStarRef>(types, "MissionStarRef")
        .Member<&MissionStarRef::templateName>("template")
        .SortAs("minimalMarginSec1")
        .Member<&MissionStarRef::catchRadius>("catchRadius")
        .Member<&MissionStarRef::startCountStars>("startCountStars")
        .Member<&MissionStarRef::lifeTimeStar1>("lifeTimeStar1")
        .Member<&MissionStarRef::lifeTimeStar2>("lifeTimeStar2")
        .Member<&MissionStarRef::lifeTimeStar3>("lifeTimeStar3")
        .Member<&MissionStarRef::startGapSec>("startGapSec")
        .Member<&MissionStarRef::finishGapSec>("finishGapSec")
        .Member<&MissionStarRef::minimalMarginSec>("minimalMarginSec")
        .Member<&MissionStarRef::starGapHp>("starGapHp")
        .Member<&MissionStarRef::finishGapHp>("finishGapHp")
        .Member<&MissionStarRef::minimalMarginHp>("minimalMarginHp");
    RecordClass<StarConfigRef>(types, "StarConfigRef")
        .Member<&StarConfigRef::firstGap>("firstGap")
        .Member<&StarConfigRef::lastGap>("lastGap")
        .Member<&StarConfigRef::minimalGap>("minimalGap")
        .Member<&StarConfigRef::lifeTime>("lifeTime");
    // The link runs from the action to the mission, and MissionRef keeps no list of its actions.
    // The actions of a mission are therefore the records whose `stageRef` points at it.
    RecordClass<StageActionRef>(types, "StageActionRef").Member<&StageActionRef::stageRef>("stageRef");
    // `stageRef` is registered once, on the base, and so is not repeated here.
    RecordClass<SpawnUnitActionRef, StageActionRef>(types, "SpawnUnitActionRef")
        .Member<&SpawnUnitActionRef::unitAssetName>("unitAssetName")
        .Member<&SpawnUnitActionRef::count>("count")
        .Member<&SpawnUnitActionRef::delay>("delay")
        .Member<&SpawnUnitActionRef::spawnPointTag>("spawnPointTag");
    RecordClass<TriggerableStageActionRef, StageActionRef>(types, "TriggerableStageActionRef")
        .Member<&TriggerableStageActionRef::trigger>("trigger")
        .Member<&TriggerableStageActionRef::hasChance>("hasChance")
        .Member<&TriggerableStageActionRef::chance>("chance")
        .Member<&TriggerableStageActionRef::timerMin>("timerMin")
        .Member<&TriggerableStageActionRef::timerMax>("timerMax");
    // Sits two levels below StageActionRef and names only its direct parent as base; `stageRef`
    // reaches it through TriggerableStageActionRef.
    RecordClass<SpawnRandomSupplyActionRef, TriggerableStageActionRef>(types, "SpawnRandomSupplyActionRef")
        .Member<&SpawnRandomSupplyActionRef::supplyTag>("supplyTag");
    RecordClass<WaveItemRef>(types, "WaveItemRef")
        .Member<&WaveItemRef::stageRef>("stageRef")
        .Member<&WaveItemRef::unitAssetName>("unitAssetName")
        .Member<&WaveItemRef::count>("count")
        .Member<&WaveItemRef::delay>("delay")
        .Member<&WaveItemRef::spawnPointTag>("spawnPointTag");
    // The sort key keeps the template where the binary form has it, ahead of its alphabetical place.
    RecordClass<BattleModeRef>(types, "BattleModeRef")
        .Member<&BattleModeRef::missionType>("missionType")
        .Member<&BattleModeRef::unlocked>("unlocked")
        .Member<&BattleModeRef::region>("region")
        .Member<&BattleModeRef::locName>("locName")
        .Member<&BattleModeRef::templateName>("template")
        .SortAs("missionType1");
}

}  // namespace Tav::Kel
