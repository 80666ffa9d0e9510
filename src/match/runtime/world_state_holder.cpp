/*
 * Keeps the current state and standings together with one world facade built over them. A push
 * swaps both, resets the facade onto them and then publishes it, so that subscribers read the new
 * step.
 */
#include "match/runtime/world_state_holder.h"

#include "runtime/base/arithmetic.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

WorldStateHolder::WorldStateHolder(Ptr<WorldState> initialWorldState, Ptr<RaceStandings> raceStandings,
                                   const WorldFactory& worldFactory)
    : currentWorldState_(std::move(initialWorldState)),
      raceStandings_(std::move(raceStandings)),
      world_(worldFactory(currentWorldState_, raceStandings_)) {
    AddTo(world_, *this);
}

void WorldStateHolder::PushUpdatedWorldState(Ptr<WorldState> worldState, Ptr<RaceStandings> raceStandings) {
    currentWorldState_ = std::move(worldState);
    raceStandings_ = std::move(raceStandings);
    world_.Value()->Reset(currentWorldState_, raceStandings_);
    // The pointer is the same as before, so a plain set could pass for no change; the forced one
    // reaches subscribers after each push.
    world_.SetValueAndForceNotify(world_.Value());
}

namespace ReactiveWorldEx {

Observable<IReadOnlyPlayer*> GetReactivePlayer(const Observable<Ptr<IReadOnlyWorld>>& world,
                                               int playerIndex) {
    return world.Select(
        [playerIndex](const Ptr<IReadOnlyWorld>& current) { return &current->GetPlayer(playerIndex); });
}

Observable<IReadOnlyPlayer*> GetReactiveSelf(const Observable<Ptr<IReadOnlyWorld>>& world) {
    return world.Select([](const Ptr<IReadOnlyWorld>& current) { return &current->self(); });
}

int32_t PlayTime(const WorldState& worldState, int32_t rawTime) {
    // Wrapping subtraction: a start at 1000 and a raw time of 4500 give 3500.
    return WrapSub(rawTime, worldState.raceStartTimeMS);
}

}  // namespace ReactiveWorldEx

}  // namespace Tav::Kel
