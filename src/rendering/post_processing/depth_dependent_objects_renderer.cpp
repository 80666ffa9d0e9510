/*
 * Draws the chosen layers with a second camera, just before the post-processing program runs.
 * Enabling creates that camera, checks that the manager has a depth texture and subscribes to its
 * event. On each event the scene's depth is copied to a texture that shaders can read, and the
 * helper camera then draws over the scene. Disabling undoes all this, apart from the copy
 * material, which is kept for the next time.
 */
#include "rendering/post_processing/depth_dependent_objects_renderer.h"

#include "engine/graphics/graphics_system.h"
#include "engine/system/engine_log.h"
#include "rendering/helper_nodes.h"
#include "rendering/post_processing/post_process_manager.h"
#include "rendering/post_processing/render_texture_manager.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr std::string_view kDepthTexture = "_CameraDepthTexture";

// Goes by layer alone, so a renderer outside the camera's view counts too.
bool IsAnyRendererOn(LayerMask layers) {
    return std::ranges::any_of(GraphicsSystem::Get().renderers(), [&](const Renderer* renderer) {
        return layers.Contains(renderer->sceneNode().layer());
    });
}

}  // namespace

void DepthDependentObjectsRenderer::OnAwake() {
    targetCamera_ = GetComponent<Camera>();
    manager_ = GetComponent<PostProcessManager>();
}

void DepthDependentObjectsRenderer::OnEnable() {
    if (manager_) {
        // Attaching it is also what makes an enabled manager create its textures.
        wallCamera_ = &CreateHelperCamera("WallFXCamera", *this);
        wallCamera_->sceneNode().AddComponent<AttachCameraToPostProcess>();
    }
    // Tested after the camera is attached, since attaching it is what can bring the depth texture
    // into being.
    if (!manager_ || !manager_->TargetDepthTexture()) {
        EngineLog::Warning("DepthDependentObjectsRenderer: no depth texture - disabling");
        return SetEnabled(false);
    }
    subscription_ = manager_->onBeforePostProcessProgramExecuted.Subscribe(
        [this](PostProcessManager& manager) { Render(manager); });
    if (!copyMaterial_) copyMaterial_ = Material::Create("Hidden/BlitToDepth");
    MatchDepthCopy(*manager_->TargetDepthTexture());
}

void DepthDependentObjectsRenderer::OnDisable() {
    const Ptr<Texture>* published = Shader::globals().FindTexture(kDepthTexture);
    // Cleared only while it is still this object's copy, so that a texture published by someone
    // else stays.
    if (published && *published == depthCopy_) Shader::globals().SetTexture(kDepthTexture, nullptr);
    RenderTextureManager::DestroyRenderTexture(depthCopy_);
    DestroyHelper(wallCamera_);
    subscription_ = nullptr;
}

// Keeps the copy while its descriptor equals the source's. When the source changes, for example in
// size, a new texture is made, and it has to be published again because the global still refers to
// the old one.
void DepthDependentObjectsRenderer::MatchDepthCopy(const RenderTexture& depth) {
    if (depthCopy_ && depthCopy_->descriptor() == depth.descriptor()) return;
    RenderTextureManager::DestroyRenderTexture(depthCopy_);
    depthCopy_ = RenderTextureManager::CreateRenderTexture("Copy of PPM depth texture", depth.descriptor());
    Shader::globals().SetTexture(kDepthTexture, depthCopy_);
}

void DepthDependentObjectsRenderer::Render(PostProcessManager& manager) {
    const Ptr<RenderTexture>& depth = manager.TargetDepthTexture();
    if (!depth) return;
    MatchDepthCopy(*depth);
    // The copy is a full-screen pass, which most frames can do without.
    if (!IsAnyRendererOn(layerMask)) return;

    const Graphics::StateScope scope;
    // Shaders read the copy because the original is in use for depth testing during the same draw.
    Graphics::Blit(depth, depthCopy_, copyMaterial_);
    // Copied anew each time to follow the target camera. It has to come before the lines below,
    // which override some of the copied values.
    wallCamera_->CopyFrom(*targetCamera_);
    wallCamera_->cullingMask = layerMask;
    wallCamera_->depth = static_cast<float>(INT32_MAX);
    // Clearing would wipe the scene's colour and the depth that hides these objects.
    wallCamera_->clearFlags = CameraClearFlags::Nothing;
    wallCamera_->Render();
}

void RegisterDepthDependentObjectsRenderer(TypeRegistry& types) {
    types.Class<DepthDependentObjectsRenderer, Component>("DepthDependentObjectsRenderer")
        .Member<&DepthDependentObjectsRenderer::layerMask>("layerMask");
}

}  // namespace Tav
