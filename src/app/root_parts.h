// The steps of building the root that take more than a constructor call. `RootScope` and its container-based
// twin both use them.
#pragma once

#include "binding/binder/typed_binder.h"
#include "rules/state/game_state_serialization.h"
#include "shell/environment_state.h"

namespace Tav {
class IMusicPlayer;
class ISoundManager;
class ILocalizationSource;
class ITimeContext;
class RuntimeGameProperties;
}  // namespace Tav

namespace Tav::Kel {

class AudioMixersController;
class PersistentSettings;
class RootView;

class EmptyMvvmLogger final : public IMvvmLogger {
public:
    void Info(const std::string&) override {}
    void Info(const std::string&, const MemberInfo&) override {}
    void Info(const std::string&, std::span<const std::exception_ptr>) override {}
};

namespace RootParts {

/// Starts the sound manager unless it runs already. The volumes then follow the settings while those last.
Ptr<ISoundManager> StartSound(PersistentSettings& settings, const Ptr<AudioMixersController>& mixers);

/// Unlike the saved game's codec, it refuses a key that names no member.
Ptr<IJSON> CreateJson();
Ptr<EnvironmentState> ReadEnvironment(IJSON& json, const RuntimeGameProperties& properties);
Ptr<IReference> ReadReference(const RuntimeGameProperties& properties);

// Each call of these two yields the same object, after 10 ms.
AsyncEnvironmentStateFactory EmbeddedEnvironment(Ptr<EnvironmentState> environment);
AsyncReferenceFactory EmbeddedReference(Ptr<IReference> reference);
OfflineGameStateFactory InitialGameState(Ptr<IReference> reference, Ptr<ITimeContext> timeContext);

Ptr<ILocalizationSource> CreateLocalizationSource();
/// English when the device names no language.
Locale DeviceLocale();

Ptr<TypedBinder> CreateBinder(Ptr<ILocalization> localization, Ptr<IUISoundFactory> soundFactory,
                              Ptr<IUIMusic> music, const RootView& rootView, Ptr<IMvvmLogger> logger);

}  // namespace RootParts
}  // namespace Tav::Kel
