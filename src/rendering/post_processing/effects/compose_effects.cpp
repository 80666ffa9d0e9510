/*
 * Passes the settings of the effects that live wholly in the compose shader to its material, and
 * blends those settings. Each `PatchCompose` casts the settings to its own kind, so they must be
 * of the type that names this effect, and writes uniforms, converting units where the shader wants
 * others. Each `Blend` runs the base blend and then mixes its own fields into this object.
 * Antialiasing has no values, so it appears only in the registration.
 */
#include "rendering/post_processing/effects/compose_effects.h"

#include "runtime/reflection/type_registry.h"

namespace Tav {

using Antialiasing = AntialiasingPostEffectSettings;
using ChromaticAberration = ChromaticAberrationPostEffectSettings;
using Desaturation = DesaturationPostEffectSettings;
using Vignetting = VignettingPostEffectSettings;
using SinewaveDistortion = SinewaveDistortionPostEffectSettings;
using RadialBlur = RadialBlurPostEffectSettings;

void ChromaticAberrationPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    const auto& own = settings.As<ChromaticAberration>();
    // The factor is taken once, in `Init`. An aberration of 3 with a factor of 2 is sent as 6, so
    // the shift keeps its proportion on a larger screen.
    composeMaterial.SetFloat("_ChromaticAberration", sizeFactor_ * own.aberration);
}

// A field that is not named in the `Lerp` call is not mixed, so a new one has to be added there as
// well as to the uniforms and the registration.
void ChromaticAberrationPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                                  float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    Blender(*this, fromSett, toSett, lerpTime).Lerp(&ChromaticAberration::aberration);
}

void DesaturationPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    const auto& own = settings.As<Desaturation>();
    composeMaterial.SetVector("_Desaturation", own.saturation);
}

void DesaturationPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                           float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    // The weights of grey are mixed along with the amount of colour. If they add up to 1 on both
    // sides, as the defaults do, they still do so in between.
    Blender(*this, fromSett, toSett, lerpTime).Lerp(&Desaturation::saturation);
}

void VignettingPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    const auto& own = settings.As<Vignetting>();
    // The shader gets the complement: black is sent as 1 in red, green and blue, and white as 0.
    // Shader and setting must agree on this inversion.
    composeMaterial.SetColor("_VignetteColor", Color::white - own.vignetteColor);
}

void VignettingPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                         float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    Blender(*this, fromSett, toSett, lerpTime).Lerp(&Vignetting::vignetteColor);
}

void SinewaveDistortionPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    const auto& own = settings.As<SinewaveDistortion>();
    constexpr float kTurn = 2 * Mathf::PI;
    composeMaterial.SetFloat("_SineDistortionSpeed", own.speed);
    // The shear distances go first, then the cycles as angles in radians: 2 cycles become about
    // 12.57. The order is fixed by how the shader unpacks the vector.
    composeMaterial.SetVector("_SineDistortionParams",
                              {own.xShearDist, own.yShearDist, own.xCycles * kTurn, own.yCycles * kTurn});
}

void SinewaveDistortionPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                                 float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    // Cycles pass through fractions on the way: halfway from 2 to 3 the picture has 2.5 waves.
    Blender(*this, fromSett, toSett, lerpTime)
        .Lerp(&SinewaveDistortion::speed, &SinewaveDistortion::xShearDist, &SinewaveDistortion::yShearDist,
              &SinewaveDistortion::xCycles, &SinewaveDistortion::yCycles);
}

void RadialBlurPostEffect::PatchCompose(PostEffectSettings& settings, Material& composeMaterial) {
    const auto& own = settings.As<RadialBlur>();
    // The centre stays in viewport units, while the spread is scaled from nominal pixels and
    // negated: 16 with a factor of 1.5 is sent as -24. The last component is filler.
    composeMaterial.SetVector("_RadialBlurCenterAndSpread",
                              {own.viewportX, own.viewportY, -(own.blurSpread * sizeFactor_), 0});
}

void RadialBlurPostEffectSettings::Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett,
                                         float lerpTime) {
    PostEffectSettings::Blend(fromSett, toSett, lerpTime);
    // The centre is mixed like the spread, so it slides between the two points rather than
    // jumping.
    Blender(*this, fromSett, toSett, lerpTime)
        .Lerp(&RadialBlur::viewportX, &RadialBlur::viewportY, &RadialBlur::blurSpread);
}

// The strings are the names reflection knows the fields by; they are separate from the C++ names
// and do not follow a rename.
void RegisterComposeEffects(TypeRegistry& types) {
    types.Class<Antialiasing, PostEffectSettings>("AntialiasingPostEffectSettings");
    types.Class<ChromaticAberration, PostEffectSettings>("ChromaticAberrationPostEffectSettings")
        .Member<&ChromaticAberration::aberration>("aberration");
    types.Class<Desaturation, PostEffectSettings>("DesaturationPostEffectSettings")
        .Member<&Desaturation::saturation>("saturation");
    types.Class<Vignetting, PostEffectSettings>("VignettingPostEffectSettings")
        .Member<&Vignetting::vignetteColor>("vignetteColor");
    types.Class<SinewaveDistortion, PostEffectSettings>("SinewaveDistortionPostEffectSettings")
        .Member<&SinewaveDistortion::speed>("speed")
        .Member<&SinewaveDistortion::xShearDist>("xShearDist")
        .Member<&SinewaveDistortion::yShearDist>("yShearDist")
        .Member<&SinewaveDistortion::xCycles>("xCycles")
        .Member<&SinewaveDistortion::yCycles>("yCycles");
    types.Class<RadialBlur, PostEffectSettings>("RadialBlurPostEffectSettings")
        .Member<&RadialBlur::viewportX>("viewportX")
        .Member<&RadialBlur::viewportY>("viewportY")
        .Member<&RadialBlur::blurSpread>("blurSpread");
}

}  // namespace Tav
