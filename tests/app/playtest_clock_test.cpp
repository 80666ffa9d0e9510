#include "engine/system/device_clock.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

using PlaytestClockTest = Testing::GameTest;

// The saved game holds times of the virtual clock, and a clock that went back would find them in the future.
TEST_F(PlaytestClockTest, GoesOnFromWhereItWasAfterARelaunchAndInTheNextRunOnTheSameData) {
    Launch();
    player->Background(30000);
    const DateTime away = DeviceClock::UtcNow();
    ASSERT_GT(away, DateTime::UtcNow() + TimeSpan::FromHours(8));

    const auto expectShortlyAfter = [](DateTime earlier) {
        const DateTime now = DeviceClock::UtcNow();
        EXPECT_GE(now.Ticks(), earlier.Ticks());
        EXPECT_LT(now.Ticks(), (earlier + TimeSpan::FromSeconds(1)).Ticks());
    };
    player->Relaunch();
    player->Step();
    expectShortlyAfter(away);

    const DateTime relaunched = DeviceClock::UtcNow();
    player->Quit();
    Launch();
    player->Step();
    expectShortlyAfter(relaunched);
}

}  // namespace
}  // namespace Tav::Kel
