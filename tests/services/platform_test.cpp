/*
 * Tests the layer between the game and the device: connection reports, application pauses,
 * vibration and the build tag. A fake phone keeps the connection callback for the test to call and
 * writes down the vibrations it is asked for. Connection reports from another thread are queued
 * for the main thread, so their effect is seen only after a step. Pauses pass through one scene
 * object to direct subscribers and, if a source is set, to the event bus.
 */
#include "services/platform/platform.h"

#include <fmt/ranges.h>

#include <thread>

#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "foundation/bridges/engine_events_listener.h"
#include "sdk/device_sdk.h"
#include "sdk/sdk.h"
#include "services/platform/build_info.h"
#include "services/platform/haptics.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using Status = Platform::Networking::InternetConnectionStatus;
using PlatformTest = Testing::EngineTest;

struct Phone final : IDeviceSdk, IVibrator {
    Ptr<IConnectionCallback> connection;
    // The haptics choose their calls by this level: the test sees amplitudes at 26 and durations
    // alone at 25.
    int level = 26;
    std::vector<std::string> vibrations;

    int64_t getTotalSpace() const override { return 0; }
    int64_t getFreeSpace() const override { return 0; }
    double getScreenDiagonalInches() const override { return 6; }
    std::string getAndroidId() const override { return {}; }
    bool checkPermission(const std::string&) const override { return false; }
    void WatchConnection(Ptr<IConnectionCallback> callback) override { connection = callback; }
    void SetBridgeDebugLogging(bool) override {}

    bool hasVibrator() const override { return true; }
    int apiLevel() const override { return level; }
    // The three kinds of call are written in different forms, so the recorded text shows which one
    // was chosen: a single pulse without brackets, a pattern with them, and "at" where amplitudes
    // were given.
    void VibrateOneShot(int64_t duration, int32_t amplitude) override {
        vibrations.push_back(fmt::format("{} at {}", duration, amplitude));
    }
    bool VibrateWaveform(std::span<const int64_t> durations, std::span<const int32_t> amplitudes,
                         int) override {
        vibrations.push_back(fmt::format("{} at {}", durations, amplitudes));
        return true;
    }
    void Vibrate(int64_t duration) override { vibrations.push_back(fmt::format("{}", duration)); }
    void Vibrate(std::span<const int64_t> durations, int) override {
        vibrations.push_back(fmt::format("{}", durations));
    }
};

TEST_F(PlatformTest, NetworkReportsReachTheMainThreadInOrder) {
    const auto phone = Make<Phone>();
    Sdk().device = phone;
    // Nothing has set up the dispatcher yet, so this call must be dropped; if it were kept and run
    // later, the test would fail.
    Platform::MainThreadDispatcher::Dispatch([] { FAIL() << "there was no dispatcher"; });
    EXPECT_EQ(Platform::Networking::connectionStatus(), Status::Offline);
    std::vector<Status> heard;
    const Disposable subscription = Platform::Networking::onConnectionStatusChanged().Subscribe(
        [&](Status status) { heard.push_back(status); });

    // The thread is joined before the check, so the reports have been made by then, and an empty
    // list proves that they wait for the main thread.
    std::jthread([&] {
        phone->connection->Connect(6);
        phone->connection->Disconnect();
        // The exception ends the work of that frame: the two reports before it are heard in the
        // first step, and the one after it comes with the second instead of being lost.
        Platform::MainThreadDispatcher::Dispatch([] { throw Exception("broken"); });
        phone->connection->Connect(0);
    }).join();
    EXPECT_TRUE(heard.empty());
    Step();
    EXPECT_THAT(heard, ElementsAre(Status::WiFi, Status::Offline));
    EXPECT_EQ(TakeErrors().size(), 1u);
    Step();
    EXPECT_EQ(Platform::Networking::connectionStatus(), Status::WWAN);
}

TEST_F(PlatformTest, OnePauseCatcherServesAllHandlers) {
    std::vector<bool> heard;
    CompositeDisposable subscriptions;
    for (int i = 0; i < 2; ++i) {
        Platform::Events::onApplicationSuspend().Subscribe(subscriptions,
                                                           [&](bool paused) { heard.push_back(paused); });
    }
    for (const bool paused : {true, false}) {
        Application::InjectPause(paused);
        Step();
    }
    // Each of the two changes is heard twice, once by each handler, from a single catcher in the
    // scene.
    EXPECT_THAT(heard, ElementsAre(true, true, false, false));
    EXPECT_EQ(Scenes::FindAll<Platform::PauseCatcher>().size(), 1u);
}

struct SuspensionLog final : IEventSubscriber<OnSuspendingEvent> {
    void Handle(OnSuspendingEvent event) override { heard.push_back(event.Suspending); }
    std::vector<bool> heard;
};

TEST_F(PlatformTest, TheEventBusHearsOfSuspensionThroughThePauseCatcher) {
    // Must be set before listening starts, since the listener has no other link to the platform's
    // pause events.
    EngineEventsListener::SetApplicationSuspendSource(&Platform::Events::onApplicationSuspend);
    SuspensionLog log;
    const auto bus = Make<EventAggregator>();
    // The bus gets a plain pointer, so the log must stay alive while events can still arrive.
    bus->Subscribe<OnSuspendingEvent>(&log);
    EngineEventsListener::StartListeningEngineEvents(bus);
    Step();
    for (const bool paused : {true, false}) {
        Application::InjectPause(paused);
        Step();
    }
    EXPECT_THAT(log.heard, ElementsAre(true, false));
    const std::vector<Platform::PauseCatcher*> catchers = Scenes::FindAll<Platform::PauseCatcher>();
    ASSERT_EQ(catchers.size(), 1u);
    EXPECT_EQ(catchers[0]->sceneNode().name(), "_Vex.Platform.PauseCatcherObject");
    // The source is static and would last beyond this test, so it is cleared before the engine
    // stops.
    EngineEventsListener::SetApplicationSuspendSource({});
    Stop();
}

TEST_F(PlatformTest, HapticsUseWhatTheVibratorKnows) {
    using enum Haptics::Kind;
    EXPECT_FALSE(Haptics::CanVibrate());
    // Without a vibrator the call does nothing and must not throw.
    Haptics::Generate(HeavyImpact);

    const auto phone = Make<Phone>();
    Sdk().vibrator = phone;
    Haptics::SetOverrideFor(HeavyImpact, {5}, {9});
    // Durations and amplitudes belong together in pairs, so lists of different length are
    // rejected. The override set before stays in force, as the next call plays 5 at 9.
    EXPECT_THROW(Haptics::SetOverrideFor(HeavyImpact, {1, 2}, {3}), ArgumentException);
    Haptics::Generate(HeavyImpact);
    Haptics::RemoveOverrideFor(HeavyImpact);
    // With the override gone, the built-in pulse returns, recorded as "80 at 255".
    Haptics::Generate(HeavyImpact);
    phone->level = 25;
    Haptics::Generate(Selection);
    Haptics::Generate(SuccessNotification);
    EXPECT_THAT(phone->vibrations, ElementsAre("[5] at [9]", "80 at 255", "20", "[0, 20, 20, 80]"));
}

TEST_F(PlatformTest, TheBuildTagIsTrimmed) {
    EXPECT_EQ(BuildInfo::buildTag(), "NOT_TAGGED");
    WriteAsset("build_tag.txt", "v7\n");
    // The tag was already read once as missing; the new file counts after this restart, and its
    // line break is not part of the tag.
    Start();
    EXPECT_EQ(BuildInfo::buildTag(), "v7");
}

}  // namespace
}  // namespace Tav
