// The state of the running match, and the one facade through which everybody watches it.
#pragma once

#include "match/runtime/world_property.h"
#include "simulation/world/world_simulation.h"

namespace Tav::Kel {

class WorldStateHolder final : public WithCompositeDisposable {
public:
    WorldStateHolder(Ptr<WorldState> initialWorldState, Ptr<RaceStandings> raceStandings,
                     const WorldFactory& worldFactory);

    const Ptr<WorldState>& PullCurrentWorldState() const { return currentWorldState_; }
    const Ptr<RaceStandings>& PullCurrentRaceStandings() const { return raceStandings_; }
    /// Points the facade at them and publishes it again.
    void PushUpdatedWorldState(Ptr<WorldState> worldState, Ptr<RaceStandings> raceStandings);

    Observable<Ptr<World>> world() const { return world_; }
    const Ptr<World>& Hack_GetWorldInstance() const { return world_.Value(); }

private:
    Ptr<WorldState> currentWorldState_;
    Ptr<RaceStandings> raceStandings_;
    ReactiveProperty<Ptr<World>> world_;
};

}  // namespace Tav::Kel
