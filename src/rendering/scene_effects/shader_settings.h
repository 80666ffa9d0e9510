// The lighting and the fog of a scene, published to all shaders. Each sends only what has changed, in the
// late update. Of several that are enabled, the one that last sent a value holds.
#pragma once

#include "engine/graphics/texture.h"
#include "engine/scene/transform.h"

namespace Tav {

class TypeRegistry;

/// The ambient light and one sun. While it is enabled, the world's shaders use these in place of `Light`s.
class GlobalShaderSettings : public Component {
public:
    static constexpr float MAX_AMBIENT_INTENSITY = 2;
    static constexpr float MAX_LIGHTPROBE_INTENSITY = 1;
    static constexpr float MAX_DIRECTIONAL_DIFFUSE_INTENSITY = 2;
    static constexpr float MAX_DIRECTIONAL_SPECULAR_INTENSITY = 1;

    /// The sun shines along its +z; without one, straight down.
    Transform* directionalLightTransform0() const { return lightTransform_; }
    void SetDirectionalLightTransform0(Transform* transform);
    Color ambientLightColor() const { return ambientColor_; }
    void SetAmbientLightColor(Color color);
    Color directionalLightColor() const { return lightColor_; }
    void SetDirectionalLightColor(Color color);

    // Each is clamped between 0 and its limit.
    float ambientLightIntensity() const { return intensities_.x; }
    void SetAmbientLightIntensity(float value);
    /// How much darker the ambient light is from below.
    float lightprobeIntensity() const { return intensities_.y; }
    void SetLightprobeIntensity(float value);
    float directionalLightDiffuseIntensity0() const { return intensities_.z; }
    void SetDirectionalLightDiffuseIntensity0(float value);
    float directionalLightSpecularIntensity0() const { return intensities_.w; }
    void SetDirectionalLightSpecularIntensity0(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterShaderSettings(TypeRegistry& types);

    enum Dirty {
        Intensities = 1,
        AmbientLightColor = 2,
        DirectionalLightColor0 = 4,
        DirectionalLightDir0 = 8,
        All = 15
    };

    void OnLateUpdate() override;

    template <class T>
    void Store(T& field, T value, int flags) {
        if (std::exchange(field, value) != value) dirty_ |= flags;
    }

    Handle<Transform> lightTransform_;
    Color ambientColor_{0.2f, 0.2f, 0.2f};
    Color lightColor_ = Color::white;
    Vector4 intensities_ = Vector4::one;
    Vector3 toLight_ = Vector3::up;
    int dirty_ = All;
};

/// The engine's fog, or a fog whose colour follows a gradient and that thins out with height.
class FogShaderSettings : public Component {
public:
    /// The low byte is the engine's mode.
    enum class Mode { Off = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3, LinearGradient = 257 };

    Color fogColor() const { return color_; }
    void SetFogColor(Color color) { Store(color_, color, FogColor); }
    /// Read from left to right between the start and the end of the range. Its alpha scales the fog.
    const Ptr<Texture>& gradient() const { return gradient_; }
    void SetGradient(Ptr<Texture> gradient) { Store(gradient_, std::move(gradient), FogGradient); }
    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { Store(mode_, mode, ModeFlag); }
    float density() const { return density_; }
    void SetDensity(float density) { Store(density_, density, FogDensity); }
    float rangeStart() const { return range_.x; }
    void SetRangeStart(float distance) { Store(range_.x, distance, FogRange | FogGradientParams); }
    float rangeEnd() const { return range_.y; }
    void SetRangeEnd(float distance) { Store(range_.y, distance, FogRange | FogGradientParams); }
    /// The gradient fog is full below this height, and gone above the end.
    float vRangeStart() const { return heights_.x; }
    void SetVRangeStart(float height) { Store(heights_.x, height, FogGradientParams); }
    float vRangeEnd() const { return heights_.y; }
    void SetVRangeEnd(float height) { Store(heights_.y, height, FogGradientParams); }

protected:
    void OnEnable() override { dirty_ = All; }
    /// The engine's fog stays as it is.
    void OnDisable() override;

private:
    enum Dirty {
        FogColor = 1,
        ModeFlag = 2,
        FogDensity = 4,
        FogRange = 8,
        FogGradient = 16,
        FogGradientParams = 32,
        All = 63
    };

    void OnLateUpdate() override;

    template <class T>
    void Store(T& field, T value, int flags) {
        field = std::move(value);
        dirty_ |= flags;
    }

    Color color_ = Color::gray;
    Ptr<Texture> gradient_;
    Mode mode_ = Mode::ExponentialSquared;
    float density_ = 0.01f;
    Vector2 range_{0, 300};
    Vector2 heights_{0, 100};
    int dirty_ = All;
};

void RegisterShaderSettings(TypeRegistry& types);

}  // namespace Tav
