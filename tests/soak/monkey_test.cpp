// Random input ends in no crash, hang, logged error or fatal-error dialog, however far the player has come.
#include <gmock/gmock.h>

#include "content/combat/missions.h"
#include "content/combat/vehicles.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "runtime/base/random.h"
#include "soak/soak.h"
#include "support/app/career.h"

namespace Tav::Kel {
namespace {

constexpr int InputsPerStretch = 50;

class Monkey : public testing::TestWithParam<int> {
protected:
    /// Between stretches of input the player is sometimes away, for seconds or for days, or starts anew.
    void Rampage(Playtester& player) {
        Watchdog watchdog;
        for (int left = SizeOf("KEL_MONKEY_INPUTS", 40); left > 0; left -= InputsPerStretch) {
            player.Monkey(random.Next(INT32_MAX), std::min(left, InputsPerStretch));
            if (const int choice = random.Next(10); choice < 2) {
                player.Background(std::pow(10, 1 + 4.5 * random.NextDouble()));
            } else if (choice == 2) {
                player.Relaunch();
            }
            watchdog.Feed();
        }
    }

    /// Some way into every mode, rich or poor, and in any vehicle.
    void Advance(Career& career) {
        const double progress = random.NextDouble();
        for (const MissionRef* mission : PlayableMissions(career)) {
            if (mission->index <= progress * 70) career.BookWin(*mission);
        }
        const std::vector<const VehicleRef*> vehicles = career.rules().vehicles.GetAllForPlayers();
        const double vehicle = random.NextDouble() * progress * static_cast<double>(vehicles.size());
        career.Drive(ToText(vehicles[static_cast<size_t>(vehicle)]->id));
        for (const char* currency : {"sc", "hc"}) {
            career.rules().inventory.Give(currency, std::lround(std::pow(10, 6 * random.NextDouble())));
        }
        career.rules().serialization.SaveGameState(career.rules().gameState);
        career.player().Relaunch();
    }

    RandomGenerator random{GetParam()};
};

TEST_P(Monkey, BreaksNothing) {
    const int seed = GetParam();
    if (seed % 4 == 0) {
        const Testing::TemporaryFolder folder;
        RandomGenerator::Shared() = RandomGenerator(seed);
        Playtester newcomer({.dataFolder = folder / "data", .cacheFolder = folder / "cache"});
        newcomer.Tap("AcceptConsent");
        Rampage(newcomer);
        newcomer.Quit();
    } else {
        Career career(seed);
        // One in four has only the tutorial behind them, which random input rarely gets through.
        if (seed % 4 != 2) Advance(career);
        Rampage(career.player());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Range(0, SizeOf("KEL_MONKEY_SEEDS", 2)));

}  // namespace
}  // namespace Tav::Kel
