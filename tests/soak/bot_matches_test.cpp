// The shipped missions, arenas and vehicles in the whole game, with a bot in the player's seat and frames of
// every length.
#include <gmock/gmock.h>

#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "foundation/di/scope.h"
#include "match/runtime/gameplay_controller.h"
#include "match/scripting/flow_script_access.h"
#include "rules/client/ai_bot_preset_holder.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "runtime/base/random.h"
#include "services/resources/resource_manager.h"
#include "simulation/ai/ai_manager.h"
#include "simulation/world/full_simulation.h"
#include "soak/soak.h"
#include "support/app/career.h"

namespace Tav::Kel {
namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;

constexpr int MatchesPerCareer = 25;
/// Bots find no way round cover, so two of them can face a wall for ever.
constexpr double LongestMatchSeconds = 180;

int MatchCount() {
    return SizeOf("KEL_BOT_MATCHES", 2);
}

/// Mostly those of a fast or a slow machine; now and then none at all, or a hitch.
double FrameLength(RandomGenerator& random) {
    const int choice = random.Next(50);
    return choice == 0 ? 0 : (choice == 1 ? 2 : 0.07) * random.NextDouble();
}

/// False if the match had to be given up.
bool LetABotPlay(Career& career, RandomGenerator& random) {
    Playtester& player = career.player();
    player.Until("HUD");
    const auto* behaviour = ResourceManager::LoadAsset<AIBotPresetHolder>("Bots/Steady");
    Match::DIScope()->Resolve<FullSimulation>().aiManager->AttachAItoPlayer(Require(behaviour).ToPreset(), 0);

    for (double played = 0; Match::IsReady();) {
        if (played > LongestMatchSeconds) {
            Match::DIScope()->Resolve<IGameplayController>()->Abandon();
            return false;
        }
        const double seconds = FrameLength(random);
        player.Step(seconds);
        played += seconds;
        if (random.Next(30) == 0 && Playtester::Find("GenericDialogButtonText")) {
            player.Tap("GenericDialogButtonText");
        }
    }
    return true;
}

class BotMatches : public testing::TestWithParam<int> {};

TEST_P(BotMatches, EndWithoutAnError) {
    const int first = GetParam() * MatchesPerCareer;
    RandomGenerator random(first);
    Career career(first);
    career.ReachLevel(2 + random.Next(29));
    const std::vector<const MissionRef*> missions = PlayableMissions(career);
    const std::vector<const VehicleRef*> vehicles = career.rules().vehicles.GetAllForPlayers();

    Watchdog watchdog;
    int won = 0;
    int givenUp = 0;
    const int end = std::min(first + MatchesPerCareer, MatchCount());
    for (int index = first; index < end; ++index) {
        // With each pass over the missions, each gets the next vehicle.
        const size_t place = index % missions.size();
        const VehicleRef& vehicle = *vehicles[(place + index / missions.size()) % vehicles.size()];
        const MissionRef& mission = *missions[place];
        career.Drive(ToText(vehicle.id));
        career.Begin(mission);
        try {
            givenUp += LetABotPlay(career, random) ? 0 : 1;
            won += career.AwaitOutcome() ? 1 : 0;
        } catch (const PlaytestFailure& failure) {
            throw PlaytestFailure(Format("{0} in {1}: {2}", mission.id, vehicle.id, failure.Message()));
        }
        watchdog.Feed();
    }
    std::cout << Format("{0} matches: {1} won, {2} given up\n", end - first, won, givenUp);
}

INSTANTIATE_TEST_SUITE_P(Careers, BotMatches,
                         testing::Range(0, (MatchCount() + MatchesPerCareer - 1) / MatchesPerCareer));

}  // namespace
}  // namespace Tav::Kel
