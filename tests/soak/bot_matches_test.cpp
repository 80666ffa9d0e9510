// The shipped missions, arenas and vehicles in the whole game, with a bot in the player's seat and frames of
// every length.
#include <gmock/gmock.h>

#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "foundation/di/scope.h"
#include "match/runtime/gameplay_controller.h"
#include "match/runtime/world_state_holder.h"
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
/// Of frames. A frame counts for at most a third of a second, so this is about 130 s of the match's own
/// clock. No match stalls for good; docs/soundness.md says which outlast this, how often, and why.
constexpr double LongestMatchSeconds = 180;

int MatchCount() {
    return SizeOf("KEL_BOT_MATCHES", 2);
}

/// Mostly those of a fast or a slow machine; now and then none at all, or a hitch.
double FrameLength(RandomGenerator& random) {
    const int choice = random.Next(50);
    return choice == 0 ? 0 : (choice == 1 ? 2 : 0.07) * random.NextDouble();
}

/// How long the match has run by its own clock, whether its script is done, and who is still up and where.
std::string DescribeField() {
    const WorldState& state = *Match::DIScope()->Resolve<WorldStateHolder>()->PullCurrentWorldState();
    std::string text =
        Format("{0} s of match, script {1}", (state.timestampSimMS - state.raceStartTimeMS) / 1000,
               state.flowCompleted ? "done" : "running");
    const auto describe = [&](const PlayerState& unit) {
        if (unit.health > 0) {
            text += Format("; {0} {1} of team {2}, health {3}, at ({4}, {5})",
                           ToText(Require(unit.vehicleRef).id), unit.id, unit.teamIndex,
                           static_cast<int>(unit.health), static_cast<int>(unit.position.x),
                           static_cast<int>(unit.position.z));
        }
    };
    for (const Ptr<PlayerState>& player : state.players) {
        describe(*player);
    }
    for (const auto& [id, unit] : state.units) {
        describe(*unit);
    }
    return text;
}

/// Empty if the match ended; else what the field looked like when it was given up.
std::string LetABotPlay(Career& career, RandomGenerator& random) {
    Playtester& player = career.player();
    player.Until("HUD");
    const auto* behaviour = ResourceManager::LoadAsset<AIBotPresetHolder>("Bots/Steady");
    Match::DIScope()->Resolve<FullSimulation>().aiManager->AttachAItoPlayer(Require(behaviour).ToPreset(), 0);

    for (double played = 0; Match::IsReady();) {
        if (played > LongestMatchSeconds) {
            std::string field =
                Format("after {0} s of frames, {1}", static_cast<int>(played), DescribeField());
            Match::DIScope()->Resolve<IGameplayController>()->Abandon();
            return field;
        }
        const double seconds = FrameLength(random);
        player.Step(seconds);
        played += seconds;
        if (random.Next(30) == 0 && Playtester::Find("GenericDialogButtonText")) {
            player.Tap("GenericDialogButtonText");
        }
    }
    return {};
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
            const std::string field = LetABotPlay(career, random);
            if (!field.empty()) {
                std::cout << Format("match {0} given up: {1} in {2}, {3}\n", index, mission.id, vehicle.id,
                                    field);
                ++givenUp;
            }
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
