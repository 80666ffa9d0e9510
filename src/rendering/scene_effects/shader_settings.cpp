/*
 * Setters store a value and raise bits in dirty_; the late update sends what those bits stand for
 * and lowers them. Enabling raises all bits, so a component that becomes active overwrites what
 * another had sent. The lighting goes to global shader properties, the fog to the engine's fog
 * settings, with its gradient in shader properties. Each component also switches a shader keyword.
 */
#include "rendering/scene_effects/shader_settings.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr std::string_view kLightingKeyword = "GLOBAL_SHADER_SETTINGS";
constexpr std::string_view kGradientKeyword = "FOG_LINEAR_GRADIENT";

/// Lowers the flag, and tells whether it was raised.
bool Take(int& flags, int flag) {
    // exchange returns the flags as they were, so the test still sees the bit just cleared. Flags
    // 15 with flag 8 become 7 and give true; asked again, they stay 7 and give false.
    return (std::exchange(flags, flags & ~flag) & flag) != 0;
}

// Equal ends of a range give a factor of 0 in place of a division by zero.
float ReciprocalOrZero(float value) {
    return std::abs(value) <= 0.0001f ? 0 : 1 / value;
}

}  // namespace

void GlobalShaderSettings::SetDirectionalLightTransform0(Transform* transform) {
    Store(lightTransform_, Handle<Transform>(transform), DirectionalLightDir0);
}

void GlobalShaderSettings::SetAmbientLightColor(Color color) {
    Store(ambientColor_, color, AmbientLightColor);
}

void GlobalShaderSettings::SetDirectionalLightColor(Color color) {
    Store(lightColor_, color, DirectionalLightColor0);
}

// The colour bit goes up too, because the ambient colour is sent multiplied by this. Clamping
// comes before the comparison, so setting 5 when 2 is stored marks nothing.
void GlobalShaderSettings::SetAmbientLightIntensity(float value) {
    Store(intensities_.x, Mathf::Clamp(value, 0.0f, MAX_AMBIENT_INTENSITY), Intensities | AmbientLightColor);
}

void GlobalShaderSettings::SetLightprobeIntensity(float value) {
    Store(intensities_.y, Mathf::Clamp(value, 0.0f, MAX_LIGHTPROBE_INTENSITY), Intensities);
}

void GlobalShaderSettings::SetDirectionalLightDiffuseIntensity0(float value) {
    Store(intensities_.z, Mathf::Clamp(value, 0.0f, MAX_DIRECTIONAL_DIFFUSE_INTENSITY),
          Intensities | DirectionalLightColor0);
}

void GlobalShaderSettings::SetDirectionalLightSpecularIntensity0(float value) {
    Store(intensities_.w, Mathf::Clamp(value, 0.0f, MAX_DIRECTIONAL_SPECULAR_INTENSITY), Intensities);
}

void GlobalShaderSettings::OnEnable() {
    dirty_ = All;
    Shader::globals().EnableKeyword(kLightingKeyword);
}

void GlobalShaderSettings::OnDisable() {
    Shader::globals().DisableKeyword(kLightingKeyword);
    // A scene that was loaded before this one left must not lose its light.
    for (GlobalShaderSettings* other : Scenes::FindAll<GlobalShaderSettings>()) {
        // Turns the keyword on again and marks all its values for sending, so it has to follow the
        // DisableKeyword above.
        if (other->isActiveAndEnabled()) other->OnEnable();
    }
}

void GlobalShaderSettings::OnLateUpdate() {
    // Worked out in every late update, as the light can turn without a setter being called; Store
    // raises the bit only if the result differs. The minus makes it point towards the light.
    Store(toLight_, lightTransform_ ? -lightTransform_->forward() : Vector3::up, DirectionalLightDir0);
    PropertySet& globals = Shader::globals();
    if (Take(dirty_, DirectionalLightDir0)) globals.SetVector("_DirectionalLightDir0", Vector4(toLight_));
    if (Take(dirty_, AmbientLightColor)) {
        const float intensity = ambientLightIntensity();
        // Alpha is the intensity, but at least 1: a channel of 0.2 goes out as 0.1 with alpha 1 at
        // intensity 0.5, and as 0.4 with alpha 2 at intensity 2.
        globals.SetColor("_AmbientLightColor",
                         (ambientColor_ * intensity).WithAlpha(std::max(intensity, 1.0f)));
    }
    if (Take(dirty_, DirectionalLightColor0)) {
        globals.SetColor("_DirectionalLightColor0", lightColor_ * directionalLightDiffuseIntensity0());
    }
    if (Take(dirty_, Intensities)) globals.SetVector("_GlobalIntensities", intensities_);
}

void FogShaderSettings::OnDisable() {
    Shader::globals().DisableKeyword(kGradientKeyword);
}

void FogShaderSettings::OnLateUpdate() {
    PropertySet& globals = Shader::globals();
    FogSettings& fog = Graphics::fog();
    if (Take(dirty_, FogGradient)) globals.SetTexture("_FogGradient", gradient_);
    if (Take(dirty_, FogColor)) fog.color = color_;
    if (Take(dirty_, ModeFlag)) {
        fog.enabled = mode_ != Mode::Off;
        // 257 & 0xff is 1, so the engine treats the gradient fog as linear, and only the keyword
        // tells them apart.
        fog.mode = static_cast<FogMode>(static_cast<int>(mode_) & 0xff);
        globals.SetKeyword(kGradientKeyword, mode_ == Mode::LinearGradient);
    }
    if (Take(dirty_, FogDensity)) fog.density = density_;
    if (Take(dirty_, FogRange)) {
        fog.startDistance = rangeStart();
        fog.endDistance = rangeEnd();
    }
    // The mode is tested first, so in other modes the bit stays up, and a range changed there is
    // sent once the gradient mode is set.
    if (mode_ == Mode::LinearGradient && Take(dirty_, FogGradientParams)) {
        const float across = ReciprocalOrZero(rangeStart() - rangeEnd());
        const float up = ReciprocalOrZero(vRangeEnd() - vRangeStart());
        // Two lines, each as slope and offset. A range of 100 to 300 gives 0.005 and -0.5, so
        // distance 200 comes to 0.5. Heights of 0 to 100 give -0.01 and 1, so height 25 comes to
        // 0.75.
        globals.SetVector("_FogGradientParams", {-across, across * rangeStart(), -up, up * vRangeEnd()});
    }
}

void RegisterShaderSettings(TypeRegistry& types) {
    using Lighting = GlobalShaderSettings;
    // Properties go through the setters, which raise the dirty bits. The transform is a plain
    // member, whose changes the late update notices by itself.
    types.Class<Lighting, Component>("GlobalShaderSettings")
        .Member<&Lighting::lightTransform_>("directionalLightTransform0")
        .Property<&Lighting::ambientLightColor, &Lighting::SetAmbientLightColor>("ambientLightColor")
        .Property<&Lighting::directionalLightColor, &Lighting::SetDirectionalLightColor>(
            "directionalLightColor")
        .Property<&Lighting::ambientLightIntensity, &Lighting::SetAmbientLightIntensity>(
            "ambientLightIntensity")
        .Property<&Lighting::lightprobeIntensity, &Lighting::SetLightprobeIntensity>("lightprobeIntensity")
        .Property<&Lighting::directionalLightDiffuseIntensity0,
                  &Lighting::SetDirectionalLightDiffuseIntensity0>("directionalLightDiffuseIntensity0")
        .Property<&Lighting::directionalLightSpecularIntensity0,
                  &Lighting::SetDirectionalLightSpecularIntensity0>("directionalLightSpecularIntensity0");

    using Fog = FogShaderSettings;
    types.Enum<Fog::Mode>("FogShaderMode", {{"Off", Fog::Mode::Off},
                                            {"Linear", Fog::Mode::Linear},
                                            {"Exponential", Fog::Mode::Exponential},
                                            {"ExponentialSquared", Fog::Mode::ExponentialSquared},
                                            {"LinearGradient", Fog::Mode::LinearGradient}});
    types.Class<Fog, Component>("FogShaderSettings")
        .Property<&Fog::fogColor, &Fog::SetFogColor>("fogColor")
        .Property<&Fog::gradient, &Fog::SetGradient>("gradient")
        .Property<&Fog::mode, &Fog::SetMode>("mode")
        .Property<&Fog::density, &Fog::SetDensity>("density")
        .Property<&Fog::rangeStart, &Fog::SetRangeStart>("rangeStart")
        .Property<&Fog::rangeEnd, &Fog::SetRangeEnd>("rangeEnd")
        .Property<&Fog::vRangeStart, &Fog::SetVRangeStart>("vRangeStart")
        .Property<&Fog::vRangeEnd, &Fog::SetVRangeEnd>("vRangeEnd");
}

}  // namespace Tav
