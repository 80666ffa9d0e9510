/*
 * Hands one type registry to each engine part in turn, and makes the graphics modules before the
 * canvas, animation and audio ones, which fixes the order in which they run within a phase and,
 * reversed, shut down.
 */
#include "engine/engine_setup.h"

#include "engine/animation/animated_component.h"
#include "engine/audio/audio_system.h"
#include "engine/canvas/canvas_system.h"
#include "engine/engine.h"
#include "engine/flow/graph_owner.h"
#include "engine/graphics/graphics_types.h"
#include "engine/scene/scene_types.h"

namespace Tav {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterSceneTypes(types);
    RegisterGraphicsTypes(types);
    RegisterCanvasTypes(types);
    RegisterAnimationTypes(types);
    RegisterAudioTypes(types);
    RegisterFlowTypes(types);
}

void InstallEngineModules(Engine& engine) {
    InstallGraphicsModules(engine);
    engine.Module<CanvasSystem>();
    engine.Module<AnimationSystem>();
    engine.Module<AudioSystem>();
}

}  // namespace Tav
