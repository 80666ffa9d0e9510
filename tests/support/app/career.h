// A player of the real game who skips its menus: missions and runs are started directly, and fought by the
// automatic player. Any logged error throws.
#pragma once

#include "meta_screens/starters/match_outcome.h"
#include "playtest/playtester.h"
#include "runtime/tasks/task.h"
#include "support/runtime/temporary_folder.h"

namespace Tav {
class IScope;
}

namespace Tav::Kel {

class PlayRules;
struct MissionRef;
struct RegionRef;

class Career {
public:
    /// A new player, past the tutorial. The seed decides all that the game draws by lot.
    explicit Career(int seed, DisplayMode display = DisplayMode::None) : Career(seed, {.display = display}) {}
    /// The folders are temporary ones, whatever `options` says.
    Career(int seed, EngineOptions options);
    ~Career();

    Playtester& player() { return player_; }
    IScope& meta();
    PlayRules& rules();
    int level();

    /// As if it had been played. Nothing is saved.
    void BookWin(const MissionRef& mission);
    /// Grants the experience that is missing.
    void ReachLevel(int level);
    /// Unlocks the vehicle by whatever means it takes, and selects it.
    void Drive(const std::string& vehicleId);

    /// Loads a mission by itself, with full health and no perks.
    void Begin(const MissionRef& mission);
    /// Each plays the mission that was begun, and says whether it was won.
    bool FightItOut();
    bool SitItOut();
    bool AwaitOutcome();

    /// Plays a region from its start until a stage is lost, and returns how many were won.
    int Run(const RegionRef& region);

private:
    Tav::Testing::TemporaryFolder folder_;
    Playtester player_;
    std::optional<Task<Result>> match_;
};

}  // namespace Tav::Kel
