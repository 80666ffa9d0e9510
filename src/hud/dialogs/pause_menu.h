// The dialog over a paused match: four switches, a way back and a way out.
#pragma once

#include "binding/lists/selection_collection.h"
#include "match/runtime/gameplay_controller.h"
#include "match/runtime/gameplay_delegates.h"
#include "rules/client/toggle_view_model.h"
#include "shell/persistent_settings.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav::Kel {

class GamePlayPauseViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    GamePlayPauseViewModel(bool isReplay, Ptr<IGameplayController> gameplayController,
                           const PersistentSettings& persistentSettings, ExitFromGame exitGame);

    ReactiveCommand<> exit;  ///< Abandons a match, and ends a replay at once.
    DisposableSelectionCollectionModel<Ptr<ToggleViewModel>> switches;
    Observable<LocalizedStringId> buttonLeaveText;
};

void RegisterPauseMenu(TypeRegistry& types);

}  // namespace Tav::Kel
