// The shipped missions, played through.
#include <gmock/gmock.h>

#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "support/app/career.h"

namespace Tav::Kel {
namespace {

/// The sanitizers make a match many times slower, so under them only a sample is played.
#if __has_feature(address_sanitizer)
constexpr size_t kStride = 13;
#else
constexpr size_t kStride = 1;
#endif

TEST(CampaignTest, EveryMissionIsPlayedToAResultAndEveryVehicleTakesPart) {
    Career career(1);
    career.ReachLevel(30);
    const std::vector<const VehicleRef*> vehicles = career.rules().vehicles.GetAllForPlayers();
    size_t count = 0;
    for (const MissionRef* mission : career.rules().reference->GetAll<MissionRef>()) {
        if (mission->index < 1)
            continue;  // The tutorial waits for gestures, and has a playthrough of its own.
        if (++count % kStride != 0) continue;
        SCOPED_TRACE(ToText(mission->id));
        career.Drive(ToText(vehicles[count % vehicles.size()]->id));
        career.Begin(*mission);
        ASSERT_NO_THROW(career.FightItOut());
    }
    EXPECT_EQ(count, 92);
}

TEST(CampaignTest, ANewPlayerWinsTheFirstStageByFightingAndLosesItByWaiting) {
    Career career(1);
    const MissionRef& first = *career.rules().reference->Get<MissionRef>("id_mission_campaign_1");
    career.Begin(first);
    EXPECT_FALSE(career.SitItOut());
    career.Begin(first);
    EXPECT_TRUE(career.FightItOut());
}

}  // namespace
}  // namespace Tav::Kel
