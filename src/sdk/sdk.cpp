#include "sdk/sdk.h"

#include "engine/resources/resources.h"
#include "engine/system/guarded.h"
#include "runtime/reflection/type_registry.h"
#include "sdk/in_game_ads_engine.h"
#include "sdk/local/local_dialog.h"
#include "sdk/local/local_log.h"
#include "sdk/local/stand_ins.h"
#include "sdk/publisher_sdk.h"

namespace Tav {

OutsideServices::OutsideServices()
    : consent(StandIns::Consent()),
      publisher(StandIns::Publisher()),
      store(StandIns::Store()),
      support(StandIns::Support()),
      notifications(StandIns::Notifications()),
      crash(StandIns::CrashReports()),
      social(StandIns::SocialNetwork()),
      adNetwork(StandIns::AdNetwork()),
      publisherVideo(StandIns::PublisherVideo()),
      device(StandIns::Device()),
      hangProbe(StandIns::HangProbe()) {
    RegisterSdkTypes(TypeRegistry::Global());
    settings = Resources::Load<SdkSettings>("Conf/Sdk");
    // Without the asset the defaults of SdkSettings apply, so that readers such as OpenStorePage
    // can dereference the pointer without a check.
    if (!settings) settings = Make<SdkSettings>();
}

bool OutsideServices::IsDialogOpen() const {
    return LocalDialog::IsAnyOpen();
}

void OutsideServices::Later(std::function<void()> answer) {
    given_.push_back(std::move(answer));
}

void OutsideServices::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        // Taking the whole list here fixes what this frame will run: an answer added later stays
        // in given_ until the next Input phase.
        due_ = std::exchange(given_, {});
    } else if (phase == FramePhase::Streams) {
        // The list is moved out before the loop, so an answer that itself calls Later adds to
        // given_ and does not disturb the iteration.
        for (const std::function<void()>& answer : std::exchange(due_, {})) Guarded(answer);
    }
}

void OutsideServices::OnShutdown() {
    // Answers still waiting are dropped without being run, along with whatever they captured.
    given_.clear();
    due_.clear();
}

Ptr<PLXNNotificationCenter> PLXNNotificationCenter::getInstance() {
    return Sdk().notifications;
}

void InGameAdsEngine::OnAwake() {
    LocalLog::Services("in-game ads", hasConsent_ ? "started with consent" : "started without consent");
}

void RegisterSdkTypes(TypeRegistry& types) {
    types.Class<PublisherKeys>("PublisherKeys")
        .Member<&PublisherKeys::attributionDeveloperKey>("attributionDeveloperKey")
        .Member<&PublisherKeys::storeAppId>("storeAppId")
        .Member<&PublisherKeys::socialAppId>("socialAppId")
        .Member<&PublisherKeys::supportSecret>("supportSecret")
        .Member<&PublisherKeys::trackerAppKey>("trackerAppKey")
        .Member<&PublisherKeys::conversionId>("conversionId")
        .Member<&PublisherKeys::firstRunLabel>("firstRunLabel")
        .Member<&PublisherKeys::registrationLabel>("registrationLabel")
        .Member<&PublisherKeys::firstPurchaseLabel>("firstPurchaseLabel");
    types.Class<SdkSettings, Asset>("SdkSettings")
        .Member<&SdkSettings::analyticsEndpoint>("analyticsEndpoint")
        .Member<&SdkSettings::publisherKeys>("publisherKeys")
        .Member<&SdkSettings::inGameAdsKey>("inGameAdsKey")
        .Member<&SdkSettings::storePageUrl>("storePageUrl")
        .Member<&SdkSettings::isStoreAvailable>("isStoreAvailable")
        .Member<&SdkSettings::storePrices>("storePrices")
        .Member<&SdkSettings::videoSeconds>("videoSeconds");
}

}  // namespace Tav
