// The world is published after every step, changed or not. These turn it into streams of what has changed.
#pragma once

#include "match/runtime/world_property.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

using ReactiveWorldEx::GetReactiveSelf;

using UnitStream = Observable<IReadOnlyPlayer*>;

/// `reading` is a member of the unit's state, or a function of the unit.
template <class Reading>
auto Watch(const UnitStream& unit, Reading reading) {
    const auto read = [reading](IReadOnlyPlayer* player) {
        if constexpr (std::is_member_object_pointer_v<Reading>) {
            return player->state().*reading;
        } else {
            return std::invoke(reading, *player);
        }
    };
    return unit.Select(read).DistinctUntilChanged();
}

}  // namespace Tav::Kel
