/*
 * Fills the ramp textures that the compose shader reads and hands the current one to its material.
 * The effect asks its settings for a ramp through one interface, whether curves, a gradient or a
 * plain texture lie behind it. Ramps from curves and gradients are filled on request, and a dirty
 * flag makes the next request fill them again.
 */
#include "rendering/post_processing/effects/color_correction.h"

#include "engine/graphics/graphics.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

using Curves = ColorCorrectionPostEffectSettings;

void ColorCorrectionPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    // Null when the settings hold a texture field that was never set; `FINE_RAMP` is then off.
    const Ptr<Texture> ramp = settings.As<IColorCorrectionRamp>().colorCorrectionRamp();
    composeMaterial.SetTexture("_ColorCorrectionTex", ramp);
    // With a texel for each level of a channel there is nothing to blend, and filtering is dear in software.
    composeMaterial.SetKeyword("FINE_RAMP", ramp && ramp->width() >= 256 && ramp->height() == 1);
}

// The flag drops before the work, so later calls return the texture as it stands, including texels
// written from outside.
const Ptr<Texture2D>& ColorCorrectionPostEffectSettings::ramp() {
    if (!std::exchange(isRampDirty_, false)) return ramp_;
    if (!ramp_) ramp_ = Make<Texture2D>(RampTextureSize, 1);
    for (int i = 0; i < RampTextureSize; ++i) {
        // Contrast pivots on 0.5, then brightness is added: 0.75 with contrast 2 and brightness
        // 0.1 gives 1.1. Negatives become 0, as a fractional power of them would be NaN.
        const auto corrected = [&](const AnimationCurve& curve) {
            const float value = curve.Evaluate(static_cast<float>(i) / RampTextureSize);
            return std::pow(std::max(brightness + ((value - 0.5f) * contrast + 0.5f), 0.0f), gamma);
        };
        ramp_->SetPixel(i, 0, {corrected(red), corrected(green), corrected(blue)});
    }
    return ramp_;
}

void ColorCorrectionPostEffectSettings::Clone(PostEffectSettings& other) {
    other.SetEnabled(enabled());
    // Asking `other` for its ramp also clears its flag, so the copied texels last until its fields
    // are reported changed.
    other.As<Curves>().ramp()->SetPixels(ramp()->GetPixels());
}

void ColorCorrectionPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                              float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    const Texture2D& from = *fromSett.As<Curves>().ramp();
    const Texture2D& to = *toSett.As<Curves>().ramp();
    for (int i = 0; i < RampTextureSize; ++i) {
        // Both sides are read before the texel is written, so this object may itself be one of
        // them.
        ramp()->SetPixel(i, 0, Color::Lerp(from.GetPixel(i, 0), to.GetPixel(i, 0), lerpTime));
    }
}

void GradientRamp::SetGradient(Gradient gradient) {
    gradient_ = std::move(gradient);
    isDirty_ = true;
}

// A refused width leaves the old one. An existing texture is refilled at once and in place, so its
// holders see the new size.
void GradientRamp::SetResolution(int resolution) {
    if (resolution >= 1 && resolution <= Graphics::capabilities().maxTextureSize) resolution_ = resolution;
    isDirty_ = true;
    if (texture_) texture();
}

const Ptr<Texture2D>& GradientRamp::texture() {
    if (!std::exchange(isDirty_, false)) return texture_;
    if (!texture_) texture_ = Make<Texture2D>();
    texture_->Resize(resolution_, 1);
    // With 256 texels, index 255 gives 255 / 255 = 1, the gradient's end. A single texel divides
    // by 1 instead of 0.
    const auto last = static_cast<float>(std::max(resolution_ - 1, 1));
    for (int i = 0; i < resolution_; ++i)
        texture_->SetPixel(i, 0, gradient_.Evaluate(static_cast<float>(i) / last));
    return texture_;
}

void RegisterColorCorrection(TypeRegistry& types) {
    using Base = ColorCorrectionSettingsBase;
    using FromTexture = ColorCorrectionRampPostEffectSettings;
    using FromGradient = ColorCorrectionGradientRampPostEffectSettings;
    types.Class<GradientRamp>("GradientRamp")
        .Property<&GradientRamp::gradient, &GradientRamp::SetGradient>("gradient")
        .Property<&GradientRamp::resolution, &GradientRamp::SetResolution>("resolution");
    types.Class<Base, PostEffectSettings>("ColorCorrectionSettingsBase");
    types.Class<Curves, Base>("ColorCorrectionPostEffectSettings")
        .Member<&Curves::red>("red")
        .Member<&Curves::green>("green")
        .Member<&Curves::blue>("blue")
        .Member<&Curves::brightness>("brightness")
        .Member<&Curves::contrast>("contrast")
        .Member<&Curves::gamma>("gamma");
    types.Class<FromTexture, Base>("ColorCorrectionRampPostEffectSettings")
        .Member<&FromTexture::ramp>("ramp");
    types.Class<FromGradient, Base>("ColorCorrectionGradientRampPostEffectSettings")
        .Member<&FromGradient::gradientRamp>("gradientRamp");
}

}  // namespace Tav
