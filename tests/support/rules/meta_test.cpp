/*
 * Builds a MetaModel over the rules of the small game and lets the test decide how purchases and
 * videos end. A start goes from records to rules to models: UseMetaRecords and RestartMeta stop
 * the models, replace the rules and then call StartMeta, and a test that replaces the rules itself
 * must keep that order. The fakes belong to the fixture and are handed to each new MetaModel, so
 * recorded events, placements and unacknowledged purchases live on across a restart.
 */
#include "support/rules/meta_test.h"

#include "foundation/json/json.h"
#include "rules/rules_types.h"
#include "runtime/reflection/type_registry.h"
#include "services/analytics/game_analytics.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/social_network.h"

namespace Tav::Kel {
namespace {

/// What the models need beyond the rules' small game.
constexpr const char* MetaRecords = R"(
<records refClass="InitialRef">
  <record id="initial" currencies="sc=100,hc=10,energy=10" scooterId="scout" currencyStar="star"
          currencySc="sc" currencyHc="hc" currencyScrap="scrap" currencyEnergy="energy"
          energyCvaReward="energy=5" doubleRewardsPerDay="2" systemConfigRef="system" tanksConfigRef="tanks"
          tutorialConfigRef="tutorial" cvaConfig="videos" perksConfig="perks"/>
</records>
<records refClass="CvaConfigRef"><record id="videos" damageBonus="200" minWatchingSeconds="30"/></records>
<records refClass="PerksConfigRef"><record id="perks" unlockPvpPerksAfterMission="mission_1"/></records>
<records refClass="CommonRef"><record id="plxn_analytics_enabled" value="true"/></records>
<records refClass="StoreItemHardCurrencyRef"><record id="bundle_pack" price="bundle"/></records>
<records refClass="StoreLayoutRef">
  <record id="mixed_page" packs="coins,unknown,bundle_pack"/><record id="empty_page" packs="unknown"/>
</records>
<records refClass="StoreRef"><record id="store" layouts="empty_page,mixed_page"/></records>)";

// Shares its task with the loader's completion source, so the result that Finish sets arrives
// here. It holds the loader by Ptr, which keeps the counter alive until the video is disposed.
class FakeVideo final : public ISingleVideoAdvertising, public DisposableObject {
public:
    FakeVideo(Ptr<FakeVideoLoader> loader, Task<SingleVideoResult> result)
        : loader_(std::move(loader)), result_(std::move(result)) {}

    // The task exists since Load, so Finish may come before or after this call.
    Task<SingleVideoResult> Show() override { return result_; }

private:
    // Undoes the increment made in Load, so a liveVideos above zero at the end of a test points to
    // a video that was not disposed.
    void OnDispose() override { --loader_->liveVideos; }

    Ptr<FakeVideoLoader> loader_;
    Task<SingleVideoResult> result_;
};

}  // namespace

// The id is stored before the signal, because a subscriber may acknowledge from within OnNext. In
// the other order Acknowledge would find nothing, and the purchase would stay pending.
void FakeBank::Succeed(const std::string& productId) {
    unacknowledged.push_back(productId);
    successes_.OnNext({.id = productId});
}

// Replaces the whole list rather than adding to it, and the list is set before the finished task
// is returned. The price is read here, so a change to formattedPrice shows after the next load.
Task<> FakeBank::LoadProducts(std::vector<std::string> productIds) {
    std::vector<BankProduct> products;
    for (const std::string& id : productIds) products.push_back({.id = id, .formattedPrice = formattedPrice});
    listed.SetValue(products);
    return Tasks::Completed();
}

// Walks over a copy, because a subscriber may call Acknowledge, which erases from the list and
// would invalidate the iterators. What stays unacknowledged is signalled again by the next call.
void FakeBank::Restore() {
    for (const std::string& id : std::vector(unacknowledged)) successes_.OnNext({.id = id});
}

// Throws before it touches the list, so the purchase stays pending for a later Restore. One call
// removes one entry: a product bought twice needs two acknowledgements. An unknown id is ignored.
void FakeBank::Acknowledge(const std::string& productId, const std::string&) {
    if (!takesAcknowledgements) throw IOException("The store is out of reach");
    const auto found = std::ranges::find(unacknowledged, productId);
    if (found != unacknowledged.end()) unacknowledged.erase(found);
}

// A fresh completion source for each load keeps a new video from sharing the task of the one
// before. Finish therefore reaches the latest video and not an earlier one that is still running.
Ptr<ISingleVideoAdvertising> FakeVideoLoader::Load(const std::string& placement) {
    placements.push_back(placement);
    ++liveVideos;
    running_ = {};
    return Make<FakeVideo>(Share(this), running_.task());
}

// The source is moved out of the member before it is completed, because code that resumes within
// SetResult may load the next video and assign running_. The default of 30 seconds equals
// minWatchingSeconds in MetaRecords, so a test of a video cut short passes less.
void FakeVideoLoader::Finish(SingleVideoStatus status, double seconds) {
    std::exchange(running_, {}).SetResult({status, TimeSpan::FromSeconds(seconds)});
}

// The two lists grow together: names[i] and fields[i] describe the same event.
void RecordingSharedAnalytics::LogEvent(const std::string& evtName, AnalyticsFields dict) {
    names.push_back(evtName);
    fields.push_back(std::move(dict));
}

// Does not call RulesTest::SetUp, which would build rules from the small game without MetaRecords.
// The engine restart has to precede the records, since it makes the time context that the rules
// are built with.
void MetaTest::SetUp() {
    RegisterRulesTypes(TypeRegistry::Global());
    RestartEngine();
    UseMetaRecords("");
}

// The models go first, while the rules and the engine below them still exist.
void MetaTest::TearDown() {
    StopMeta();
    RulesTest::TearDown();
}

// MetaRecords has its own "initial" record, which replaces the one of the small game, so it
// repeats those fields and adds cvaConfig and perksConfig. A field added to one usually belongs in
// the other. The caller's groups come last and can replace records of both.
void MetaTest::UseMetaRecords(const std::string& recordGroups) {
    StopMeta();
    UseRecords(MetaRecords + recordGroups);
    StartMeta();
}

// Reload does not save, so a change that was not committed is lost here.
void MetaTest::RestartMeta() {
    StopMeta();
    Reload();
    StartMeta();
}

// The property is made over the model and so is disposed before it. The check on meta allows a
// call when no model runs, as in the first UseMetaRecords of SetUp or in a TearDown after the test
// stopped the models itself.
void MetaTest::StopMeta() {
    metaProperty.Dispose();
    metaProperty = {};
    if (meta) std::exchange(meta, nullptr)->Dispose();
}

// Needs current rules and reference, so it follows UseRecords or Reload. The analytics and the
// preferences are made anew and come before the model, which takes both.
void MetaTest::StartMeta() {
    const AnalyticsSettings settings{[] { return true; }, [] { return false; }};
    gameAnalytics = Make<GameAnalytics>(reference, wire, Make<SocialWrapper_Mock>(),
                                        Make<CrashServiceWrapperMock>(), settings);
    prefs = Make<LocalClientPrefs>(PlayRules::playerId(), CreateSavedGameCodec(reference));
    const AdsVideoLoaderFactory loaderFactory = [this](IChangeListener&) -> Ptr<IVideoLoader> {
        return videos;
    };
    meta = Make<MetaModel>(rules, bank, gameAnalytics, wire, prefs, supportDesk, loaderFactory, aggregator);
    metaProperty = MakeMetaProperty(meta, *meta);
}

// Apply changes the state in memory, and Commit does the saving and signalling. A test that wants
// an unsaved change calls Apply alone.
void MetaTest::Grant(const Amounts& items) {
    rules->inventory.Apply(items);
    MetaContext{*rules, *meta}.Commit();
}

// Reads the file again and compares whole states, so a single unsaved field makes this false.
bool MetaTest::IsSaved() const {
    return rules->serialization.LoadGameState() == rules->gameState;
}

}  // namespace Tav::Kel
