/*
 * Prepares the pause dialog for both a running match and a replay. The replay flag picks the leave
 * button's text and its action together, so the two agree. The setting switches are built alike in
 * both cases and belong to the dialog's model.
 */
#include "hud/dialogs/pause_menu.h"

#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {

GamePlayPauseViewModel::GamePlayPauseViewModel(bool isReplay, Ptr<IGameplayController> gameplayController,
                                               const PersistentSettings& persistentSettings,
                                               ExitFromGame exitGame) {
    // The controller and the exit function are captured by value, since the command runs after the
    // constructor's parameters are gone.
    exit.Subscribe(*this, [this, isReplay, gameplayController, exitGame] {
        // A replay is left through `exitGame`; otherwise the match is abandoned. The dialog closes
        // after either call, unless it throws.
        isReplay ? exitGame() : gameplayController->Abandon();
        close.Execute();
    });
    buttonLeaveText = Observables::Return(
        LocalizedStringId(isReplay ? "LID_GAMEPLAY_LEAVE_REPLAY" : "LID_GAMEPLAY_LEAVE_MATCH"));

    using Switch = std::pair<const char*, ReactiveProperty<bool>>;
    // The order of this list is the order in which the switches are created.
    const std::vector<Switch> settings{{"LID_SFX", persistentSettings.sound},
                                       {"LID_MUSIC", persistentSettings.music},
                                       {"LID_CAMERA_FLOW", persistentSettings.cameraFollows},
                                       {"LID_SIMPLE_HUD", persistentSettings.simpleHud}};
    const auto toggle = [](const Switch& setting) {
        return Make<ToggleViewModel>(LocalizedStringId(setting.first), setting.second);
    };
    switches = AddTo(ToDisposableSelectionCollection(settings, toggle), *this);
}

void RegisterPauseMenu(TypeRegistry& types) {
    types.Class<GamePlayPauseViewModel, IRootDialogViewModel>("GamePlayPauseViewModel")
        .Member<&GamePlayPauseViewModel::exit>("exit")
        .Member<&GamePlayPauseViewModel::switches>("switches")
        .Member<&GamePlayPauseViewModel::buttonLeaveText>("buttonLeaveText");
}

}  // namespace Tav::Kel
