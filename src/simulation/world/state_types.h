// The member lists of the match state, for the JSON and binary forms.
#pragma once

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

/// Units, pets, supplies, commands, events, the world state and the vehicle data.
void RegisterWorldTypes(TypeRegistry& types);

/// The effect states and their enumerations.
void RegisterEffectTypes(TypeRegistry& types);

}  // namespace Tav::Kel
