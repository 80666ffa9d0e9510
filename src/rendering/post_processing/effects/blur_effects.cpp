/*
 * Holds two effects that blur the picture in pairs of horizontal and vertical passes: a plain blur
 * of the whole screen, and a depth of field that first prepares its source with the help of scene
 * depth. For both, Init chooses textures, materials and the number of passes, DoPass does the step
 * that belongs to the pass index, and PatchCompose hands the last vertical result to the compose
 * material. A change of blur quality makes Tick ask for a reset, while the spread is read during
 * each blurring pass.
 */
#include "rendering/post_processing/effects/blur_effects.h"

#include "engine/graphics/graphics.h"
#include "rendering/helper_nodes.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using BlurSize = BlurPostEffectSettings::BlurSize;

// The most blurring passes that the highest quality asks for; passes beyond it do nothing.
constexpr int kMaxBlurSteps = 2 * static_cast<int>(BlurQuality::VeryHigh);

}  // namespace

PostEffectType BlurPostEffectSettings::GetPostEffectType() const {
    return PostEffectType::Of<BlurPostEffect>();
}

// Size and quality are not blended here, as they decide the textures and the number of passes.
void BlurPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    Blender(*this, fromSett, toSett, lerpTime).Lerp(&BlurPostEffectSettings::blurSpread);
}

void BlurPostEffect::Init(PostEffectSettings& settings, Camera&, RenderTextureManager& textures) {
    const auto& own = settings.As<BlurPostEffectSettings>();
    size_ = own.blurSize;
    quality_ = own.blurQuality;
    const bool isQuarter = size_ == BlurSize::Quarter;
    const int divisor = isQuarter ? 4 : 2;
    const int firstBlurPass = isQuarter ? 1 : 0;
    // A quarter-size blur needs one pass more, to halve the picture first. With a quality value of
    // 3 it has 1 + 6 = 7 passes, and a half-size blur has 6.
    passCount_ = firstBlurPass + 2 * static_cast<int>(quality_);

    // Null for a half-size blur, which is also how DoPass tells the two sizes apart.
    intermediate_ = isQuarter ? DemandScreenFraction(textures, 2, 0, false) : nullptr;
    horizontal_ = DemandScreenFraction(textures, divisor, firstBlurPass, false);
    vertical_ = DemandScreenFraction(textures, divisor, firstBlurPass + 1, true);
    // Scales the spread with the resolution, so the blur covers a similar part of any screen. At
    // twice the nominal size, a quarter-size blur gets 2 / 4 = 0.5.
    blur_.sizeFactor = PostProcessScreenSize() / NOMINAL_SCREEN_SIZE / static_cast<float>(divisor);
    blur_.material =
        CreateNamedMaterial(SeparableBlur::SEPARABLE_BLUR_SHADER, "BlurPostEffect Blur Material");
}

PostEffect::PipelineResetStatus BlurPostEffect::Tick(PostEffectSettings& settings) {
    const auto& own = settings.As<BlurPostEffectSettings>();
    return ResetIf(own.blurSize != size_ || own.blurQuality != quality_);
}

void BlurPostEffect::DoPass(PostEffectSettings& settings, const PostEffectSources& sources, int passIndex) {
    // Counted without the shrinking pass, so even steps are horizontal and odd ones vertical for
    // both sizes.
    const int step = intermediate_ ? passIndex - 1 : passIndex;
    if (step < 0) {
        return RenderTextureManager::Blit(sources.color, intermediate_.get(), *blur_.material,
                                          SeparableBlur::BOX_FILTER_DOWNSAMPLE_PASS_INDEX);
    }
    if (step >= kMaxBlurSteps) return;
    const float spread = settings.As<BlurPostEffectSettings>().blurSpread;
    if (step % 2 == 1) return blur_.Step(SeparableBlur::Vertical, step / 2, spread, *horizontal_, *vertical_);
    const RenderTextureWrapper& picture = intermediate_ ? *intermediate_ : sources.color;
    // Step 0 reads the unblurred picture; later horizontal steps read the last vertical result, so
    // the blur builds up.
    blur_.Step(SeparableBlur::Horizontal, step / 2, spread, step == 0 ? picture : *vertical_, *horizontal_);
}

void BlurPostEffect::PatchCompose(PostEffectSettings&, Material& composeMaterial) {
    vertical_->ApplyToMaterial(composeMaterial, "_BlurTexture", "_BlurTexture_ST");
}

PostEffectType DepthOfFieldPostEffectSettings::GetPostEffectType() const {
    return PostEffectType::Of<DepthOfFieldPostEffect>();
}

void DepthOfFieldPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                           float lerpTime) {
    using Self = DepthOfFieldPostEffectSettings;
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    Blender(*this, fromSett, toSett, lerpTime)
        .Lerp(&Self::blurSpread, &Self::focusDistance, &Self::nearPlane, &Self::farPlane);
}

// Without depth textures the effect stays inert: Init creates nothing, and the other methods test
// the flag before they touch textures or materials that were never made.
DepthOfFieldPostEffect::DepthOfFieldPostEffect()
    : isForceDisabled_(!Graphics::SupportsRenderTextureFormat(TextureFormat::Depth)) {}

void DepthOfFieldPostEffect::Init(PostEffectSettings& settings, Camera&, RenderTextureManager& textures) {
    if (isForceDisabled_) return;
    const auto& own = settings.As<DepthOfFieldPostEffectSettings>();
    quality_ = own.blurQuality;
    visualize_ = own.visualize;
    // One pass to prepare the source, then two for each step of quality.
    passCount_ = 2 * static_cast<int>(quality_) + 1;

    half_ = DemandScreenFraction(textures, 2, 0, false);
    quarter1_ = DemandScreenFraction(textures, 4, 1, false);
    quarter2_ = DemandScreenFraction(textures, 4, 2, true);
    copyMaterial_ = CreateNamedMaterial("Lumetra/Post Effect/Depth Of Field Copy",
                                        "DepthOfFieldPostEffect DoF Copy Material");
    blur_.sizeFactor = PostProcessScreenSize() / NOMINAL_SCREEN_SIZE / 4;
    blur_.material =
        CreateNamedMaterial(SeparableBlur::SEPARABLE_BLUR_SHADER, "DepthOfFieldPostEffect Blur Material");
}

void DepthOfFieldPostEffect::Destroy() {
    copyMaterial_ = nullptr;
    blur_.material = nullptr;
}

void DepthOfFieldPostEffect::Show() {
    if (!isForceDisabled_) PostEffect::Show();
}

PostEffect::PipelineResetStatus DepthOfFieldPostEffect::Tick(PostEffectSettings& settings) {
    if (isForceDisabled_) return PipelineResetStatus::DontReset;
    auto& own = settings.As<DepthOfFieldPostEffectSettings>();
    // Corrects the settings in place and in this order, since both planes are limited by the focus
    // distance. With a focus of 5, a near plane of 8 and a far plane of 3 both become 5.
    own.focusDistance = std::max(own.focusDistance, 0.0f);
    own.nearPlane = Mathf::Clamp(own.nearPlane, 0.0f, own.focusDistance);
    own.farPlane = std::max(own.farPlane, own.focusDistance);
    if (own.visualize != visualize_) {
        // Switched off before visualize_ changes, because keyword() is asked again afterwards and
        // may then give another name. The new keyword goes on only if the effect is visible.
        Shader::globals().DisableKeyword(keyword());
        visualize_ = own.visualize;
        Shader::globals().SetKeyword(keyword(), IsVisible());
    }
    return ResetIf(own.blurQuality != quality_);
}

void DepthOfFieldPostEffect::DoPass(PostEffectSettings& settings, const PostEffectSources& sources,
                                    int passIndex) {
    // Uses > where the plain blur uses >=, because pass 0 is the copy and blurring runs from 1 to
    // the maximum.
    if (isForceDisabled_ || passIndex > kMaxBlurSteps) return;
    // With no depth there is nothing to focus by, so the colour is copied once and the remaining
    // passes are skipped.
    if (!sources.depth) {
        if (passIndex == 0) RenderTextureManager::Blit(sources.color, quarter1_.get(), *copyMaterial_, 1);
        return;
    }
    const auto& own = settings.As<DepthOfFieldPostEffectSettings>();
    // Passes 1 and 2 give 0, passes 3 and 4 give 1.
    const int iteration = (passIndex - 1) / 2;
    if (passIndex == 0) {
        const float focus = own.focusDistance;
        sources.depth->ApplyToMaterial(*copyMaterial_, "_CameraDepthTexture", "_CameraDepthTexture_ST");
        // The planes are passed relative to the focus, and after Tick the near offset is at most 0
        // and the far one at least 0. A focus of 10 with planes at 4 and 30 gives 10, 0, -6 and
        // 20.
        copyMaterial_->SetVector("_DoFParams", {focus, 0, own.nearPlane - focus, own.farPlane - focus});
        RenderTextureManager::Blit(sources.color, half_.get(), *copyMaterial_, 0);
    } else if (passIndex % 2 == 1) {
        // The first blur reads the prepared half-size copy and shrinks it to a quarter on the way;
        // later ones go on from the last vertical result.
        blur_.Step(SeparableBlur::Horizontal, iteration, own.blurSpread, passIndex == 1 ? *half_ : *quarter2_,
                   *quarter1_);
    } else {
        blur_.Step(SeparableBlur::Vertical, iteration, own.blurSpread, *quarter1_, *quarter2_);
    }
}

void DepthOfFieldPostEffect::PatchCompose(PostEffectSettings&, Material& composeMaterial) {
    if (!isForceDisabled_)
        quarter2_->ApplyToMaterial(composeMaterial, "_DoFBlurTexture", "_DoFBlurTexture_ST");
}

void RegisterBlurEffects(TypeRegistry& types) {
    types.Enum<BlurSize>("BlurSize", {{"Quarter", BlurSize::Quarter}, {"Half", BlurSize::Half}});
    // The bloom settings have a field of this type too, and RegisterBloom does not register it.
    types.Enum<BlurQuality>("BlurQuality", {{"Low", BlurQuality::Low},
                                            {"Medium", BlurQuality::Medium},
                                            {"High", BlurQuality::High},
                                            {"VeryHigh", BlurQuality::VeryHigh}});
    types.Class<BlurPostEffectSettings, PostEffectSettings>("BlurPostEffectSettings")
        .Member<&BlurPostEffectSettings::blurSize>("blurSize")
        .Member<&BlurPostEffectSettings::blurQuality>("blurQuality")
        .Member<&BlurPostEffectSettings::blurSpread>("blurSpread");
    using Focus = DepthOfFieldPostEffectSettings;
    types.Class<Focus, PostEffectSettings>("DepthOfFieldPostEffectSettings")
        .Member<&Focus::visualize>("visualize")
        .Member<&Focus::blurQuality>("blurQuality")
        .Member<&Focus::blurSpread>("blurSpread")
        .Member<&Focus::focusDistance>("focusDistance")
        .Member<&Focus::nearPlane>("nearPlane")
        .Member<&Focus::farPlane>("farPlane");
}

}  // namespace Tav
