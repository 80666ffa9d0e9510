// Makes everything of the simulation that is stored, sent or authored known to reflection.
#pragma once

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

/// The components of level scenes need the engine, and are in `RegisterSimulationSceneTypes`.
void RegisterSimulationTypes(TypeRegistry& types);

}  // namespace Tav::Kel
