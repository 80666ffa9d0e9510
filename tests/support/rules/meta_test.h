// The fixture of the meta models and of the screens over them: the rules' small game, with a store, a video
// network and a support desk that the test plays by hand.
#pragma once

#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/meta_model_root.h"
#include "services/analytics/shared_analytics.h"
#include "services/wrappers/bank.h"
#include "services/wrappers/support.h"
#include "support/rules/rules_test.h"

namespace Tav::Kel {

/// Lists whatever it is asked for, at once, and keeps each purchase until it is acknowledged.
class FakeBank final : public IBank {
public:
    bool available = true;
    bool takesAcknowledgements = true;  ///< While it does not, `Acknowledge` throws.
    std::string formattedPrice = "$4.99";
    std::vector<std::string> requested;  ///< By `Buy`.
    std::vector<std::string> unacknowledged;
    ReactiveProperty<std::vector<BankProduct>> listed;

    void Succeed(const std::string& productId);
    void Fail(const std::string& productId, const std::string& error) {
        failures_.OnNext({{.id = productId}, error});
    }

    bool isAvailable() const override { return available; }
    ReadOnlyReactiveProperty<bool> isLoadingProducts() const override { return isLoading_; }
    ReadOnlyReactiveProperty<std::vector<BankProduct>> products() const override { return listed; }
    Observable<BankProduct> successfulBuys() const override { return successes_; }
    Observable<FailedBuy> failedBuys() const override { return failures_; }
    Task<> LoadProducts(std::vector<std::string> productIds) override;
    void Buy(const std::string& productId) override { requested.push_back(productId); }
    void Restore() override;
    void Acknowledge(const std::string& productId, const std::string& grantId) override;

private:
    ReactiveProperty<bool> isLoading_;
    Subject<BankProduct> successes_;
    Subject<FailedBuy> failures_;
};

/// A video runs until the test calls `Finish`.
class FakeVideoLoader final : public IVideoLoader {
public:
    bool available = true;
    bool capped = false;
    int liveVideos = 0;
    std::vector<std::string> placements;  ///< Of the videos loaded so far.

    void Finish(SingleVideoStatus status = SingleVideoStatus::Ok, double seconds = 30);

    bool IsAvailable() const override { return available; }
    bool IsCapped(const std::string&) const override { return capped; }
    Ptr<ISingleVideoAdvertising> Load(const std::string& placement) override;
    void Dispose() override {}

private:
    TaskCompletionSource<SingleVideoResult> running_;
};

class FakeSupportDesk final : public IQuillonSupport {
public:
    ReactiveProperty<bool> hasAnswer;

    ReadOnlyReactiveProperty<bool> newTickets() const override { return hasAnswer; }
    Observable<std::string> ticketsError() const override { return Observables::Never<std::string>(); }
    void Init() override {}
    Observable<Unit> Show() override { return Observables::Return(Unit{}); }
    void AddExtraParam(const std::string&) override {}
    void Dispose() override {}
};

class RecordingSharedAnalytics final : public ISharedAnalytics {
public:
    std::vector<std::string> names;
    std::vector<AnalyticsFields> fields;

    void SetRegDate(DateTime) override {}
    void SetPlayerId(const std::string&) override {}
    void LogEvent(const std::string& evtName, AnalyticsFields dict) override;
};

class MetaTest : public RulesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts over as a new player, with these records added to the small game.
    void UseMetaRecords(const std::string& recordGroups);
    /// As a soft restart does: builds the rules and the models anew from the save file.
    void RestartMeta();
    /// Ends the models, before the test replaces `rules`.
    void StopMeta();
    /// Builds the models over `rules`.
    void StartMeta();

    /// Gives items, saves and signals the change.
    void Grant(const Amounts& items);
    /// Whether the save file holds the state that is in memory.
    bool IsSaved() const;

    const Ptr<FakeBank> bank = Make<FakeBank>();
    const Ptr<FakeVideoLoader> videos = Make<FakeVideoLoader>();
    const Ptr<FakeSupportDesk> supportDesk = Make<FakeSupportDesk>();
    const Ptr<RecordingSharedAnalytics> wire = Make<RecordingSharedAnalytics>();
    Ptr<GameAnalytics> gameAnalytics;
    Ptr<ILocalClientPrefs> prefs;
    Ptr<MetaModel> meta;
    MetaProperty metaProperty;
};

}  // namespace Tav::Kel
