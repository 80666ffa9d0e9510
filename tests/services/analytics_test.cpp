/*
 * Tests analytics from the game's calls down to the bytes a server receives. One fixture runs a
 * real HTTP server on a local port and checks the wire form, slow and dead servers, the retry
 * queue and the local log. The other replaces the channel with a recorder, so that the names,
 * values and order of fields can be compared as plain text. Server callbacks run on other threads,
 * so what they receive is guarded by a mutex; the recorder needs none.
 */
#include <httplib.h>

#include <future>
#include <thread>

#include "content/combat/missions.h"
#include "engine/system/application.h"
#include "engine/system/device_clock.h"
#include "engine/system/system_info.h"
#include "foundation/json/json_codec.h"
#include "runtime/base/guid.h"
#include "runtime/base/stream.h"
#include "runtime/base/text.h"
#include "sdk/sdk.h"
#include "services/analytics/game_analytics.h"
#include "services/wrappers/crash_service.h"
#include "services/wrappers/publisher.h"
#include "services/wrappers/social_network.h"
#include "support/content/load_reference.h"
#include "support/engine/engine_test.h"
#include "support/sdk/stand_in_helpers.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class UploadTest : public Testing::EngineTest {
protected:
    UploadTest() {
        server_.Post("/events/app7", [this](const httplib::Request& request, httplib::Response& response) {
            // Holds this one request back until the test sets the gate. A promise gives out its
            // future once, so a test may send only one event containing "slow".
            if (request.body.find("slow") != std::string::npos) gate.get_future().wait();
            if (request.body.find("refused") != std::string::npos) response.status = 500;
            // Taken after the wait, so a held request does not stop others from being recorded. A
            // refused event is recorded too, which lets a test see whether it was sent again.
            const std::lock_guard lock(mutex_);
            received_.push_back(request.get_header_value("Content-Type") + " " + request.body);
        });
        // The system picks a free port, and binding before the thread starts makes the address
        // known here. The loop below then waits until the server accepts requests.
        endpoint = fmt::format("http://127.0.0.1:{}/events/", server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // Must come before the members are destroyed: the thread is declared last, so it is joined
    // first, and the join would never end while the server listens.
    ~UploadTest() override { server_.stop(); }

    // Also replaces the sender member, so a test that calls this twice reaches the newest sender
    // through it. The address must be set before the sender is made.
    Ptr<SharedAnalytics> Connect(const std::string& address) {
        Sdk().settings->analyticsEndpoint = address;
        sender = Make<AnalyticsJsonSender>(Make<JSONCodec>());
        return Make<SharedAnalytics>(sender, "app7",
                                     Make<PlxnWrapper>("app7", "secret", Make<EventAggregator>()));
    }

    std::vector<std::string> Received() {
        const std::lock_guard lock(mutex_);
        return received_;
    }

    // Waits for at least this many events and returns what has arrived, which may be fewer if the
    // wait gives up; callers therefore check the size or the contents.
    std::vector<std::string> AwaitEvents(size_t count) {
        WaitUntil([&] { return Received().size() >= count; });
        return Received();
    }

    std::string endpoint;
    Ptr<AnalyticsJsonSender> sender;
    std::promise<void> gate;  ///< Lets the server answer the event "slow".

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::vector<std::string> received_;
    std::jthread thread_;
};

TEST_F(UploadTest, AnEventArrivesInItsWireForm) {
    // Fixes the device clock so that "ts" is predictable. The session length comes from the
    // engine's step of 0.25 seconds instead.
    DeviceClock::SetSource([] { return DateTime::UnixEpoch().AddSeconds(1700000000.25); });
    const auto channel = Connect(endpoint);
    engine().Step(0.25);
    channel->LogEvent("exception", {{"st1", "two\nlines"}});

    const std::vector<std::string> events = AwaitEvents(1);
    ASSERT_EQ(events.size(), 1u);
    // The session id is new in each run, so it is cut out and put into the expected text. The key
    // with its quotes and colon takes 7 characters, the id itself 36.
    const std::string sessionId = events[0].substr(events[0].find(R"("sid":")") + 7, 36);
    EXPECT_TRUE(Guid::TryParse(sessionId));
    EXPECT_EQ(events[0],
              R"(application/json {"st1":"two\nlines","evt_name":"exception","os_version":"unknown",)"
              R"("device_version":)" +
                  JSONCodec().Encode(SystemInfo::deviceModel()) +
                  R"(,"ts":"1700000000.25","player_id":"","player_id_plxn":null,"build":"1.0.0","sid":")" +
                  sessionId + R"(","sess_dur":"0.25","reg_date":"-62135596800","app_version":"1.0.0"})");
}

TEST_F(UploadTest, FramesGoOnWhileTheServerIsSlowOrDead) {
    const auto channel = Connect(endpoint);
    channel->LogEvent("slow", {});
    channel->LogEvent("quick", {});
    // The slow event was sent first and is still held, so the arrival of the quick one shows that
    // uploads do not wait for one another.
    EXPECT_THAT(AwaitEvents(1), ElementsAre(HasSubstr("quick")));
    Connect("http://127.0.0.1:1/")->LogEvent("lost", {});
    // These frames pass while one request hangs and another has no server. The gate opens only
    // afterwards, so a frame that waited for the slow answer would never end.
    Step(30);
    gate.set_value();
    EXPECT_EQ(AwaitEvents(2).size(), 2u);
}

TEST_F(UploadTest, TheQueueRetriesNetworkErrorsOnlyAndKeepsItsOrder) {
    const auto channel = Connect("http://127.0.0.1:1/");
    sender->SetUseQueue(true);
    for (const char* name : {"first", "refused", "last"}) channel->LogEvent(name, {});
    // Nothing listens at the first address, so the events stay queued over these frames and are
    // sent once the address changes.
    Step(30);
    sender->SetTargetUrl(endpoint + "app7");
    // The server answers "refused" with status 500, yet the event appears once and "last" follows:
    // an answer, even a bad one, takes an event off the queue, while a failed connection does not.
    EXPECT_THAT(AwaitEvents(3), ElementsAre(HasSubstr("first"), HasSubstr("refused"), HasSubstr("last")));
}

TEST_F(UploadTest, WithoutAnAddressEventsStayInTheLocalLog) {
    EXPECT_EQ(Sdk().settings->analyticsEndpoint, "");
    const auto channel = Connect("");
    // The channel adds "sid" itself, so a caller may not use that key. The event is rejected
    // before it is logged, as the log below starts with "kept".
    EXPECT_THROW(channel->LogEvent("clash", {{"sid", "mine"}}), ArgumentException);
    channel->SetRegDate(DateTime::UnixEpoch().AddSeconds(10));
    channel->LogEvent("kept", {});
    EXPECT_THAT(ReadAllText(Application::persistentDataPath() / "analytics.log"),
                testing::AllOf(StartsWith(R"({"evt_name":"kept")"), HasSubstr(R"("reg_date":"10")")));
}

// Gives nearly every property its own number, so that two swapped fields would show in the
// recorded text.
struct Player final : IAnalyticsPlayer {
    int matchNum = 4;

    std::string Nickname() const override { return "Kel"; }
    int64_t CurrencyQuantity(const EntityRefId& id) const override { return id == EntityRefId("hc") ? 1 : 2; }
    int64_t LeaderboardScore() const override { return 3; }
    int PlayerLevel() const override { return 4; }
    int64_t TotalMoneySpent() const override { return 5; }
    int64_t TotalTimeInGame() const override { return 6; }
    // The fraction tests the rounding: 10.9 seconds must be reported as 10, not 11.
    DateTime CreationTime() const override { return DateTime::UnixEpoch().AddSeconds(10.9); }
    int MatchNum() const override { return matchNum; }
    bool HasExtraDamage() const override { return true; }
    EntityRefId SelectedVehicleId() const override { return "scout"; }
    EntityRefId SelectedPetId() const override { return {}; }
};

/// Keeps each event as "name key=value ...", with the player information as "PLAYER".
struct RecordingChannel final : ISharedAnalytics {
    std::vector<std::string> events;

    void SetRegDate(DateTime) override {}
    void SetPlayerId(const std::string&) override {}
    void LogEvent(const std::string& name, AnalyticsFields fields) override {
        std::string text = name;
        for (const auto& [key, value] : fields) text += " " + key + "=" + value.value();
        // Shortens the player fields only if all seven stand together in this order with these
        // values; otherwise they stay in the text and the comparison fails.
        events.push_back(ReplaceAll(
            text, "hc=1 sc=2 leaderboard_points=3 pl=4 totrev=5 installation_date=10 tig=6", "PLAYER"));
    }
};

class GameAnalyticsTest : public Testing::EngineTest {
protected:
    // Each call makes a new analytics object on the same channel, as a restart of the game's
    // services would, so events of several objects gather in one list.
    Ptr<GameAnalytics> Create(const std::string& enabled = "True") {
        const auto social = Make<SocialWrapper>(Make<EventAggregator>());
        social->Init();
        Step();
        const Ptr<IReference> reference = Kel::LoadReference(
            R"(<records refClass="CommonRef"><record id="plxn_analytics_enabled" value=")" + enabled +
            R"("/></records>)");
        return Make<GameAnalytics>(reference, channel_, social, Make<CrashServiceWrapperMock>(),
                                   AnalyticsSettings{[] { return true; }, [] { return false; }});
    }

    std::vector<std::string> TakeEvents() { return std::exchange(channel_->events, {}); }

    Player player;

private:
    Ptr<RecordingChannel> channel_ = Make<RecordingChannel>();
};

TEST_F(GameAnalyticsTest, EventsCarryTheirKeysInOrder) {
    const auto analytics = Create();
    Kel::MissionRef mission;
    mission.id = "m7";
    mission.missionType = Kel::MissionType::Arc;
    mission.index = 7;

    analytics->LogMatchStarted(player, &mission);
    // Changes the number during the match. The end must still report 4, the number noted at the
    // start.
    player.matchNum = 5;
    analytics->LogMatchEnded(player, GameAnalyticsEndGameStatus::Leave, &mission, 2);
    // One call gives an event for each side: the 20 "hc" spent make a sink and the 500 "sc" gained
    // a source. The id and the type swap places between "st3" and "v" in the two.
    analytics->LogEcoEvent(player, "id", "type", {{"hc", 20}}, {{"sc", 500}});
    analytics->LogIapFailed(player, 99, "pack", "");
    analytics->LogRevive(player, &mission);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("match_started match_num=4 rating=3 boost=True mid=m7 mt=Arc st2=7 nickname=Kel",
                            "match_ended match_num=4 rating=3 boost=True mid=m7 mt=Arc st1=leave st2=7 st3=2 "
                            "eq_tank=scout eq_gear= nickname=Kel",
                            "eco_sink PLAYER st1=item st2=hc st3=id st4=20 v=type nickname=Kel",
                            "eco_source PLAYER st1=item st2=sc st3=type st4=500 v=id nickname=Kel",
                            "iap_fail PLAYER v=99 iap_pack=pack nickname=Kel",
                            "eco_sink st1=revive st2=consumables st3=m7 nickname=Kel"));
}

TEST_F(GameAnalyticsTest, ARatingMatchReportsNoMission) {
    const auto analytics = Create();
    analytics->LogMatchStarted(player, nullptr);
    // Without a mission the fields "mid", "mt" and "st2" are left out rather than sent empty,
    // while "st3" is sent even when it is 0.
    analytics->LogMatchEnded(player, GameAnalyticsEndGameStatus::Win, nullptr, 0);
    EXPECT_THAT(
        TakeEvents(),
        ElementsAre("match_started match_num=4 rating=3 boost=True nickname=Kel",
                    "match_ended match_num=4 rating=3 boost=True st1=win st3=0 eq_tank=scout eq_gear= "
                    "nickname=Kel"));
}

TEST_F(GameAnalyticsTest, SwitchedOffItStillReportsCreditSpends) {
    // The switch silences the analytics channel only; the spend of 20 still reaches the social
    // log.
    Create("false")->LogEcoEvent(player, "id", "type", {{"hc", 20}}, {});
    EXPECT_THAT(TakeEvents(), testing::IsEmpty());
    EXPECT_THAT(
        Testing::ServiceLog("social"),
        testing::Contains("event fb_mobile_spent_credits value=20 fb_currency=hc fb_content_type=type"));
    // A value that is not a boolean is an error, not a quiet "off".
    EXPECT_THROW(Create("yes"), FormatException);
}

TEST_F(GameAnalyticsTest, OnlyARunThatNeverStoppedItsSessionCountsAsACrash) {
    const std::string start =
        "session_start PLAYER rating=3 settingsCamera=cameraFollows settingsHud=full nickname=Kel";
    Create()->LogSessionStart(player);
    // Made in the same run with the first session still open: this counts as a restart of the
    // game, not as a crash.
    Create()->LogSessionStart(player);
    EXPECT_THAT(TakeEvents(), ElementsAre(start, start)) << "a soft restart";

    // Begins a new run while the last session is still open, so the next session start is preceded
    // by "app_crash". The second new run follows a proper stop and reports none.
    Start();
    Create()->LogSessionStart(player);
    Create()->LogSessionStop(player);
    Start();
    Create()->LogSessionStart(player);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("app_crash nickname=Kel", start, StartsWith("session_stop"), start));
}

}  // namespace
}  // namespace Tav
