#include "rendering/rendering_types.h"

#include "rendering/model_viewer/runtime_game_properties.h"

namespace Tav {

void RegisterRenderingTypes(TypeRegistry& types) {
    RegisterRuntimeGameProperties(types);
}

}  // namespace Tav
