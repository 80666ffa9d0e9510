// What a match server would supply, supplied on the device: the results, and a state that is always fresh.
#pragma once

#include <vector>

#include "runtime/reactive/subject.h"
#include "simulation/world/game_result.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav {
class ITimeContext;
}

namespace Tav::Kel {

class IClock;

class IGameResultForPlayerProvider : public virtual Object {
public:
    /// One result for each participant. Nothing is replayed to a late subscriber.
    virtual Observable<Ptr<GameResultForPlayer>> gameplayResults() const = 0;
    /// Delivers whatever is known but still pending.
    virtual void ForceKnownResults() = 0;
};

/// Reports each participant once, within the first published world that has its standing, in the order of
/// their indices. Rating and rewards are placeholders, which the rules replace.
class FakeGameResultForPlayerProvider final : public WithCompositeDisposable,
                                              public IGameResultForPlayerProvider {
public:
    static constexpr float RESULTS_EMULATION_TIME =
        0.1f;  ///< Seconds; the match's exit delay derives from it.

    FakeGameResultForPlayerProvider(const Observable<Ptr<const World>>& world, Ptr<const ITimeContext> time);

    Observable<Ptr<GameResultForPlayer>> gameplayResults() const override { return gameplayResults_; }
    void ForceKnownResults() override {}

private:
    void EmulateWaitingServerGameResults(const World& world);

    Ptr<const ITimeContext> time_;
    std::vector<bool> isReported_;  ///< By participant.
    Subject<Ptr<GameResultForPlayer>> gameplayResults_;
};

class WorldStateSyncronizer_Offline : public virtual Object {
public:
    explicit WorldStateSyncronizer_Offline(Ptr<const IClock> clock) : clock_(std::move(clock)) {}

    /// Once per frame, before its steps. An offline race starts when its world is created.
    void FillState(WorldState& worldState) const;

private:
    Ptr<const IClock> clock_;
};

}  // namespace Tav::Kel
