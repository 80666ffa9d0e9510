/*
 * Registers the records for player levels, campaign regions with their milestones, arenas and card
 * upgrades. Regions point to their missions and milestones, and a milestone points in turn to the
 * mission that reaches it. Levels and arenas hold only a lower bound, so where one ends follows
 * from the record that comes next.
 */
#include "content/meta/progression.h"

#include "content/combat/missions.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterProgressionRecords(TypeRegistry& types) {
    // If level 1 begins at 0 experience and level 2 at 100, a player with 99 is still at level 1.
    RecordClass<PlayerLvlRef>(types, "PlayerLvlRef")
        .Member<&PlayerLvlRef::level>("level")
        .Member<&PlayerLvlRef::experience>("experience")
        .Member<&PlayerLvlRef::dailyDealsSlots>("dailyDealsSlots")
        .Member<&PlayerLvlRef::decks>("decks")
        .Member<&PlayerLvlRef::requestUnlock>("requestUnlock")
        .Member<&PlayerLvlRef::epicRequestUnlock>("epicRequestUnlock");
    // The list order of the milestones sets how they are displayed, not their index, so reordering
    // the list changes the screen.
    RecordClass<RegionRef>(types, "RegionRef")
        .Member<&RegionRef::index>("index")
        .Member<&RegionRef::missions>("missions")
        .Member<&RegionRef::milestones>("milestones")
        .Member<&RegionRef::startPrice>("startPrice")
        .Member<&RegionRef::icon>("icon")
        .Member<&RegionRef::locName>("locName")
        .Member<&RegionRef::locDescription>("locDescription");
    // The index only picks the height: 3 stands high and 4 low.
    RecordClass<RegionMilestoneRef>(types, "RegionMilestoneRef")
        .Member<&RegionMilestoneRef::index>("index")
        .Member<&RegionMilestoneRef::mission>("mission")
        .Member<&RegionMilestoneRef::rewards>("rewards");
    // Tracks and the reward are held as ids and not as pointers, so a reader has to look the
    // records up.
    RecordClass<ArenaRef>(types, "ArenaRef")
        .Member<&ArenaRef::level>("level")
        .Member<&ArenaRef::rating>("rating")
        .Member<&ArenaRef::track>("track")
        .Member<&ArenaRef::rewardId>("rewardId")
        .Member<&ArenaRef::rewardFirst>("rewardFirst")
        .Member<&ArenaRef::rewardSecond>("rewardSecond")
        .Member<&ArenaRef::rewardDailyLimit>("rewardDailyLimit")
        .Member<&ArenaRef::locName>("locName")
        .Member<&ArenaRef::icon>("icon")
        .Member<&ArenaRef::imageBg>("imageBg")
        .Member<&ArenaRef::color>("color")
        .Member<&ArenaRef::maxPlayers>("maxPlayers");
    RecordClass<UpgradeCardRef>(types, "UpgradeCardRef")
        .Member<&UpgradeCardRef::typeRef>("typeRef")
        .Member<&UpgradeCardRef::futureLevel>("futureLevel")
        .Member<&UpgradeCardRef::parts>("parts")
        .Member<&UpgradeCardRef::price>("price")
        .Member<&UpgradeCardRef::reward>("reward");
}

}  // namespace Tav::Kel
