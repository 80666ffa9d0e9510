#include "engine/system/application.h"
#include "engine/system/device_clock.h"
#include "engine/system/time.h"
#include "foundation/files/save_file.h"
#include "sdk/local/local_log.h"
#include "sdk/sdk.h"
#include "services/sound/sound_manager.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/publisher.h"
#include "services/wrappers/social_network.h"
#include "services/wrappers/support.h"
#include "services/wrappers/video_loaders.h"
#include "support/engine/engine_test.h"
#include "support/sdk/stand_in_helpers.h"

namespace Tav {
namespace {

using Testing::ClickStandInButton;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::ServiceLog;
using testing::StartsWith;

class WrappersTest : public Testing::EngineTest {
protected:
    /// Lets an empty button name stand for no dialog.
    bool CheckConsent(const std::string& button) {
        // A new wrapper for each check, so an earlier answer can be known only from what was
        // stored.
        const auto gdpr = Make<GdprWrapper>("app", "secret");
        const Task<bool> check = gdpr->Check();
        if (!button.empty()) ClickStandInButton(*this, button);
        Step(2);
        return check.Result();
    }

    Ptr<EventAggregator> bus = Make<EventAggregator>();
};

TEST_F(WrappersTest, ConsentIsAskedForUntilItIsGiven) {
    // A refusal is not kept, so the dialog comes up again after the restart. Consent is kept, and
    // the last check gets its answer without a click.
    EXPECT_FALSE(CheckConsent("DeclineConsent"));
    Start();
    EXPECT_TRUE(CheckConsent("AcceptConsent"));
    Start();
    EXPECT_TRUE(CheckConsent(""));
}

TEST_F(WrappersTest, CrashReportsCatchUpInOrderOnceTheServiceIsReady) {
    const auto crash = Make<CrashServiceWrapper>(bus);
    crash->CrashReportsLog("early");
    crash->Initialize();
    crash->SetKeyValue("BuildTag", "7");
    // Nothing is written before the service is ready, one frame later. Then what was waiting comes
    // out in the order of the calls, ahead of the later level event.
    EXPECT_THAT(ServiceLog("crash reports"), IsEmpty());
    Step();
    crash->Handle(LevelUpEvent{10});
    EXPECT_THAT(ServiceLog("crash reports"), ElementsAre("early", "BuildTag=7", "collection True",
                                                         "event level_up level=10", "event join_group"));
}

TEST_F(WrappersTest, SocialEventsFollowTheBusAndMilestonesComeOnce) {
    const auto social = Make<SocialWrapper>(bus);
    // This direct call before Init leaves no entry, while the tutorial event sent over the bus
    // before Init comes out first in the log.
    social->LogAppEvent("too_early");
    bus->Send(TutorialFlowEvent::Start);
    social->Init();
    Step();
    // A second Init adds no entries.
    social->Init();
    const IAPEvent purchase{IAPEvent::Action::Purchased, "gems", Decimal(99, 2), "USD"};
    bus->Send(purchase);
    // The repeated purchase is logged again, but its add_to_cart entry comes once.
    bus->Send(purchase);
    bus->Send(LevelUpEvent{30});
    bus->Send(TimeInGameChangedEvent{45});
    // A jump from 45 to 100 minutes passes two marks, so tig_60 and tig_90 are both logged, and
    // tig_30 is not repeated.
    bus->Send(TimeInGameChangedEvent{100});
    Application::InjectPause(true);
    Step();
    social->Dispose();
    // Sent after Dispose, so it must not show up in the log.
    bus->Send(LevelUpEvent{31});

    const std::string bought =
        "event fb_mobile_purchase value=0.99 fb_content_id=gems fb_currency=USD fb_num_items=1";
    EXPECT_THAT(
        ServiceLog("social"),
        ElementsAre("event first_gameplay", "activated", "event fb_sdk_initialize", bought,
                    StartsWith("event fb_mobile_add_to_cart value=0.99"), bought,
                    "event fb_mobile_level_achieved value=30 fb_level=30", "event lvl_30", "event tig_30",
                    "event tig_60", "event tig_90", "event fb_mobile_deactivate_app"));
}

TEST_F(WrappersTest, ThePublisherHearsOfLoginsAndMilestonesButTheLogHoldsNoSecret) {
    const auto publisher = Make<PlxnWrapper>("app-id", "hush", bus);
    // Whether this is the first start cannot be asked before Init.
    EXPECT_THROW(publisher->isFirstStart(), Exception);
    publisher->Init();
    publisher->Login("p1");
    // The same user logs in again without a second registration.
    publisher->Login("p1");
    for (const int level : {30, 40}) bus->Send(LevelUpEvent{level});
    // The four events leave three metric entries, because a milestone already reached is not
    // logged again.
    for (const int minutes : {65, 65}) bus->Send(TimeInGameChangedEvent{minutes});
    EXPECT_THAT(ServiceLog("publisher"), ElementsAre("started", "user p1", "registration", "login", "user p1",
                                                     "login", "metric_276693 value=1 level=0 object=0",
                                                     StartsWith("metric_2288 "), StartsWith("metric_2289 ")));
    // The search covers the file of all services, not just the publisher's entries, for the values
    // given to the constructor.
    EXPECT_THAT(ReadAllText(LocalLog::servicesPath()),
                testing::Not(testing::ContainsRegex("hush|app-id|Placeholder")));
}

TEST_F(WrappersTest, ServerDataKeepsABonusUntilItIsConsumed) {
    // Written before Init and Login, so that the login finds two bonuses to deliver.
    SaveFile::WriteAllText(Application::persistentDataPath() / "server_data.json",
                           R"({"Bonuses": {"a": {"id": "1"}, "b": {"id": "2"}}})");
    const auto publisher = Make<PlxnWrapper>("app", "secret", bus);
    std::vector<size_t> bonusCounts;
    const Disposable subscription = publisher->serverData().Subscribe([&](const ServerData& data) {
        // Bonuses is the sole top-level key, so the first entry is the one to count.
        bonusCounts.push_back(data.begin()->second.Get<ServerData>().size());
    });
    // An array, broken JSON and empty text are dropped. The subscription is already in place and
    // would have counted them.
    for (const char* noObject : {"[1]", "{broken", ""}) publisher->loadServerDataDidFinished(noObject);
    publisher->Init();
    publisher->Login("p1");
    Step();
    // Bonuses are consumed by their id, here that of entry a. Within just over five minutes one
    // more set of data arrives, holding b alone.
    publisher->ConsumeBonus("1");
    Advance(5 * 60 + 1);
    EXPECT_THAT(bonusCounts, ElementsAre(2, 1));
}

TEST_F(WrappersTest, WithoutAPublisherNobodyLogsIn) {
    Sdk().publisher = nullptr;
    const auto publisher = Make<PlxnWrapper>("app", "secret", bus);
    publisher->Init();
    publisher->Login("p1");
    EXPECT_EQ(publisher->userId(), std::nullopt);
}

TEST_F(WrappersTest, TheSupportDialogOpensOnceAtATime) {
    const auto support = Make<QuillonSupport>();
    support->onQuillonSupportNewTickets();
    const Task<Unit> closed = support->Show().FirstAsync();
    // Opening the dialog clears the mark for new tickets.
    EXPECT_FALSE(support->newTickets().Value());
    EXPECT_THROW(support->Show(), QuillonSupportException);
    ClickStandInButton(*this, "CloseSupport");
    EXPECT_EQ(closed.status(), TaskStatus::Completed);

    const Task<Unit> failed = support->Show().FirstAsync();
    // An error ends the open dialog's task with an exception, where closing it completes the task.
    support->onQuillonSupportError("down");
    EXPECT_THROW(failed.Result(), QuillonSupportException);
}

TEST_F(WrappersTest, TicketsAreCheckedWhileTheDialogIsClosedAndEachErrorIsToldOnce) {
    // Counts the checks and shows no dialog, so the test itself has to report the closing.
    struct Desk : ISupportSdk {
        int checks = 0;
        void ShowDialog() override {}
        void CheckNewTickets() override { ++checks; }
        void AddExtraParam(const std::string&) override {}
    };
    const auto desk = Make<Desk>();
    Sdk().support = desk;
    const auto support = Make<QuillonSupport>();
    support->Init();
    Advance(61);
    support->Show();
    // No check is made while the dialog is open, so the count stays at 1. The closing brings one
    // at once, without waiting for the interval.
    Advance(61);
    EXPECT_EQ(desk->checks, 1);
    support->onQuillonSupportDialogClosed();
    EXPECT_EQ(desk->checks, 2);

    const Observable<std::string> errors = support->ticketsError();
    for (int subscriber = 0; subscriber < 2; ++subscriber) {
        std::string heard;
        const Disposable subscription = errors.Subscribe([&](const std::string& error) { heard += error; });
        // The second "a" is dropped although "b" came between. What has been told is remembered
        // per subscription, as the next subscriber hears both again.
        for (const char* error : {"a", "b", "a"}) support->onQuillonSupportTicketsError(error);
        EXPECT_EQ(heard, "ab");
    }
}

// Hands itself to the loaders as the listener and as the device marker, and counts the change
// notices it gets.
class VideoTest : public Testing::EngineTest, public IChangeListener, public ITestDeviceMarker {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The device clock follows unscaled engine time, so Advance also moves the time a video is
        // watched. The zero time scale makes sure that videos do not depend on game time.
        DeviceClock::SetSource([] { return DateTime::UnixEpoch().AddSeconds(Time::unscaledTime()); });
        Time::SetTimeScale(0);
        SoundManager::Init();
        music = SoundManager::Instance()->GetEffectInstance("meta_music");
        music->Play();
    }

    void NotifyChanged() override { ++changes; }
    void Prepare() override {}
    void Enable() override {}
    void Disable() override {}
    bool IsEnable() const override { return false; }

    Ptr<IVideoLoader> NetworkLoader() { return Make<AdNetworkVideoLoader>(*this, "p1", "key", *this); }

    Ptr<ISoundEffectInstance> music;
    int changes = 0;
};

TEST_F(VideoTest, AVideoRunsOnRealTimeAndTheGameIsSilentMeanwhile) {
    const Ptr<IVideoLoader> loader = NetworkLoader();
    Step();
    // Another loader, made after the video has been loaded, brings no second change notice.
    NetworkLoader();
    Step();
    EXPECT_EQ(changes, 1);

    const Ptr<ISingleVideoAdvertising> video = loader->Load(AdsPlacementsRevive().ID());
    const Task<SingleVideoResult> show = video->Show();
    Advance(1);
    EXPECT_FALSE(music->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }));
    EXPECT_EQ(show.Result().status, SingleVideoStatus::Ok);
    // The video runs for about five seconds, and the music is back as soon as the result is there.
    EXPECT_NEAR(show.Result().watchingTime.TotalSeconds(), 5, 0.1);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(VideoTest, AnAbortIsAnErrorAndDisposalCancels) {
    const Ptr<IVideoLoader> loader = NetworkLoader();
    const Task<SingleVideoResult> aborted = loader->Load("MAIN")->Show();
    ClickStandInButton(*this, "AbortVideo");
    // A closed signal after the abort must leave the result an error.
    Sdk().adNetwork->closed.OnNext();
    EXPECT_EQ(aborted.Result().status, SingleVideoStatus::Error);

    const Ptr<ISingleVideoAdvertising> video = loader->Load("MAIN");
    const Task<SingleVideoResult> dropped = video->Show();
    Advance(1);
    EXPECT_TRUE(Sdk().adNetwork->rewarded.HasObservers());
    // The reward alone does not complete the show. Disposing of the video before it is closed
    // cancels the task, lets the music return and takes the handlers off the network's signals.
    Sdk().adNetwork->rewarded.OnNext();
    EXPECT_FALSE(dropped.IsCompleted());
    video->Dispose();
    EXPECT_TRUE(dropped.IsCanceled());
    EXPECT_TRUE(music->isPlaying());
    for (const Subject<>* event :
         {&Sdk().adNetwork->rewarded, &Sdk().adNetwork->showFailed, &Sdk().adNetwork->closed}) {
        EXPECT_FALSE(event->HasObservers());
    }
}

TEST_F(VideoTest, ThePublishersVideosAreRefusedUntilLoadedAndCanBeSkipped) {
    const auto loader = Make<PLXNVideoLoader>(*this);
    // Nothing is loaded before the first frame, so the show is refused at once instead of waiting.
    EXPECT_EQ(loader->Load("")->Show().Result().status, SingleVideoStatus::Canceled);
    Step();
    EXPECT_EQ(changes, 1);
    const Task<SingleVideoResult> show = loader->Load("")->Show();
    ClickStandInButton(*this, "AbortVideo");
    // With this loader an abort counts as skipped, where the ad network's loader reports an error.
    EXPECT_EQ(show.Result().status, SingleVideoStatus::Skipped);
}

}  // namespace
}  // namespace Tav
