// What the member lists of the match state are written with.
#pragma once

#include <string>

#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

/// The prefix tells the match's `PlayerState` from that of the saved game.
inline std::string StateTypeName(const char* name) {
    return std::string("Tav.Kel.Game.Simulation.") + name;
}

/// Starts the member list of a state class.
template <class T, class... Bases>
ClassBuilder<T> StateClass(TypeRegistry& types, const char* name) {
    return types.Class<T, Bases...>(StateTypeName(name));
}

}  // namespace Tav::Kel
