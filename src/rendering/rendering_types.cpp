/*
 * Passes one registry through the registration function of each rendering module in turn, and
 * keeps no state of its own.
 */
#include "rendering/rendering_types.h"

#include "rendering/model_viewer/hsv.h"
#include "rendering/model_viewer/input_field_emoji_filter.h"
#include "rendering/model_viewer/model_renderer.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "rendering/post_processing/depth_dependent_objects_renderer.h"
#include "rendering/post_processing/effects/bloom.h"
#include "rendering/post_processing/effects/blur_effects.h"
#include "rendering/post_processing/effects/color_correction.h"
#include "rendering/post_processing/effects/compose_effects.h"
#include "rendering/post_processing/effects/distortion.h"
#include "rendering/post_processing/effects/motion_blur.h"
#include "rendering/post_processing/flares/flare_renderer.h"
#include "rendering/post_processing/flares/flare_setup.h"
#include "rendering/post_processing/post_process_configuration.h"
#include "rendering/post_processing/post_process_manager.h"
#include "rendering/scene_effects/edit_animations.h"
#include "rendering/scene_effects/generate_starfield.h"
#include "rendering/scene_effects/outline_glow.h"
#include "rendering/scene_effects/scene_behaviours.h"
#include "rendering/scene_effects/shader_settings.h"
#include "rendering/scene_effects/ui_effects.h"
#include "rendering/scene_effects/volumetric_glow.h"
#include "rendering/shadows/shadow_blob_manager.h"
#include "rendering/shadows/shadow_light.h"
#include "rendering/shadows/shadow_trackers.h"
#include "rendering/water/companions.h"
#include "rendering/water/pickable_mesh.h"
#include "rendering/water/reflection.h"
#include "rendering/water/simulator.h"
#include "rendering/water/surface.h"

namespace Tav {

// A new module needs both its include above and a call here; until then its types are unknown to
// the registry. The calls are explicit, so they run in the order written, and naming each function
// makes the linker pull its module in.
void RegisterRenderingTypes(TypeRegistry& types) {
    RegisterHSV(types);
    RegisterInputFieldEmojiFilter(types);
    RegisterModelRendererProperties(types);
    RegisterRuntimeGameProperties(types);
    RegisterDepthDependentObjectsRenderer(types);
    RegisterBloom(types);
    RegisterBlurEffects(types);
    RegisterColorCorrection(types);
    RegisterComposeEffects(types);
    RegisterDistortion(types);
    RegisterMotionBlur(types);
    RegisterFlareRenderer(types);
    RegisterFlareSetup(types);
    RegisterPostProcessConfiguration(types);
    RegisterPostProcessManager(types);
    // Adds a component without members, so XML can place it but has no fields of its own to set.
    RegisterEditAnimations(types);
    // Besides the component this registers its face size enum and the SkyElement class, which its
    // members use.
    RegisterGenerateStarfield(types);
    RegisterOutlineGlow(types);
    RegisterSceneBehaviours(types);
    RegisterShaderSettings(types);
    RegisterUIEffects(types);
    RegisterVolumetricGlow(types);
    RegisterShadowBlobManager(types);
    RegisterShadowLight(types);
    RegisterShadowTrackers(types);
    // Some water modules keep their function in the nested Water namespace. RegisterPickableMesh
    // below does not, although its header lies in the same folder, so the qualifier has to be
    // checked for each call.
    Water::RegisterCompanions(types);
    RegisterPickableMesh(types);
    Water::RegisterReflections(types);
    Water::RegisterSimulator(types);
    Water::RegisterSurface(types);
}

}  // namespace Tav
