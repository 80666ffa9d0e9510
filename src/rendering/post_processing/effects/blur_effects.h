// The effects that compose a blurred, smaller copy of the picture: all of it, or what is out of focus.
#pragma once

#include "rendering/post_processing/effects/separable_blur.h"
#include "rendering/post_processing/post_process_configuration.h"

namespace Tav {

class BlurPostEffectSettings : public PostEffectSettings {
public:
    enum class BlurSize { Quarter = 0, Half = 1 };

    BlurSize blurSize = BlurSize::Quarter;
    BlurQuality blurQuality = BlurQuality::Low;
    float blurSpread = 1;

    PostEffectType GetPostEffectType() const override;
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

class BlurPostEffect : public PostEffect {
public:
    void Init(PostEffectSettings& settings, Camera& managerCamera, RenderTextureManager& textures) override;
    void Destroy() override { blur_.material = nullptr; }
    int GetPassCount() const override { return passCount_; }
    PipelineResetStatus Tick(PostEffectSettings& settings) override;
    void DoPass(PostEffectSettings& settings, const PostEffectSources& sources, int passIndex) override;
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;

    const Ptr<RenderTextureWrapper>& horizontalBlurTexture() const { return horizontal_; }
    const Ptr<RenderTextureWrapper>& verticalBlurTexture() const { return vertical_; }

private:
    PropertyId keyword() const override { return "BLUR_ENABLED"; }

    int passCount_ = -1;
    BlurPostEffectSettings::BlurSize size_{};
    BlurQuality quality_{};
    SeparableBlur blur_;
    Ptr<RenderTextureWrapper> intermediate_;  ///< Only at quarter size.
    Ptr<RenderTextureWrapper> horizontal_;
    Ptr<RenderTextureWrapper> vertical_;
};

/// Distances are from the camera. The effect keeps them in order: 0, near, focus, far.
class DepthOfFieldPostEffectSettings : public PostEffectSettings {
public:
    bool visualize = false;  ///< Shows how far out of focus each pixel is.
    BlurQuality blurQuality = BlurQuality::Medium;
    float blurSpread = 1;
    float focusDistance = 70;
    float nearPlane = 10;
    float farPlane = 150;

    PostEffectType GetPostEffectType() const override;
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

/// Blurs nothing unless depth is captured, and is never shown on a device without depth textures.
class DepthOfFieldPostEffect : public PostEffect {
public:
    DepthOfFieldPostEffect();

    void Init(PostEffectSettings& settings, Camera& managerCamera, RenderTextureManager& textures) override;
    void Destroy() override;
    void Show() override;
    int GetPassCount() const override { return isForceDisabled_ ? 0 : passCount_; }
    PipelineResetStatus Tick(PostEffectSettings& settings) override;
    void DoPass(PostEffectSettings& settings, const PostEffectSources& sources, int passIndex) override;
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;

private:
    PropertyId keyword() const override {
        return visualize_ ? "DEPTH_OF_FIELD_DEBUG_ENABLED" : "DEPTH_OF_FIELD_ENABLED";
    }

    const bool isForceDisabled_;
    int passCount_ = -1;
    BlurQuality quality_{};
    bool visualize_ = false;
    SeparableBlur blur_;
    Ptr<Material> copyMaterial_;
    Ptr<RenderTextureWrapper> half_;
    Ptr<RenderTextureWrapper> quarter1_;
    Ptr<RenderTextureWrapper> quarter2_;
};

void RegisterBlurEffects(TypeRegistry& types);

}  // namespace Tav
