/*
 * Counts failed missions in the local preferences and, when the count reaches the stuckDialog
 * limit of the tanks config, shows a dialog that leads elsewhere. MissionFinished updates the
 * count and decides; Show builds the dialog. One key serves all missions, so failures of different
 * missions add up.
 */
#include "meta_screens/missions_progression/mission_stuck_dialog.h"

#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "rules/client/local_client_prefs.h"
#include "runtime/base/arithmetic.h"
#include "shell/screens/generic_dialog.h"

namespace Tav::Kel {
namespace {

constexpr const char* FailedCounterKey = "LOCAL_PREFS_MISSION_FAILED_COUNTER";

}  // namespace

MissionStuckDialogController::MissionStuckDialogController(ShowGenericDialogViewModel showGenericDialog,
                                                           ShowBattleScreen showBattleScreen,
                                                           ShowVehicleSelectionDialog showVehicleSelection,
                                                           Ptr<ILocalClientPrefs> localPrefs,
                                                           const MetaProperty& metaModel)
    : showGenericDialog_(std::move(showGenericDialog)),
      showBattleScreen_(std::move(showBattleScreen)),
      showVehicleSelection_(std::move(showVehicleSelection)),
      localPrefs_(std::move(localPrefs)),
      metaModel_(metaModel) {}

void MissionStuckDialogController::MissionFinished(const MissionRef* mission, bool success,
                                                   std::function<void()> close) {
    if (Require(mission).index <= 0) return;
    // With a limit of 3 and a stored 0, two failures store 1 and 2; the third shows the dialog and
    // stores 0 again.
    int64_t failures = success ? 0 : WrapAdd(localPrefs_->GetLong(FailedCounterKey), int64_t{1});
    if (!success && failures >= Require(metaModel_.Value()->initialRef()->tanksConfigRef).stuckDialog) {
        Show(close);
        failures = 0;
    }
    localPrefs_->SetLong(FailedCounterKey, failures);
}

void MissionStuckDialogController::Show(const std::function<void()>& close) {
    // The lambdas below hold copies of this source, which share one state, so each can end the
    // dialog through the token it was shown with.
    const CancellationTokenSource shown;
    // Copies close, since a button is pressed after MissionFinished has returned. The caller's
    // screen closes before the new one opens, and the dialog is cancelled last.
    const auto leadTo = [close, shown](std::function<void()> screen) {
        return [=] {
            close();
            screen();
            shown.Cancel();
        };
    };
    const auto toVehicles = leadTo([show = showVehicleSelection_] { show({}); });
    const auto toModes = leadTo(showBattleScreen_);

    const auto configure = [=](GenericDialogViewModel& dialog) {
        dialog.SetHeader(LocalizedStringId("LID_MISSION_STUCK_HEADER"));
        dialog.SetBody(LocalizedStringId("LID_MISSION_STUCK_BODY"));
        dialog.AddButtonRedText()
            .SetText(LocalizedStringId("LID_MISSION_STUCK_CANCEL"))
            .SetAction(toVehicles);
        dialog.AddButtonText().SetText(LocalizedStringId("LID_MISSION_STUCK_PVP")).SetAction(toModes);
        // This way out ends the dialog alone: close is not run, so the caller's screen stays.
        dialog.EnableDefaultCloseButton([shown] { shown.Cancel(); }, true);
    };
    // The task is not awaited, so the count is stored while the dialog may still be open.
    showGenericDialog_(configure, shown.token()).Forget();
}

}  // namespace Tav::Kel
