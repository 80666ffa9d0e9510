/*
 * Draws how far each pixel has moved since the last capture into a velocity texture, which the
 * compose shader uses to blur. With depth at hand, a blit first fills in the movement caused by
 * the camera; objects with a capture helper are then drawn with their previous matrices. Helpers
 * enlist themselves in an engine module while enabled, and around the render the effect calls
 * `PreMotionRender` and `PostMotionRender` on them. The first call swaps in what the capture
 * needs, the second restores the object and remembers its state for next time. The two must stay
 * paired.
 */
#include "rendering/post_processing/effects/motion_blur.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"
#include "engine/system/engine_log.h"
#include "rendering/helper_nodes.h"
#include "rendering/post_processing/effects/separable_blur.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using MotionBlur = MotionBlurPostEffectSettings;
using CaptureHelper = MotionBlurPostEffectCaptureVelocityHelper;

constexpr std::string_view kHelperName = "MotionBlurPostEffectCaptureVelocityHelper";
constexpr Color kNoMotion{127 / 255.0f, 0.5f, 127 / 255.0f, 0.5f};

// Shared by the helpers and the effect. The pointers do not own: a helper enters when enabled and
// must leave when disabled, or the next pass would call a dead object.
struct BlurredObjects : EngineModule {
    std::vector<CaptureHelper*> helpers;
};

}  // namespace

PostEffectType MotionBlurPostEffectSettings::GetPostEffectType() const {
    return PostEffectType::Of<MotionBlurPostEffect>();
}

void MotionBlurPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                         float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    // Flags and the mask cannot be mixed, so they come from one side. The buffer size is not
    // touched here; a change to it costs a pipeline reset.
    Blender(*this, fromSett, toSett, lerpTime)
        .Lerp(&MotionBlur::blurScale)
        .Either(&MotionBlur::stretchBlurredGeometry, &MotionBlur::perspectiveCorrectVelocity,
                &MotionBlur::cullingMask);
}

void MotionBlurPostEffectCaptureVelocityHelper::OnEnable() {
    renderer_ = GetComponent<Renderer>();
    if (!renderer_) {
        EngineLog::Warning(
            fmt::format("{}: {} ignored for motion blur - does not have a renderer", kHelperName, name()));
        return SetEnabled(false);
    }
    MotionBlurPostEffect::RegisterObject(*this);
    // Forgets where the object stood before it was disabled, so the first capture does not show a
    // jump from there.
    previousLocalToWorld_.reset();
    const bool isSkinned = As<SkinnedMeshRenderer>(renderer_.get()) != nullptr;
    captureMaterial_ =
        CreateNamedMaterial(isSkinned ? MOTION_BLUR_DUMMY_SKINNED_SHADER : MOTION_BLUR_DUMMY_SHADER,
                            fmt::format("{} [Capture Velocity Field Material] {}", name(), kHelperName));
    // A rigid object needs only its matrices. `frozen_` stays null for it, and the capture methods
    // choose their path by that.
    if (!isSkinned) return;
    frozen_ =
        &CreateHelperRenderer(fmt::format("{} [frozen] {}", name(), kHelperName), *this, captureMaterial_);
    frozen_->sharedMesh->name = fmt::format("{} [frozen Mesh] {}", name(), kHelperName);
    // Shown only between the two capture calls; otherwise the object would appear twice in the
    // ordinary picture.
    frozen_->SetEnabled(false);
}

void MotionBlurPostEffectCaptureVelocityHelper::OnDisable() {
    DestroyHelper(frozen_);
    // With no vertices kept, the next enabling starts from its own first pose.
    previousVertices_.clear();
    captureMaterial_ = nullptr;
    MotionBlurPostEffect::DeregisterObject(*this);
}

void MotionBlurPostEffectCaptureVelocityHelper::PreMotionRender(const Matrix4x4& previousView,
                                                                const Matrix4x4& previousViewProjection) {
    if (!renderer_) return;
    // Before the first capture there is no earlier placement. The present one stands in, so only
    // camera movement counts.
    const Matrix4x4 previous = previousLocalToWorld_.value_or(transform().localToWorldMatrix());
    captureMaterial_->SetMatrix("_PREV_MV", previousView * previous);
    captureMaterial_->SetMatrix("_PREV_MVP", previousViewProjection * previous);
    // A rigid object is drawn by its own renderer, with the capture material in place of its
    // materials until `PostMotionRender` puts them back.
    if (!frozen_) {
        savedMaterials_ = renderer_->sharedMaterials();
        return renderer_->SetSharedMaterials({captureMaterial_});
    }
    // The baked copy takes over from the skinned renderer, but only if that one was visible, so a
    // hidden object stays hidden.
    wasRendererEnabled_ = renderer_->enabled();
    renderer_->SetEnabled(false);
    frozen_->SetEnabled(wasRendererEnabled_);
    FreezePose(*Cast<SkinnedMeshRenderer>(renderer_.get()));
}

// Bakes the present pose into the copy and stores the previous position of each vertex in its
// tangent, since bones move vertices in ways one matrix cannot express. A vertex now at (1, 0, 0)
// that was at (0.9, 0, 0) gets the tangent (0.9, 0, 0, 1); the final 1 makes it a point, so
// matrices also translate it.
void MotionBlurPostEffectCaptureVelocityHelper::FreezePose(const SkinnedMeshRenderer& skin) {
    frozen_->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    frozen_->transform().SetLocalScale(transform().localScale());
    skin.BakeMesh(*frozen_->sharedMesh);
    MeshData& pose = frozen_->sharedMesh->Edit();
    // The counts differ on the first capture or after a change of mesh. The old pose is then
    // useless, and using the present one means no movement within the mesh.
    if (previousVertices_.size() != pose.vertices.size()) previousVertices_ = pose.vertices;
    // Tangents left by the bake must go, or those appended would not line up with the vertices.
    pose.tangents.clear();
    for (const Vector3& vertex : previousVertices_) pose.tangents.emplace_back(vertex, 1);
}

void MotionBlurPostEffectCaptureVelocityHelper::PostMotionRender() {
    if (!renderer_) return;
    // Saved after the render, as the start of the next capture's movement. Saving it earlier would
    // make every object seem still.
    previousLocalToWorld_ = transform().localToWorldMatrix();
    if (!frozen_) return renderer_->SetSharedMaterials(std::exchange(savedMaterials_, {}));
    previousVertices_ = frozen_->sharedMesh->data().vertices;
    renderer_->SetEnabled(wasRendererEnabled_);
    frozen_->SetEnabled(false);
}

void MotionBlurPostEffect::RegisterObject(CaptureHelper& helper) {
    GetModule<BlurredObjects>().helpers.push_back(&helper);
}

void MotionBlurPostEffect::DeregisterObject(CaptureHelper& helper) {
    // Does nothing if the helper never registered, as when it had no renderer.
    std::erase(GetModule<BlurredObjects>().helpers, &helper);
}

void MotionBlurPostEffect::Init(PostEffectSettings& settings, Camera& managerCamera, RenderTextureManager&) {
    // Recorded before `Tick`, which compares against it. The call is made for its keywords, so its
    // result can be dropped.
    size_ = settings.As<MotionBlur>().velocityBufferSize;
    Tick(settings);
    RenderTextureDescriptor descriptor =
        ScreenFraction(size_ == MotionBlur::VelocityBufferSize::Half ? 2 : 4);
    // The texture needs depth of its own, so that nearer objects cover farther ones in the
    // velocity as well.
    descriptor.depthBits = 16;
    velocity_ = RenderTextureManager::CreateRenderTexture("MotionBlurPostEffect Velocity Field", descriptor);
    captureShader_ = Shader::Require(CAPTURE_VELOCITY_FIELD_SHADER);
    cameraVelocityMaterial_ =
        CreateNamedMaterial(CAMERA_VELOCITY_FIELD_SHADER, "MotionBlurPostEffect Camera Velocity Material");
    camera_ = &CreateHelperCamera("MotionBlurPostEffect Velocity Camera", managerCamera);
    managerCamera_ = &managerCamera;
}

void MotionBlurPostEffect::Destroy() {
    DestroyHelper(camera_);
    RenderTextureManager::DestroyRenderTexture(velocity_);
    cameraVelocityMaterial_ = nullptr;
}

void MotionBlurPostEffect::Show() {
    PostEffect::Show();
    // The view from before the effect was hidden may be far from the present one and would smear
    // the whole picture for a frame.
    previous_.reset();
}

PostEffect::PipelineResetStatus MotionBlurPostEffect::Tick(PostEffectSettings& settings) {
    const auto& own = settings.As<MotionBlur>();
    // Set globally, so the keywords reach the capture shaders without going through each material.
    Shader::globals().SetKeyword("MOTION_BLUR_STRETCH_GEOMETRY_ON", own.stretchBlurredGeometry);
    Shader::globals().SetKeyword("MOTION_BLUR_PERSPECTIVE_CORRECT_VELOCITY_ON",
                                 own.perspectiveCorrectVelocity);
    // The texture is made only in `Init`, so another size takes a rebuild.
    return ResetIf(own.velocityBufferSize != size_);
}

void MotionBlurPostEffect::DoPass(PostEffectSettings& settings, const PostEffectSources& sources,
                                  int passIndex) {
    if (passIndex != 0) return;
    const Matrix4x4 view = managerCamera_->worldToCameraMatrix();
    const View now{view, Graphics::GetGpuProjectionMatrix(managerCamera_->projectionMatrix(), true) * view};
    // Stores this view for the next pass and takes out the last one. With none stored, both are
    // the same and the camera counts as still.
    const View before = std::exchange(previous_, now).value_or(now);

    // Has to come first, as it would overwrite the target, mask and clearing set below.
    camera_->CopyFrom(*managerCamera_);
    camera_->target = velocity_;
    camera_->cullingMask = settings.As<MotionBlur>().cullingMask;
    // With depth, the blit below writes every pixel's colour, so the camera must clear depth
    // alone. Without it, the background starts as no motion.
    camera_->clearFlags = sources.depth ? CameraClearFlags::Depth : CameraClearFlags::SolidColor;
    camera_->backgroundColor = kNoMotion;
    if (sources.depth) {
        // Leads from present clip space back to the world and on to the previous clip space. For a
        // camera that has not moved this is the identity, so no pixel shifts.
        cameraVelocityMaterial_->SetMatrix("_ToPrevViewProjCombined",
                                           before.viewProjection * now.viewProjection.inverse());
        sources.depth->ApplyToMaterial(*cameraVelocityMaterial_, "_CameraDepthTexture",
                                       "_CameraDepthTexture_ST");
        Graphics::Blit(nullptr, velocity_, cameraVelocityMaterial_);
    }

    // A copy, so that a helper registering or leaving during the render cannot disturb the loops.
    const std::vector<CaptureHelper*> helpers = GetModule<BlurredObjects>().helpers;
    for (CaptureHelper* helper : helpers) helper->PreMotionRender(before.view, before.viewProjection);
    // Comes after the blit, so that moving objects write their own velocity over that of the
    // camera.
    camera_->RenderWithShader(captureShader_, "RenderType");
    for (CaptureHelper* helper : helpers) helper->PostMotionRender();
}

void MotionBlurPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    composeMaterial.SetFloat("_MotionBlurScale", settings.As<MotionBlur>().blurScale);
    composeMaterial.SetTexture("_MotionBlurVelocityTex", velocity_);
}

void RegisterMotionBlur(TypeRegistry& types) {
    using Size = MotionBlur::VelocityBufferSize;
    types.Enum<Size>("VelocityBufferSize", {{"Quarter", Size::Quarter}, {"Half", Size::Half}});
    types.Class<MotionBlur, PostEffectSettings>("MotionBlurPostEffectSettings")
        .Member<&MotionBlur::velocityBufferSize>("velocityBufferSize")
        .Member<&MotionBlur::blurScale>("blurScale")
        .Member<&MotionBlur::stretchBlurredGeometry>("stretchBlurredGeometry")
        .Member<&MotionBlur::perspectiveCorrectVelocity>("perspectiveCorrectVelocity")
        .Member<&MotionBlur::cullingMask>("cullingMask");
    // The helper's state is all made at run time, so it has no fields to register.
    types.Class<CaptureHelper, Component>("MotionBlurPostEffectCaptureVelocityHelper");
}

}  // namespace Tav
