// The effects that need no pass of their own: a keyword and a few uniforms of the compose shader do it all.
#pragma once

#include "rendering/post_processing/effects/separable_blur.h"
#include "rendering/post_processing/post_process_configuration.h"

namespace Tav {

/// For an effect whose distances grow with the screen.
class ScreenScaledPostEffect : public PostEffect {
public:
    void Init(PostEffectSettings&, Camera&, RenderTextureManager&) override {
        sizeFactor_ = ScreenSizeFactor();
    }

protected:
    float sizeFactor_ = 1;
};

/// Blurs along edges.
class AntialiasingPostEffect : public PostEffect {
    PropertyId keyword() const override { return "ANTIALIASING_ENABLED"; }
};

class AntialiasingPostEffectSettings : public PostEffectSettings {
public:
    PostEffectType GetPostEffectType() const override { return PostEffectType::Of<AntialiasingPostEffect>(); }
};

/// Draws red and blue apart toward the edges of the screen.
class ChromaticAberrationPostEffect : public ScreenScaledPostEffect {
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;
    PropertyId keyword() const override { return "CHROMATIC_ABERRATION_ENABLED"; }
};

class ChromaticAberrationPostEffectSettings : public PostEffectSettings {
public:
    float aberration = 0;  ///< Pixels at the edge of a screen of the nominal size.

    PostEffectType GetPostEffectType() const override {
        return PostEffectType::Of<ChromaticAberrationPostEffect>();
    }
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

class DesaturationPostEffect : public PostEffect {
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;
    PropertyId keyword() const override { return "DESATURATION_ENABLED"; }
};

class DesaturationPostEffectSettings : public PostEffectSettings {
public:
    /// The weights of grey, then how much colour is kept. Above 1 it grows.
    Vector4 saturation{0.299f, 0.587f, 0.114f, 1};

    PostEffectType GetPostEffectType() const override { return PostEffectType::Of<DesaturationPostEffect>(); }
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

class VignettingPostEffect : public PostEffect {
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;
    PropertyId keyword() const override { return "VIGNETTING_ENABLED"; }
};

class VignettingPostEffectSettings : public PostEffectSettings {
public:
    Color vignetteColor = Color::black;  ///< Multiplies the corners, by its alpha.

    PostEffectType GetPostEffectType() const override { return PostEffectType::Of<VignettingPostEffect>(); }
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

/// Makes the picture sway. Distances are fractions of the screen.
class SinewaveDistortionPostEffect : public PostEffect {
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;
    PropertyId keyword() const override { return "SINEWAVE_DISTORTION_ENABLED"; }
};

class SinewaveDistortionPostEffectSettings : public PostEffectSettings {
public:
    float speed = 2;
    float xShearDist = 0.005f;
    float yShearDist = 0.005f;
    float xCycles = 2;
    float yCycles = 2;

    PostEffectType GetPostEffectType() const override {
        return PostEffectType::Of<SinewaveDistortionPostEffect>();
    }
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

/// Streaks the picture away from a point.
class RadialBlurPostEffect : public ScreenScaledPostEffect {
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;
    PropertyId keyword() const override { return "RADIAL_BLUR_ENABLED"; }
};

class RadialBlurPostEffectSettings : public PostEffectSettings {
public:
    float viewportX = 0.5f;
    float viewportY = 0.5f;
    float blurSpread = 16;  ///< Pixels at the edge of a screen of the nominal size.

    PostEffectType GetPostEffectType() const override { return PostEffectType::Of<RadialBlurPostEffect>(); }
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

void RegisterComposeEffects(TypeRegistry& types);

}  // namespace Tav
