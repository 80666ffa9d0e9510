// Makes the mission nodes, the unit assets and all that a script may call by name known to reflection.
#pragma once

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

/// Scripts also need `RegisterSimulationTypes`, for the states of units, and `RegisterAIBotPresetHolders`.
void RegisterMatchTypes(TypeRegistry& types);

}  // namespace Tav::Kel
