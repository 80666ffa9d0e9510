/*
 * Renders the distorting layers with a helper camera into a texture, by which the compose shader
 * then shifts the picture. `Tick` keeps the texture and the way of clearing it in step with the
 * settings, and `DoPass` lines the helper up with the main camera and draws. When the scene's
 * depth counts, the helper borrows that depth buffer; this decides the texture's size, who clears
 * it and what the target is made of.
 */
#include "rendering/post_processing/effects/distortion.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"
#include "rendering/helper_nodes.h"
#include "rendering/post_processing/effects/separable_blur.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

using Distortion = DistortionPostEffectSettings;

PostEffectType DistortionPostEffectSettings::GetPostEffectType() const {
    return PostEffectType::Of<DistortionPostEffect>();
}

void DistortionPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                         float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    Blender blender(*this, fromSett, toSett, lerpTime);
    // The strength can be mixed, but a mask or a switch has to come whole from one side.
    blender.Lerp(&Distortion::distortionFactor)
        .Either(&Distortion::distortLayerMask, &Distortion::accountSceneDepth);
    // Larger values mean smaller textures, so the coarser side wins: Full (0) with Quarter (2)
    // gives Quarter.
    resolution = std::max(blender.from.resolution, blender.to.resolution);
}

void DistortionPostEffect::Init(PostEffectSettings& settings, Camera& managerCamera, RenderTextureManager&) {
    managerCamera_ = &managerCamera;
    camera_ = &CreateHelperCamera("DistortionCamera", managerCamera);
    camera_->cullingMask = settings.As<Distortion>().distortLayerMask;
    camera_->backgroundColor = CLEAR_COLOR;
    // Makes the texture and sets the clearing before the first pass. It needs the camera created
    // above.
    Tick(settings);
}

void DistortionPostEffect::Destroy() {
    DestroyHelper(camera_);
    RenderTextureManager::DestroyRenderTexture(texture_);
    clearMaterial_ = nullptr;
}

PostEffect::PipelineResetStatus DistortionPostEffect::Tick(PostEffectSettings& settings) {
    const auto& own = settings.As<Distortion>();
    // The enum value is a shift: Quarter (2) gives 1 << 2 = 4, a fourth of the size. With scene
    // depth the divisor is 1, because colour and the borrowed depth buffer must match in size.
    const RenderTextureDescriptor size =
        ScreenFraction(own.accountSceneDepth ? 1 : 1 << static_cast<int>(own.resolution));
    if (!texture_ || texture_->descriptor() != size) {
        RenderTextureManager::DestroyRenderTexture(texture_);
        texture_ = RenderTextureManager::CreateRenderTexture("DistortionTexture", size);
    }
    // A clear by the camera would also wipe the borrowed depth, so it clears nothing then and a
    // blit resets the colour instead. `DoPass` tells the two modes apart by whether this material
    // exists.
    camera_->clearFlags = own.accountSceneDepth ? CameraClearFlags::Nothing : CameraClearFlags::SolidColor;
    if (!own.accountSceneDepth) {
        clearMaterial_ = nullptr;
    } else if (!clearMaterial_) {
        clearMaterial_ = Material::Create(CLEAR_SHADER);
        clearMaterial_->SetMainColor(CLEAR_COLOR);
    }
    // The texture was replaced here if needed, so the rest of the pipeline can stay.
    return PipelineResetStatus::DontReset;
}

void DistortionPostEffect::DoPass(PostEffectSettings&, const PostEffectSources& sources, int passIndex) {
    if (passIndex != 0) return;
    // Set anew on each pass, which also drops a depth buffer borrowed the last time.
    camera_->target = texture_;
    if (clearMaterial_) {
        Graphics::Blit(nullptr, texture_, clearMaterial_);
        // The scene's depth may be held apart or belong to the colour source.
        camera_->target.depth = (sources.depth ? *sources.depth : sources.color).DepthBuffer();
    }
    // Copied one by one, so that the helper's own mask, clearing and target survive.
    const Camera& view = *managerCamera_;
    camera_->nearClipPlane = view.nearClipPlane;
    camera_->farClipPlane = view.farClipPlane;
    camera_->fieldOfView = view.fieldOfView;
    camera_->orthographicSize = view.orthographicSize;
    camera_->orthographic = view.orthographic;
    camera_->transform().SetPositionAndRotation(view.transform().position(), view.transform().rotation());
    camera_->Render();
}

void DistortionPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    composeMaterial.SetFloat("_DistortionFactor", settings.As<Distortion>().distortionFactor);
    // `Tick` may have replaced the texture, so the material must be given the present one.
    composeMaterial.SetTexture("_DistortionTex", texture_);
}

void RegisterDistortion(TypeRegistry& types) {
    using Size = Distortion::DistortionResolution;
    types.Enum<Size>(
        "DistortionResolution",
        {{"Full", Size::Full}, {"Half", Size::Half}, {"Quarter", Size::Quarter}, {"Eighth", Size::Eighth}});
    types.Class<Distortion, PostEffectSettings>("DistortionPostEffectSettings")
        .Member<&Distortion::distortLayerMask>("distortLayerMask")
        .Member<&Distortion::resolution>("resolution")
        .Member<&Distortion::accountSceneDepth>("accountSceneDepth")
        .Member<&Distortion::distortionFactor>("distortionFactor");
}

}  // namespace Tav
