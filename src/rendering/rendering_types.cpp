#include "rendering/rendering_types.h"

#include "rendering/model_viewer/hsv.h"
#include "rendering/model_viewer/input_field_emoji_filter.h"
#include "rendering/model_viewer/model_renderer.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "rendering/post_processing/depth_dependent_objects_renderer.h"
#include "rendering/post_processing/post_process_configuration.h"
#include "rendering/post_processing/post_process_manager.h"
#include "rendering/scene_effects/shader_settings.h"
#include "rendering/shadows/shadow_light.h"
#include "rendering/shadows/shadow_trackers.h"

namespace Tav {

void RegisterRenderingTypes(TypeRegistry& types) {
    RegisterHSV(types);
    RegisterInputFieldEmojiFilter(types);
    RegisterModelRendererProperties(types);
    RegisterRuntimeGameProperties(types);
    RegisterDepthDependentObjectsRenderer(types);
    RegisterPostProcessConfiguration(types);
    RegisterPostProcessManager(types);
    RegisterShaderSettings(types);
    RegisterShadowLight(types);
    RegisterShadowTrackers(types);
}

}  // namespace Tav
