// How the running match reaches those who watch it. Both properties hold the same facade from the first step
// to the last and publish it again after every step, so a distinct test belongs on what is read from it.
#pragma once

#include <cstdint>

#include "runtime/reactive/reactive_property.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav::Kel {

using WorldProperty = ReadOnlyReactiveProperty<Ptr<World>>;
using ReadOnlyWorldProperty = ReadOnlyReactiveProperty<Ptr<IReadOnlyWorld>>;

/// A unit's facade keeps its address for as long as its world lives.
namespace ReactiveWorldEx {

Observable<IReadOnlyPlayer*> GetReactivePlayer(const Observable<Ptr<IReadOnlyWorld>>& world, int playerIndex);
Observable<IReadOnlyPlayer*> GetReactiveSelf(const Observable<Ptr<IReadOnlyWorld>>& world);
/// Milliseconds from the start of the race to `rawTime`.
int32_t PlayTime(const WorldState& worldState, int32_t rawTime);

}  // namespace ReactiveWorldEx

}  // namespace Tav::Kel
