/*
 * Checks how game time follows the device clock, the time zone and the saves. The time contexts
 * answer from a clock sample taken when a frame steps, so a changed device clock shows only after
 * Step. Play time grows by the stretches that end in a save, and the fixture collects the minutes
 * announced for the tests to compare.
 */
#include "engine/system/application.h"
#include "engine/system/device_clock.h"
#include "rules/rules/time_contexts.h"
#include "rules/rules/time_operations.h"
#include "services/wrappers/analytics_events.h"
#include "support/rules/rules_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

class SessionTimeTest : public RulesTest, public IEventSubscriber<TimeInGameChangedEvent> {
protected:
    SessionTimeTest() { aggregator->Subscribe<TimeInGameChangedEvent>(this); }

    void Handle(TimeInGameChangedEvent event) override { announcedMinutes.push_back(event.minutes); }

    std::vector<int64_t> announcedMinutes;
};

TEST_F(SessionTimeTest, TheClockIsSampledOnceAFrameInWholeMilliseconds) {
    // 19,999 ticks of 100 nanoseconds are 1.9999 milliseconds, which are cut to 1, not rounded to
    // 2.
    DateTime device = Now() + TimeSpan(19'999);
    DeviceClock::SetSource([&] { return device; });
    const ClientSideTimeContext shifted(DateTime(2000, 1, 1), Now());
    Step();
    EXPECT_EQ(timeContext->utcTime(), Now().AddMilliseconds(1));
    device = Now().AddHours(1);
    EXPECT_EQ(timeContext->localTime(), Now().AddMilliseconds(1));
    Step();
    EXPECT_EQ(timeContext->utcTime(), device);
    EXPECT_EQ(shifted.utcTime(), DateTime(2000, 1, 1, 1));
}

TEST_F(SessionTimeTest, UniversalTimeRunsOnThroughTheRepeatedHour) {
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    for (const int hour : {0, 1}) {
        // Summer time ends at 01:00 UTC that day, so 00:30 and 01:30 UTC both read 02:30 locally.
        SetClock(DateTime(2030, 10, 27, hour, 30, 0, DateTimeKind::Utc));
        EXPECT_EQ(timeContext->localTime(), DateTime(2030, 10, 27, 2, 30));
        EXPECT_EQ(timeContext->utcTime(), Now());
    }

    // Local time is already 00:30 on the 28th, so a UTC value still on the 27th is not today.
    SetClock(DateTime(2030, 10, 27, 23, 30, 0, DateTimeKind::Utc));
    EXPECT_FALSE(TimeOperations::IsToday(Now())) << "Today is the local date";
    EXPECT_TRUE(TimeOperations::IsToday(Now().AddHours(1)));
}

TEST_F(SessionTimeTest, PlayTimeCountsFromSaveToSaveWithinASession) {
    Pass(TimeSpan::FromSeconds(90));
    rules->serialization.SaveGameState(rules->gameState);
    Pass(TimeSpan::FromSeconds(30));
    rules->serialization.SaveGameState(rules->gameState);
    // These five hours end in a reload, not a save, and add nothing to 90 + 30.
    Pass(TimeSpan::FromHours(5));
    Reload();
    EXPECT_EQ(rules->analyticsRules.GetTotalTimeInGame(), 120);

    Pass(TimeSpan::FromSeconds(119));
    Advance(59);
    EXPECT_THAT(announcedMinutes, testing::IsEmpty());
    // The 120 saved seconds and the 119 passed since make 239, which is 3 whole minutes.
    Advance(70);
    EXPECT_THAT(announcedMinutes, ElementsAre(3));
}

TEST_F(SessionTimeTest, PausesAreLoggedAndDisposalEndsEverySubscription) {
    for (const bool paused : {true, false}) {
        Application::InjectPause(paused);
        Step();
    }
    rules->Dispose();
    Advance(61);
    Application::InjectPause(true);
    Step();
    EXPECT_THAT(analytics->events, ElementsAre("stop", "start"));
    EXPECT_THAT(announcedMinutes, testing::IsEmpty());
    EXPECT_FALSE(server->messages.HasObservers());
}

}  // namespace
}  // namespace Tav::Kel
