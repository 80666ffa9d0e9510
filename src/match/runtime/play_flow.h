// What happens around the simulation of one match: playing it to its end, pausing it, and showing its
// failure. Each operation takes what it needs from the match scope.
#pragma once

#include "match/runtime/gameplay.h"

namespace Tav {
class IScope;
}

namespace Tav::Kel {

class AIBotPresetHolder;
class IClockControl;

struct LockGamePlayPause {
    bool isPaused = false;  ///< The pause menu is open.
};

/// Keeps the clock stopped for as long as any of its stops is in force, and then gives it its old speed back.
class MatchClockStops final : public virtual Object {
public:
    explicit MatchClockStops(Ptr<IClockControl> clock) : clock_(std::move(clock)) {}

    /// In force from `delay` seconds of game time from now until it is disposed.
    [[nodiscard]] Disposable StopAfter(float delay);

private:
    Disposable StopNow();

    Ptr<IClockControl> clock_;
    int stopCount_ = 0;
    float runningTimeScale_ = 1;
};

namespace PlayFlow {

/// The loop, the HUD and the script run for as long as this does.
Task<GameplayResult> Play(IScope& scope);
void Exit(IScope& scope);
void DisplayFatalError(IScope& scope, Ptr<const Exception> error);

Disposable StopClock(IScope& scope, float delay);
Task<> ShowPauseMenu(IScope& scope, bool isReplay, CancellationToken token);
Task<bool> OfferRevive(IScope& scope, CancellationToken token);

/// The behaviour of scripted units that name none of their own; null if the mission has none.
const AIBotPresetHolder* LoadDefaultBotPreset(const SimulationParameters& parameters);

}  // namespace PlayFlow

}  // namespace Tav::Kel
