// The publisher's services: consent at boot, the player's login, server data and metrics.
#pragma once

#include <optional>

#include "foundation/events/event_aggregator.h"
#include "runtime/reactive/subject.h"
#include "sdk/publisher_sdk.h"
#include "services/wrappers/analytics_events.h"
#include "services/wrappers/server_data.h"

namespace Tav {

class GdprWrapper final : public virtual Object, public IConsentReceiver {
public:
    GdprWrapper(std::string appId, std::string appSecret);

    /// Whether the application may go on. For one call.
    Task<bool> Check();

    void onUserHasAcceptedGDPR(bool /*withAdvertising*/) override { checkCompletionSource_.SetResult(true); }
    void onGDPRError() override { checkCompletionSource_.SetResult(false); }

private:
    std::string appId_;
    std::string appSecret_;
    TaskCompletionSource<bool> checkCompletionSource_;
    Disposable registration_;
};

/// Turns milestones on the event bus into the publisher's metrics.
class PLXNAnalytics final : public WithCompositeDisposable,
                            public IEventSubscriber<LevelUpEvent>,
                            public IEventSubscriber<TutorialFlowEvent>,
                            public IEventSubscriber<TimeInGameChangedEvent> {
public:
    explicit PLXNAnalytics(Ptr<EventAggregator> aggregator);

    void Handle(LevelUpEvent message) override;
    void Handle(TutorialFlowEvent message) override;
    void Handle(TimeInGameChangedEvent message) override;
};

/// Where there is no publisher SDK, `Init` and `Login` do nothing.
class PlxnWrapper final : public WithCompositeDisposable,
                          public IServerDataSource,
                          public IServerDataReceiver {
public:
    /// Asks for the server data once, five minutes later.
    PlxnWrapper(std::string appId, std::string secret, Ptr<EventAggregator> aggregator);

    void Init();
    void Login(const std::string& playerId);
    const std::string& appId() const { return appId_; }
    /// An asterisk for each character.
    std::string maskedSecret() const { return std::string(secret_.size(), '*'); }
    /// None until the login.
    const std::optional<std::string>& userId() const { return userId_; }
    /// Whether this player has never logged in on this device. Both throw before the login.
    bool isFirstStart() const;
    std::string idPrefsFirstStart() const;

    Observable<ServerData> serverData() override { return serverData_; }
    void ConsumeBonus(const std::string& bonusId) override;
    /// Anything but a JSON object is dropped.
    void loadServerDataDidFinished(const std::string& jsonString) override;

private:
    std::string appId_;
    std::string secret_;
    std::optional<std::string> userId_;
    Ptr<EventAggregator> eventAggregator_;
    Subject<ServerData> serverData_;
};

}  // namespace Tav
