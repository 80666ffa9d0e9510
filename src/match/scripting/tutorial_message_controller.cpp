/*
 * Shows one greeting at the start of an Arc or Versus mission. `RunAsync` picks the texts by
 * mission type and starts a coroutine that it does not wait for. The coroutine waits for the race
 * to begin, takes a pause, shows the dialog and then logs the event; in Arc the shoot controls are
 * set up after that.
 */
#include "match/scripting/tutorial_message_controller.h"

#include "content/combat/missions.h"
#include "match/scripting/hud_contracts.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "shell/screens/generic_dialog.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

using namespace TutorialMessageLids;

/// Seconds for which the match runs on behind the greeting.
constexpr float stopDelay = 1.0f;

// The comparison is strict: with a start time of 5000 the race has not begun at 5000, but it has
// at 5001.
bool HasRaceBegun(const Ptr<IReadOnlyWorld>& world) {
    return world->raceStartTimeMS() < world->timestampSimMS();
}

}  // namespace

TutorialMessageController::TutorialMessageController(SimulationParameters simulationParameters,
                                                     GamePlayPauseFactory pauseFactory,
                                                     ShowGenericDialogViewModel showGenericPopup,
                                                     Ptr<GameAnalytics> gameAnalytics, Ptr<IHUDControls> hud,
                                                     Ptr<PlayRules> rules)
    : simulationParameters_(std::move(simulationParameters)),
      pauseFactory_(std::move(pauseFactory)),
      showGenericPopup_(std::move(showGenericPopup)),
      gameAnalytics_(std::move(gameAnalytics)),
      hud_(std::move(hud)),
      rules_(std::move(rules)) {}

void TutorialMessageController::RunAsync(const Observable<Ptr<IReadOnlyWorld>>& world,
                                         const CancellationToken& ct) {
    const MissionRef* mission = simulationParameters_.missionRef;
    if (!simulationParameters_.showBattleModeTutorial || !mission) {
        return;
    }
    // Missions of other types get no greeting. The coroutines read members after they have been
    // suspended, so the controller must outlive them.
    if (mission->missionType == MissionType::Arc) {
        GreetInArc(world, ct).Forget();
    } else if (mission->missionType == MissionType::Versus) {
        Greet({VersusGreetingsHeader, VersusGreetingsMessage, VersusGreetingsSubmit, "versus"}, world, ct)
            .Forget();
    }
}

Task<> TutorialMessageController::GreetInArc(Observable<Ptr<IReadOnlyWorld>> world, CancellationToken ct) {
    // The controls change only once the greeting has completed; an exception from it skips them.
    co_await Greet({ArcGreetingsHeader, ArcGreetingsMessage, ArcGreetingsSubmit, "arc"}, world, ct);
    hud_->SetupShootControls(
        {.visible = true, .tapEnabled = true, .dragEnabled = true, .hintMode = ShootHintMode::DragOverTap});
}

// The parameters are taken by value because the coroutine goes on after `RunAsync`, and the
// references passed to it, are gone.
Task<> TutorialMessageController::Greet(Greeting greeting, Observable<Ptr<IReadOnlyWorld>> world,
                                        CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await world.Where(&HasRaceBegun).FirstAsync(ct);

    // A local of the coroutine, so the pause is held across the wait for the dialog.
    const Disposable pause = pauseFactory_(stopDelay);
    // Linked to `ct`, so that both the button and the caller's cancellation reach the dialog
    // through one token.
    const auto closing = CancellationTokenSource::CreateLinked(ct);
    const auto configure = [greeting, closing](GenericDialogViewModel& dialog) {
        dialog.SetHeader(greeting.header);
        dialog.SetBody(greeting.message);
        dialog.AddButtonText().SetText(greeting.submit).SetAction([closing] { closing.Cancel(); });
    };
    co_await showGenericPopup_(configure, closing.token());
    gameAnalytics_->LogTutorialEvent(*rules_, "pvp", "start", greeting.kind, "");
}

}  // namespace Tav::Kel
