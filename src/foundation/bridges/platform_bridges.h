// Thin ways to code outside the game: the hang probe, the system's name, and in-game advertising.
#pragma once

#include <string>

#include "sdk/in_game_ads_engine.h"

namespace Tav {

class TypeRegistry;

namespace DebugThreadCreator {
/// Tells the hang probe which phase begins.
void StartThread(const std::string& name);
void FinishThread();
void GetANR();
}  // namespace DebugThreadCreator

namespace ApplicationUtilities {
inline constexpr const char* OSName = "unknown";
inline constexpr const char* OSVersion = "unknown";
}  // namespace ApplicationUtilities

class InGameAdsEngine_NoIosTrackingDialog final : public InGameAdsEngine {};

struct InGameAdsObject {
    /// Tests false until it is created, and once its node is destroyed.
    static inline Handle<InGameAdsEngine> Instance;

    /// Makes and configures the component, on an inactive node that lasts across scenes.
    static void Create();
};

/// Starts the advertising component when its scene starts, and gives it that scene's camera.
class InGameAdsActivator final : public Component {
public:
    Handle<Camera> cam;

private:
    void OnStart() override;
};

void RegisterPlatformBridgeTypes(TypeRegistry& types);

}  // namespace Tav
