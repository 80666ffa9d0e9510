#include "engine/engine_setup.h"

#include "engine/engine.h"

namespace Tav {

void RegisterEngineTypes([[maybe_unused]] TypeRegistry& types) {}

void InstallEngineModules([[maybe_unused]] Engine& engine) {}

}  // namespace Tav
