// Maps each colour channel through a ramp. A configuration holds one of the three kinds of settings that give
// it.
#pragma once

#include "engine/animation/curve.h"
#include "engine/graphics/texture.h"
#include "rendering/post_processing/post_process_configuration.h"

namespace Tav {

class IColorCorrectionRamp {
public:
    virtual ~IColorCorrectionRamp() = default;
    virtual Ptr<Texture> colorCorrectionRamp() = 0;
};

class ColorCorrectionPostEffect : public PostEffect {
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;
    PropertyId keyword() const override { return "COLOR_CORRECTION_ENABLED"; }
};

class ColorCorrectionSettingsBase : public PostEffectSettings, public IColorCorrectionRamp {
public:
    PostEffectType GetPostEffectType() const override {
        return PostEffectType::Of<ColorCorrectionPostEffect>();
    }
};

/// A ramp made from curves. After changing a field, call `OnFieldsChanged`.
class ColorCorrectionPostEffectSettings : public ColorCorrectionSettingsBase {
public:
    static constexpr int RampTextureSize = 256;

    AnimationCurve red = AnimationCurve::Linear(0, 1);
    AnimationCurve green = AnimationCurve::Linear(0, 1);
    AnimationCurve blue = AnimationCurve::Linear(0, 1);
    float brightness = 0;
    float contrast = 1;
    float gamma = 1;

    Ptr<Texture> colorCorrectionRamp() override { return ramp(); }
    /// Copies the finished ramp, not the curves.
    void Clone(PostEffectSettings& other) override;
    /// Blends the finished ramps, texel by texel.
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
    void OnFieldsChanged() override { isRampDirty_ = true; }

private:
    const Ptr<Texture2D>& ramp();

    Ptr<Texture2D> ramp_;
    bool isRampDirty_ = true;
};

class ColorCorrectionRampPostEffectSettings : public ColorCorrectionSettingsBase {
public:
    Ptr<Texture> ramp;

    Ptr<Texture> colorCorrectionRamp() override { return ramp; }
};

/// A gradient as a texture that is one texel high.
class GradientRamp : public virtual Object {
public:
    const Gradient& gradient() const { return gradient_; }
    void SetGradient(Gradient gradient);
    int resolution() const { return resolution_; }
    /// A width that no texture can have is ignored.
    void SetResolution(int resolution);

    const Ptr<Texture2D>& texture();

private:
    Gradient gradient_ = Gradient::Linear(Color::black, Color::white);
    Ptr<Texture2D> texture_;
    int resolution_ = 256;
    bool isDirty_ = true;
};

class ColorCorrectionGradientRampPostEffectSettings : public ColorCorrectionSettingsBase {
public:
    Ptr<GradientRamp> gradientRamp = Make<GradientRamp>();

    Ptr<Texture> colorCorrectionRamp() override { return Require(gradientRamp).texture(); }
};

void RegisterColorCorrection(TypeRegistry& types);

}  // namespace Tav
