#include "engine/engine_setup.h"

#include "engine/engine.h"
#include "engine/scene/scene_types.h"

namespace Tav {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterSceneTypes(types);
}

void InstallEngineModules([[maybe_unused]] Engine& engine) {}

}  // namespace Tav
