/*
 * Registers the types of the SDK, the platform bridges, localization and sound through their own
 * functions, and IGameTexture directly, with its texture and uv members, so that reflection can
 * find them by name.
 */
#include "services/services_types.h"

#include "engine/graphics/texture.h"
#include "foundation/bridges/platform_bridges.h"
#include "runtime/reflection/type_registry.h"
#include "sdk/sdk.h"
#include "services/localization/localization.h"
#include "services/resources/game_texture.h"
#include "services/sound/internals/sound_configuration.h"

namespace Tav {

void RegisterServicesTypes(TypeRegistry& types) {
    RegisterSdkTypes(types);
    RegisterPlatformBridgeTypes(types);
    RegisterLocalizationTypes(types);
    RegisterSoundTypes(types);
    types.Class<IGameTexture>("IGameTexture")
        .Member<&IGameTexture::texture>("texture")
        .Member<&IGameTexture::uv>("uv");
}

}  // namespace Tav
