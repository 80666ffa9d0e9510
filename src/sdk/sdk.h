// The outside services of the running engine. Each starts out as a local stand-in (`sdk/local/`), which uses
// no network and says what it is; a port, or a test, assigns another before the game first uses it.
#pragma once

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "sdk/sdk_settings.h"

namespace Tav {

class ANR;
class IAdNetworkSdk;
class IConsentSdk;
class ICrashSdk;
class IDeviceSdk;
class IPublisherSdk;
class IPublisherVideoSdk;
class ISocialSdk;
class IStoreSdk;
class ISupportSdk;
class IVibrator;
class PLXNNotificationCenter;
class TypeRegistry;

class OutsideServices final : public EngineModule {
public:
    OutsideServices();

    Ptr<SdkSettings> settings;

    Ptr<IConsentSdk> consent;
    Ptr<IPublisherSdk> publisher;  ///< Null where there is none.
    Ptr<IStoreSdk> store;
    Ptr<ISupportSdk> support;
    Ptr<PLXNNotificationCenter> notifications;
    Ptr<ICrashSdk> crash;
    Ptr<ISocialSdk> social;
    Ptr<IAdNetworkSdk> adNetwork;
    Ptr<IPublisherVideoSdk> publisherVideo;
    Ptr<IDeviceSdk> device;
    Ptr<IVibrator> vibrator;  ///< Null where there is none, as on a desktop.
    Ptr<ANR> hangProbe;

    /// Whether a dialog of a stand-in covers the game, which should then ignore the keys.
    bool IsDialogOpen() const;

    /// For the stand-ins: runs `answer` in the next frame, after those given before.
    void Later(std::function<void()> answer);

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    std::vector<std::function<void()>> given_;
    std::vector<std::function<void()>> due_;
};

inline OutsideServices& Sdk() {
    return GetModule<OutsideServices>();
}

void RegisterSdkTypes(TypeRegistry& types);

}  // namespace Tav
