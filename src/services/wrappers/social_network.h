// App events for the social network: the game's own, and those made of what goes over the event bus.
#pragma once

#include "foundation/events/event_aggregator.h"
#include "runtime/base/disposable.h"
#include "sdk/reporting_sdk.h"
#include "services/wrappers/analytics_events.h"

namespace Tav {

/// Until `Init` has completed, the other calls do nothing.
class ISocialNetwork : public virtual Object {
public:
    // May return before the SDK is ready; `IsInitialized` tells when it is.
    virtual void Init() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string AppId() const = 0;
    // Not virtual: it forwards to the overload below, so an implementation overrides only that
    // one. The override hides this name in the derived class, which needs a using declaration to
    // keep it callable there.
    void LogAppEvent(const std::string& eventName) { LogAppEvent(eventName, std::nullopt, {}); }
    // Without a `valueToSum` the event carries no amount.
    virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                             const AppEventParameters& parameters) = 0;
    // The amount goes out as the event's value, and the two ids as its parameters.
    virtual void LogCreditSpends(float amount, const std::string& currencyID,
                                 const std::string& serviceID) = 0;
};

// Both the bus and the pause subscriptions belong to this object and end when it is disposed.
class SocialWrapper final : public WithCompositeDisposable,
                            public ISocialNetwork,
                            public IEventSubscriber<TutorialFlowEvent>,
                            public IEventSubscriber<IAPEvent>,
                            public IEventSubscriber<LevelUpEvent>,
                            public IEventSubscriber<AdvertisementWatchedEvent>,
                            public IEventSubscriber<TimeInGameChangedEvent> {
public:
    explicit SocialWrapper(Ptr<EventAggregator> aggregator);

    void Init() override;
    void Login() override;
    void Logout() override;
    // The SDK is asked each time and no flag is kept here, so the two cannot disagree.
    bool IsInitialized() const override { return sdk_->IsInitialized(); }
    bool IsLoggedIn() const override { return sdk_->IsLoggedIn(); }
    std::string AppId() const override { return sdk_->AppId(); }
    using ISocialNetwork::LogAppEvent;
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const AppEventParameters& parameters) override;
    void LogCreditSpends(float amount, const std::string& currencyID, const std::string& serviceID) override;

    // These go to the SDK whether or not it is initialised.
    void Handle(TutorialFlowEvent message) override;
    void Handle(IAPEvent message) override;
    void Handle(LevelUpEvent message) override;
    void Handle(AdvertisementWatchedEvent message) override;
    void Handle(TimeInGameChangedEvent message) override;

private:
    // Runs from the SDK's initialisation callback, which holds a shared pointer to this object.
    void OnInitComplite();
    void OnPause(bool pause);

    // Taken from `Sdk().social` once, in the constructor, and used without a null test: the SDK
    // must be in place before the wrapper is built.
    Ptr<ISocialSdk> sdk_;
};

// Stays uninitialised even after `Init`, so code that waits for `IsInitialized` does not go on
// with it.
class SocialWrapper_Mock final : public ISocialNetwork {
public:
    void Init() override {}
    void Login() override {}
    void Logout() override {}
    bool IsInitialized() const override { return false; }
    bool IsLoggedIn() const override { return false; }
    std::string AppId() const override { return {}; }
    using ISocialNetwork::LogAppEvent;
    void LogAppEvent(const std::string&, std::optional<float>, const AppEventParameters&) override {}
    void LogCreditSpends(float, const std::string&, const std::string&) override {}
    // Not in the interface, so it can be called only through this type.
    void LogPurchase(float /*logPurchase*/, const std::string& /*currency*/, const AppEventParameters&) {}
};

}  // namespace Tav
