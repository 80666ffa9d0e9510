// Makes the components of level scenes known to the scene loader.
#pragma once

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

void RegisterSimulationSceneTypes(TypeRegistry& types);

}  // namespace Tav::Kel
