// One load of the meta game: from the environment's verdict to an open scope whose first flow has run.
#pragma once

#include <functional>

#include "engine/scene/handle.h"
#include "foundation/di/container.h"
#include "rules/state/game_state_serialization.h"
#include "runtime/reactive/observable.h"
#include "shell/environment_state.h"

namespace Tav {
class Canvas;
class EventAggregator;
class ICrashServiceWrapper;
class ILocalization;
class IMusicPlayer;
class IQuillonSupport;
class ISharedAnalytics;
class ISocialNetwork;
class ISoundManager;
class PlxnWrapper;
class ITimeContext;
class RuntimeGameProperties;
}  // namespace Tav

namespace Tav::Kel {

class IRootExceptionProcessor;
class IRootViewModel;
class PersistentSettings;

/// What outlives a soft restart. Each meta scope can resolve all but the first under its own type, and the
/// canvas as `Handle<Canvas>` under the key "UICanvas".
struct RootServices {
    AsyncEnvironmentStateFactory asyncEnvironmentStateFactory;
    AsyncReferenceFactory asyncReferenceFactory;
    Ptr<IRootViewModel> rootViewModel;
    Handle<Canvas> uiCanvas;
    Ptr<IRootExceptionProcessor> rootExceptionProcessor;
    Ptr<ILocalization> localization;
    Ptr<ITimeContext> timeContext;
    Ptr<PlxnWrapper> plxn;
    Ptr<IQuillonSupport> quillonSupport;
    Ptr<ICrashServiceWrapper> crashServiceWrapper;
    Ptr<ISocialNetwork> socialNetwork;
    Ptr<ISoundManager> soundManager;
    Ptr<IMusicPlayer> musicPlayer;
    Ptr<PersistentSettings> persistentSettings;
    Ptr<ISharedAnalytics> sharedAnalytics;
    Ptr<RuntimeGameProperties> runtimeGameProperties;
    OfflineGameStateFactory gameStateFactory;
    Ptr<EventAggregator> eventAggregator;
};

/// Fills the registrations of the meta scope, `StartMeta` among them.
using MetaComposition = std::function<void(IScopeConfiguration&)>;

class MetaFactoryAsync final : public virtual Object {
public:
    MetaFactoryAsync(RootServices services, const MetaComposition& registerMeta);

    /// The open scope, which the caller must dispose. A failed load leaves none behind; one that the
    /// environment forbids fails with a `MaintenanceException`.
    Task<Disposable> LoadMeta(Observer<std::string> progress);

private:
    void IdentifyPlayer(const Observer<std::string>& progress) const;
    void SetRootServices(IConfigurableScope& scope) const;

    RootServices services_;
    Container container_;
};

}  // namespace Tav::Kel
