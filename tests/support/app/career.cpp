/*
 * Gets a new game past the tutorial by booking its win straight into the rules, then changes that
 * state or plays real matches on it. Progress is changed in memory through PlayRules, while
 * matches go through the starters of the menu. A single mission takes two calls: Begin stores its
 * task in match_, and one of FightItOut, SitItOut or AwaitOutcome waits for that task. Run leaves
 * match_ alone and ends with a restart into the menu.
 */
#include "support/app/career.h"

#include "app/root_scope.h"
#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "match/scripting/flow_script_access.h"
#include "meta_screens/starters/match_staging.h"
#include "meta_screens/starters/offline_gameplay_starter.h"
#include "meta_screens/starters/region_gameplay_starter.h"
#include "playtest/fighter.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/random.h"
#include "shell/boot/root_controller.h"
#include "shell/screens/root_view_model.h"
#include "simulation/world/game_statistics.h"

namespace Tav::Kel {
namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;

// The automatic player and the wait for the result are each given this much, so FightItOut may
// take up to twice as long.
constexpr double kLongestMatchSeconds = 600;

EngineOptions InFolder(const Tav::Testing::TemporaryFolder& folder, EngineOptions options) {
    options.dataFolder = folder / "data";
    options.cacheFolder = folder / "cache";
    return options;
}

}  // namespace

// Relies on folder_ being declared before player_: the folders exist before the game launches and
// are removed only after it is gone.
Career::Career(int seed, EngineOptions options) : player_(InFolder(folder_, std::move(options))) {
    player_.Tap("AcceptConsent");
    player_.WaitFor(&Match::IsReady, 5);
    BookWin(*rules().reference->Get<MissionRef>("id_mission_tutorial"));
    // BookWin changes memory only, so the win is saved before the restart.
    rules().serialization.SaveGameState(rules().gameState);
    SoftRestart(player_.game().root().rootController());
    player_.Until("MainMenuBottomBar");
    // Seeded only once the menu is up, so that numbers drawn while starting do not shift the
    // sequence.
    RandomGenerator::Shared() = RandomGenerator(seed);
    player_.Wait(seed * Playtester::FrameSeconds);  // A match takes its own seed from the clock.
}

Career::~Career() {
    // A failure that is on its way out has reported them already.
    if (std::uncaught_exceptions() > 0) player_.expectsErrors = true;
    // Dropped by hand because, as a member, it would otherwise outlive the Quit below.
    match_.reset();
    player_.Quit();
}

IScope& Career::meta() {
    return Require(As<IScope>(player_.game().root().rootController().meta().get()));
}

PlayRules& Career::rules() {
    return *meta().Resolve<PlayRules>();
}

int Career::level() {
    return rules().player.GetCurrentLevelIndex() + 1;
}

// The 1 is the place, and first place is what counts as a win.
void Career::BookWin(const MissionRef& mission) {
    rules().playerMatchmaking.ProcessEndGame(&mission, mission.trackRef, "", 0, 1, 0, {0},
                                             Make<GameStatisticsForPlayer>());
}

// Levels count from 1 but the table from 0: level 5 reads entry 4, and if that asks for 1000 with
// 300 earned, 700 are given. A player already there keeps what they have.
void Career::ReachLevel(int level) {
    const int64_t missing = rules().player.GetLevelAt(level - 1)->experience - rules().player.GetExp();
    if (missing > 0) rules().inventory.Give(EntityRefId("exp"), missing);
}

void Career::Drive(const std::string& vehicleId) {
    const auto* vehicle = rules().reference->Get<VehicleRef>(EntityRefId(vehicleId));
    if (vehicle->unlockLvl > 0) ReachLevel(vehicle->unlockLvl);
    for (const MissionRef* mission : rules().reference->GetAll<MissionRef>()) {
        // Asked before each booking, so a vehicle that the level alone unlocks books no wins, and
        // others no more than they need.
        if (rules().vehicles.IsVehicleUnlocked(vehicle)) break;
        if (mission->missionType == MissionType::Campaign && mission->index <= vehicle->unlockMission)
            BookWin(*mission);
    }
    rules().gameState.vehicles->purchased.push_back(vehicle->id);
    rules().vehicles.SetSelectedVehicleRef(vehicle);
}

void Career::Begin(const MissionRef& mission) {
    meta().Resolve<MatchStaging>()->EnterMatches();
    meta().Resolve<MatchStaging>()->ShowLoading();
    match_ = meta().Resolve<OfflineGameplayStarter>()->RunAsync(MatchRequest::ForMission(mission, false),
                                                                std::nullopt);
}

bool Career::FightItOut() {
    Fight(player_, kLongestMatchSeconds);
    return AwaitOutcome();
}

bool Career::SitItOut() {
    // A mode's greeting stops the clock until it is closed.
    if (player_.WaitFor([] { return Playtester::Find("GenericDialogButtonText") != nullptr; }, 5))
        player_.Tap("GenericDialogButtonText");
    return AwaitOutcome();
}

// Needs a Begin before it, since match_ is empty until then.
bool Career::AwaitOutcome() {
    if (!player_.WaitFor([this] { return match_->IsCompleted(); }, kLongestMatchSeconds))
        throw PlaytestFailure("the match does not end");
    const bool isWon = Require(match_->Result().gameResultForPlayer).place == 1;
    meta().Resolve<MatchStaging>()->LeaveMatches();
    player_.Wait(0.2);
    return isWon;
}

int Career::Run(const RegionRef& region) {
    meta().Resolve<RegionGameplayStarter>()->Start(&region);
    // Losing the third of five stages gives 2; after five wins the count itself ends the loop,
    // before another fight is awaited.
    int wins = 0;
    while (wins < std::ssize(region.missions) && Fight(player_, kLongestMatchSeconds).place == 1) ++wins;

    // Leaves whatever the end of the run shows.
    player_.Wait(3);
    meta().Resolve<ILastGameProgression>()->SetProgress(std::nullopt);
    SoftRestart(player_.game().root().rootController());
    player_.Until("MainMenuBottomBar");
    return wins;
}

}  // namespace Tav::Kel
