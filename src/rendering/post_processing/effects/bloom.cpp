/*
 * Builds a blurred picture of the bright areas, which the compose material adds to the frame. The
 * first pass halves the picture, the last one before blurring filters it by brightness into a
 * quarter-size texture, and pairs of horizontal and vertical passes then bounce between two such
 * textures. Init fixes this layout, Tick asks for a reset when a setting it depends on changes,
 * and DoPass finds its work from the pass index. The lens glare variant swaps the material of the
 * final pass and keeps the rest.
 */
#include "rendering/post_processing/effects/bloom.h"

#include "rendering/helper_nodes.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

using Bloom = BloomPostEffectSettings;
using Glare = BloomWithLensGlarePostEffectSettings;

PostEffectType BloomPostEffectSettings::GetPostEffectType() const {
    return PostEffectType::Of<BloomPostEffect>();
}

// The blur quality is not blended here. The flags cannot be interpolated, so they are handled
// apart from the numbers.
void BloomPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                    float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    Blender(*this, fromSett, toSett, lerpTime)
        .Either(&Bloom::preserveSmallAreas, &Bloom::masked)
        .Lerp(&Bloom::blackThreshold, &Bloom::intensity, &Bloom::blurSpread, &Bloom::saturation);
}

void BloomPostEffect::Init(PostEffectSettings& settings, Camera&, RenderTextureManager& textures) {
    const auto& own = settings.As<Bloom>();
    quality_ = own.blurQuality;
    preservesSmallAreas_ = own.preserveSmallAreas;
    // Two passes for each step of quality. With a quality value of 2 that makes 2 + 4 = 6 passes,
    // or 7 when small areas are preserved.
    passCount_ = firstBlurPass() + 2 * static_cast<int>(quality_);

    half_ = DemandScreenFraction(textures, 2, 0, false);
    // The number after the divisor matches the pass that first writes the texture. The extra
    // shrinking pass writes quarter2_ in pass 1, which moves the brightness pass and quarter1_ to
    // pass 2.
    quarter1_ = DemandScreenFraction(textures, 4, preservesSmallAreas_ ? 2 : 1, false);
    quarter2_ = DemandScreenFraction(textures, 4, preservesSmallAreas_ ? 1 : 2, true);

    // The dynamic type, so a derived effect gets materials under its own name.
    const std::string type = ShortTypeName(typeid(*this));
    // Divided by 4 because the blur runs on quarter-size textures.
    blur_.sizeFactor = Vector2::one * (ScreenSizeFactor() / 4);
    blur_.material = CreateNamedMaterial(SeparableBlur::SEPARABLE_BLUR_SHADER, type + " Blur Material");
    brightnessMaterial_ =
        CreateNamedMaterial("Lumetra/Post Effect/Brightness", type + " Brightness Material");
    SetMasked(own.masked);
}

void BloomPostEffect::Destroy() {
    blur_.material = nullptr;
    brightnessMaterial_ = nullptr;
}

void BloomPostEffect::Hide() {
    PostEffect::Hide();
    // The keyword is global and would otherwise outlast the effect. This also clears isMasked_, so
    // a later Tick with masked settings asks for a reset.
    SetMasked(false);
}

void BloomPostEffect::SetMasked(bool masked) {
    isMasked_ = masked;
    Shader::globals().SetKeyword("BLOOM_ALPHA_MASK_ON", masked);
}

// Compares just what Init has built in. Intensity, spread, threshold and saturation are read again
// whenever they are used and need no reset.
PostEffect::PipelineResetStatus BloomPostEffect::Tick(PostEffectSettings& settings) {
    const auto& own = settings.As<Bloom>();
    return ResetIf(own.blurQuality != quality_ || own.preserveSmallAreas != preservesSmallAreas_ ||
                   own.masked != isMasked_);
}

void BloomPostEffect::DoPass(PostEffectSettings& settings, const PostEffectSources& sources, int passIndex) {
    const auto& own = settings.As<Bloom>();
    // Counted from the first blurring pass, so -1 is the brightness pass and 0 the first
    // horizontal blur.
    const int step = passIndex - firstBlurPass();
    // Averaging dims a lone bright pixel: of the values 1, 0, 0 and 0 it leaves 0.25, where the
    // maximum leaves 1.
    const int shrink = preservesSmallAreas_ ? SeparableBlur::MAX_FILTER_DOWNSAMPLE_PASS_INDEX
                                            : SeparableBlur::BOX_FILTER_DOWNSAMPLE_PASS_INDEX;
    // Tested first, because without the extra pass its step is -2 and the next branch would take
    // it.
    if (passIndex == 0) {
        RenderTextureManager::Blit(sources.color, half_.get(), *blur_.material, shrink);
    } else if (step < -1) {
        RenderTextureManager::Blit(*half_, quarter2_.get(), *blur_.material, shrink);
    } else if (step == -1) {
        brightnessMaterial_->SetVector("_BloomSaturation", own.saturation);
        brightnessMaterial_->SetFloat("_BloomBlackThreshold", own.blackThreshold);
        RenderTextureManager::Blit(preservesSmallAreas_ ? *quarter2_ : *half_, quarter1_.get(),
                                   *brightnessMaterial_, 0);
    } else if (step % 2 == 0) {
        blur_.Step(SeparableBlur::Horizontal, BlurIteration(passIndex), own.blurSpread, *quarter1_,
                   *quarter2_);
    } else {
        // Vertical passes write quarter1_, so the result is there after every full pair.
        blur_.Step(SeparableBlur::Vertical, BlurIteration(passIndex), own.blurSpread, *quarter2_, *quarter1_);
    }
}

void BloomPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    composeMaterial.SetFloat("_BloomScale", settings.As<Bloom>().intensity);
    quarter1_->ApplyToMaterial(composeMaterial, "_BloomTexture", "_BloomTexture_ST");
}

PostEffectType BloomWithLensGlarePostEffectSettings::GetPostEffectType() const {
    return PostEffectType::Of<BloomWithLensGlarePostEffect>();
}

void BloomWithLensGlarePostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                                 float lerpTime) {
    Bloom::Blend(fromSett, toSett, lerpTime);
    Blender(*this, fromSett, toSett, lerpTime).Lerp(&Glare::dirtyIntensity);
}

void BloomWithLensGlarePostEffect::Init(PostEffectSettings& settings, Camera& managerCamera,
                                        RenderTextureManager& textures) {
    // Must run first, as it sets the size factor copied on the next line.
    BloomPostEffect::Init(settings, managerCamera, textures);
    glare_.sizeFactor = blur().sizeFactor;
    glare_.material =
        CreateNamedMaterial("Lumetra/Post Effect/Separable Gaussian Blur (Dirty Lens Glare)",
                            "BloomWithLensGlarePostEffect Bloom Blur (Dirty Lens Glare) Material");
}

void BloomWithLensGlarePostEffect::Destroy() {
    glare_.material = nullptr;
    BloomPostEffect::Destroy();
}

PostEffect::PipelineResetStatus BloomWithLensGlarePostEffect::Tick(PostEffectSettings& settings) {
    const auto& own = settings.As<Glare>();
    // Refreshed here for the passes that follow. Switching the glare on or off needs no reset,
    // since the number of passes and their textures stay the same.
    isGlareActive_ = own.dirtyTexture && own.dirtyIntensity > 0;
    return BloomPostEffect::Tick(settings);
}

void BloomWithLensGlarePostEffect::DoPass(PostEffectSettings& settings, const PostEffectSources& sources,
                                          int passIndex) {
    // With a quality value of 2 and no extra pass there are 6 passes, so the glare replaces pass
    // 5, the second vertical blur. Its textures are the same ones the plain pass would use.
    if (!isGlareActive_ || passIndex != GetPassCount() - 1)
        return BloomPostEffect::DoPass(settings, sources, passIndex);
    const auto& own = settings.As<Glare>();
    glare_.material->SetFloat("_DirtyLensGlareIntensity", own.dirtyIntensity);
    glare_.material->SetTexture("_DirtyLensGlareTexture", own.dirtyTexture);
    glare_.Step(SeparableBlur::Vertical, BlurIteration(passIndex), own.blurSpread, *quarterSizeTexture2(),
                *quarterSizeTexture1());
}

void RegisterBloom(TypeRegistry& types) {
    types.Class<Bloom, PostEffectSettings>("BloomPostEffectSettings")
        .Member<&Bloom::blurQuality>("blurQuality")
        .Member<&Bloom::preserveSmallAreas>("preserveSmallAreas")
        .Member<&Bloom::masked>("masked")
        .Member<&Bloom::blackThreshold>("blackThreshold")
        .Member<&Bloom::intensity>("intensity")
        .Member<&Bloom::blurSpread>("blurSpread")
        .Member<&Bloom::saturation>("saturation");
    // Names Bloom as its base and so lists just the fields it adds.
    types.Class<Glare, Bloom>("BloomWithLensGlarePostEffectSettings")
        .Member<&Glare::dirtyTexture>("dirtyTexture")
        .Member<&Glare::dirtyIntensity>("dirtyIntensity");
}

}  // namespace Tav
