// How a level's author wants its matches lit and post-processed. An environment scene has at most one of
// each.
#pragma once

#include "engine/scene/component.h"
#include "runtime/math/color.h"

namespace Tav {
class PostProcessConfiguration;
class Shader;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

// Lets a reader take the shadow values without depending on the component that holds them.
class ISceneShadowSettings {
public:
    virtual ~ISceneShadowSettings() = default;

    virtual Color shadowColor() const = 0;
    virtual float shadowStrength() const = 0;
    virtual float shadowDepthBias() const = 0;
    /// In world space; zero when there is no light.
    virtual Vector3 shadowLightDirection() const = 0;
};

// The fields are public and registered by name; the overrides pass them on unchanged, with no
// clamping of strength or bias.
class SceneShadowSettings final : public Component, public ISceneShadowSettings {
public:
    // May be left empty: `shadowLightDirection` then returns a zero vector, which a caller must
    // not normalize blindly.
    Handle<Transform> ShadowSourceLight;
    Color ShadowColor{0, 0, 0, 0};
    float ShadowStrength = 1;
    float ShadowDepthBias = 0.01f;
    // Not part of `ISceneShadowSettings`, so code that holds only the interface cannot see it.
    float GizmoScale = 1;

    Color shadowColor() const override { return ShadowColor; }
    float shadowStrength() const override { return ShadowStrength; }
    float shadowDepthBias() const override { return ShadowDepthBias; }
    Vector3 shadowLightDirection() const override;
};

class IScenePostProcessSettings {
public:
    virtual ~IScenePostProcessSettings() = default;

    virtual Ptr<Shader> composer() const = 0;
    virtual Handle<PostProcessConfiguration> configuration() const = 0;
};

// The fields are private and have no setter: they are filled through the registration, and other
// code only reads them.
class ScenePostProcessSettings final : public Component, public IScenePostProcessSettings {
public:
    Ptr<Shader> composer() const override { return composer_; }
    Handle<PostProcessConfiguration> configuration() const override { return configuration_; }

private:
    // The registration takes pointers to the private members below, which needs this access.
    friend void RegisterSceneSettings(TypeRegistry& types);

    Ptr<Shader> composer_;
    Handle<PostProcessConfiguration> configuration_;
};

void RegisterSceneSettings(TypeRegistry& types);

}  // namespace Tav::Kel
