// Lets the bright parts of the picture bleed into their surroundings.
#pragma once

#include "rendering/post_processing/effects/separable_blur.h"
#include "rendering/post_processing/post_process_configuration.h"

namespace Tav {

class BloomPostEffectSettings : public PostEffectSettings {
public:
    BlurQuality blurQuality = BlurQuality::Medium;
    /// Shrinks the picture by its brightest pixels, at the cost of one more pass.
    bool preserveSmallAreas = false;
    /// Only what has alpha blooms.
    bool masked = false;
    float blackThreshold = 0;
    float intensity = 1;
    float blurSpread = 1;
    /// The weights of grey, then how much colour is kept.
    Vector4 saturation{0.299f, 0.587f, 0.114f, 1};

    PostEffectType GetPostEffectType() const override;
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

class BloomPostEffect : public PostEffect {
public:
    void Init(PostEffectSettings& settings, Camera& managerCamera, RenderTextureManager& textures) override;
    void Destroy() override;
    void Hide() override;
    int GetPassCount() const override { return passCount_; }
    PipelineResetStatus Tick(PostEffectSettings& settings) override;
    void DoPass(PostEffectSettings& settings, const PostEffectSources& sources, int passIndex) override;
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;

    const Ptr<RenderTextureWrapper>& halfSizeTexture() const { return half_; }
    /// Holds the result.
    const Ptr<RenderTextureWrapper>& quarterSizeTexture1() const { return quarter1_; }
    const Ptr<RenderTextureWrapper>& quarterSizeTexture2() const { return quarter2_; }

    /// -1 before the first blurring pass.
    int BlurIteration(int passIndex) const {
        return passIndex < firstBlurPass() ? -1 : (passIndex - firstBlurPass()) / 2;
    }
    const SeparableBlur& blur() const { return blur_; }

private:
    PropertyId keyword() const override { return "BLOOM_ENABLED"; }
    int firstBlurPass() const { return preservesSmallAreas_ ? 3 : 2; }
    void SetMasked(bool masked);

    int passCount_ = -1;
    BlurQuality quality_{};
    bool preservesSmallAreas_ = false;
    bool isMasked_ = false;
    SeparableBlur blur_;
    Ptr<Material> brightnessMaterial_;
    Ptr<RenderTextureWrapper> half_;
    Ptr<RenderTextureWrapper> quarter1_;
    Ptr<RenderTextureWrapper> quarter2_;
};

class BloomWithLensGlarePostEffectSettings : public BloomPostEffectSettings {
public:
    Ptr<Texture> dirtyTexture;
    float dirtyIntensity = 0;

    PostEffectType GetPostEffectType() const override;
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

/// Bloom that lights up the dirt on a lens.
class BloomWithLensGlarePostEffect : public BloomPostEffect {
public:
    void Init(PostEffectSettings& settings, Camera& managerCamera, RenderTextureManager& textures) override;
    void Destroy() override;
    PipelineResetStatus Tick(PostEffectSettings& settings) override;
    void DoPass(PostEffectSettings& settings, const PostEffectSources& sources, int passIndex) override;

private:
    SeparableBlur glare_;
    bool isGlareActive_ = false;
};

void RegisterBloom(TypeRegistry& types);

}  // namespace Tav
