/*
 * Forwards hang-probe calls to the SDK, and keeps one advertising component that is made when the
 * first activator starts and handed a camera by each activator after that.
 */
#include "foundation/bridges/platform_bridges.h"

#include "engine/system/application.h"
#include "runtime/reflection/type_registry.h"
#include "sdk/device_sdk.h"
#include "sdk/publisher_sdk.h"
#include "sdk/sdk.h"

namespace Tav {

void DebugThreadCreator::StartThread(const std::string& name) {
    Sdk().hangProbe->StartThread(name);
}

void DebugThreadCreator::FinishThread() {
    Sdk().hangProbe->FinishThread();
}

void DebugThreadCreator::GetANR() {
    Sdk().hangProbe->GetANR();
}

void InGameAdsObject::Create() {
    SceneNode& node = SceneNode::Create("InGameAds");
    // Inactive before the component is added, so its id, key and log level are in place by the
    // time an activator switches the node on.
    node.SetActive(false);
    auto& ads = node.AddComponent<InGameAdsEngine_NoIosTrackingDialog>();
    Instance = &ads;
    ads.appId = Application::identifier();
    ads.appKey = Sdk().settings->inGameAdsKey;
    ads.logLevel = InGameAdsEngine::LogLevel::Warning;
    // Granted whatever the player answered: a start with consent refused ends before any arena loads.
    ads.SetConsent(true, "");
    KeepAcrossScenes(node);
}

void InGameAdsActivator::OnStart() {
    // A later scene normally finds the component of an earlier one and only replaces its camera.
    if (!InGameAdsObject::Instance) InGameAdsObject::Create();
    InGameAdsObject::Instance->gameViewCamera = cam;
    InGameAdsObject::Instance->sceneNode().SetActive(true);
}

void RegisterPlatformBridgeTypes(TypeRegistry& types) {
    types.Class<InGameAdsActivator, Component>("InGameAdsActivator").Member<&InGameAdsActivator::cam>("cam");
}

}  // namespace Tav
