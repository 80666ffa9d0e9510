// What the menus lend to every match. Each is a context object of the match scope, under its own type, and no
// match disposes any of them.
#pragma once

#include "engine/scene/handle.h"
#include "match/runtime/gameplay.h"
#include "shell/meta_delegates.h"

namespace Tav {
class Canvas;
class GameAnalytics;
class ICrashServiceWrapper;
class ILocalization;
class IMusicPlayer;
class IReference;
class ISoundManager;
}  // namespace Tav

namespace Tav::Kel {

class IGamePlayAds;
class IItemViewModelFactory;
class IRootEngineUnhandledExceptionHook;
class IRootViewModel;
class PersistentSettings;
class PlayRules;
class SceneNodePool;

struct GameplayServices {
    Ptr<IRootViewModel> rootViewModel;
    GameplayOptimizationParameters optimizationParameters;
    Handle<Canvas> uiCanvas;  ///< In the scope as a `Handle<Canvas>` under the key "UICanvas".
    Ptr<IReference> reference;
    Ptr<ILocalization> localization;
    Ptr<ISoundManager> soundManager;
    Ptr<IMusicPlayer> musicPlayer;
    Ptr<PersistentSettings> persistentSettings;
    Ptr<IRootEngineUnhandledExceptionHook> unhandledExceptionHook;
    Ptr<GameAnalytics> gameAnalytics;
    Ptr<IGamePlayAds> gamePlayAds;
    Ptr<ICrashServiceWrapper> crashServiceWrapper;  ///< For the scene loader; not in the scope.
    ShowGenericDialogViewModel showGenericDialog;
    Ptr<PlayRules> playRules;
    Ptr<IItemViewModelFactory> itemViewModelFactory;
    Ptr<SceneNodePool> sceneNodePool;
};

}  // namespace Tav::Kel
