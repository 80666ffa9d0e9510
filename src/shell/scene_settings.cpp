/*
 * Derives the shadow direction from the level's chosen light, and registers both settings
 * components so that their fields can be reached by name.
 */
#include "shell/scene_settings.h"

#include "engine/graphics/shader.h"
#include "engine/scene/transform.h"
#include "rendering/post_processing/post_process_configuration.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

// Read from the transform at each call, so a light that turns is followed.
Vector3 SceneShadowSettings::shadowLightDirection() const {
    return ShadowSourceLight ? ShadowSourceLight->forward() : Vector3();
}

void RegisterSceneSettings(TypeRegistry& types) {
    types.Class<SceneShadowSettings, Component>("SceneShadowSettings")
        .Member<&SceneShadowSettings::ShadowSourceLight>("ShadowSourceLight")
        .Member<&SceneShadowSettings::ShadowColor>("ShadowColor")
        .Member<&SceneShadowSettings::ShadowStrength>("ShadowStrength")
        .Member<&SceneShadowSettings::ShadowDepthBias>("ShadowDepthBias")
        .Member<&SceneShadowSettings::GizmoScale>("GizmoScale");
    // The registered names lack the members' trailing underscore: `composer_` is known as
    // "composer".
    types.Class<ScenePostProcessSettings, Component>("ScenePostProcessSettings")
        .Member<&ScenePostProcessSettings::composer_>("composer")
        .Member<&ScenePostProcessSettings::configuration_>("configuration");
}

}  // namespace Tav::Kel
