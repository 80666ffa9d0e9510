// Real-time shadows along the node's +z. Each frame the casters are drawn into a map, which all shaders get
// as globals. A tracker decides what the map covers; without one the light disables itself. A texture that
// the device refuses is always logged: soft shadows become hard, statics are dropped, or the light is
// disabled.
#pragma once

#include <array>
#include <optional>

#include "engine/graphics/camera.h"

namespace Tav {

class ShadowLight;
class TypeRegistry;

/// Places the camera of a `ShadowLight`.
class ShadowTracker : public Component {
public:
    virtual bool InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera);
    /// For the orthographic projection. False means that there is nothing to cover.
    virtual bool UpdateShadowCamera() = 0;
    /// The same for the view-dependent projection.
    virtual bool UpdateShadowCamera(Camera& viewCamera) = 0;

protected:
    /// Unlinks it from its light.
    void OnDestroy() override;

    Handle<ShadowLight> shadowLight_;
};

class ShadowLight : public Component {
public:
    enum class Shadows { Hard = 0, Soft = 1, Softer = 2 };
    /// A plain map only tells whether something stands along each ray, so casters cannot receive its shadows.
    enum class ShadowMapTechnique { Depth = 0, Plain = 1 };
    enum class ShadowMapProjection { ViewDependent = 0, Orthographic = 1 };
    enum class ShadowMapSize {
        _16 = 16,
        _32 = 32,
        _64 = 64,
        _128 = 128,
        _256 = 256,
        _512 = 512,
        _1024 = 1024,
        _2048 = 2048
    };
    enum class ShadowMapTechniqueKeyword { Off, Plain, PlainWithStatics, EncodedDepth, TrueDepth };

    static constexpr int BORDER = 1;  ///< Texels left white at each edge of a map.
    static constexpr int DEPTH = 16;
    static constexpr float BLUR_SPREAD = 1;
    static constexpr float NOMINAL_SHADOW_MAP_SIZE = 2048;
    static constexpr Color CLEAR_COLOR = Color::white;

    static bool DepthTexturesSupported();

    // A change that needs new textures takes effect in the next late update.
    Shadows shadows() const { return shadows_; }
    /// Only the plain technique can be soft.
    void SetShadows(Shadows shadows);
    ShadowMapTechnique shadowMapTechnique() const { return technique_; }
    void SetShadowMapTechnique(ShadowMapTechnique technique);
    ShadowMapProjection shadowMapProjection() const { return projection_; }
    void SetShadowMapProjection(ShadowMapProjection projection);
    ShadowMapSize shadowMapSize() const { return size_; }
    void SetShadowMapSize(ShadowMapSize size);

    Color shadowColor() const { return color_; }
    void SetShadowColor(Color color);
    float shadowStrength() const { return strength_; }
    void SetShadowStrength(float strength);
    float shadowDepthBias() const { return depthBias_; }
    void SetShadowDepthBias(float bias);

    LayerMask cullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask);
    ShadowTracker* shadowTracker() const { return tracker_; }
    /// Null disables the light.
    void SetShadowTracker(ShadowTracker* tracker);
    /// These layers go into a second map, which is only drawn when it is marked dirty.
    LayerMask staticsCullingMask() const { return staticsMask_; }
    void SetStaticsCullingMask(LayerMask mask);
    ShadowTracker* staticsShadowTracker() const { return staticsTracker_; }
    void SetStaticsShadowTracker(ShadowTracker* tracker);
    /// Null stands for the main camera.
    Camera* viewCamera() const { return viewCamera_; }
    void SetViewCamera(Camera* camera) { viewCamera_ = camera; }

    void RecacheStaticsShadowMap() { isStaticsMapDirty_ = true; }

    /// The map that receivers read: the blurred one if shadows are soft.
    const Ptr<RenderTexture>& shadowMap() const { return shadows_ == Shadows::Hard ? map_ : blurred_[1]; }
    const Ptr<RenderTexture>& staticsShadowMap() const { return staticsMap_; }

    void OnFieldsChanged() override { Validate(); }

protected:
    void OnEnable() override;
    void OnStart() override { hasStarted_ = true; }
    void OnDisable() override { TearDown(); }
    void OnApplicationPause(bool paused) override;

private:
    friend void RegisterShadowLight(TypeRegistry& types);

    void OnLateUpdate() override;

    void Validate();
    bool ApplyProjection();
    void Create();
    void CreateCamera();
    Ptr<RenderTexture> CreateTexture(std::string_view role, int size, TextureFormat format,
                                     int depthBits) const;
    void CreateBlur();
    void CreateStaticsMap();
    void CreateMainMap();
    void TearDown();
    bool UpdateTracker();
    void RenderStatics();
    void Blur();
    Matrix4x4 ShadowMatrix() const;
    /// Where on the main map the receivers in view read it, taking them to lie between the heights of the
    /// tracker's box, and widened by how far a shadow spreads; none if every caster must be drawn.
    std::optional<Rect> ReceiversOnMap() const;
    float ShadowSpread() const;
    std::string Describe(std::string_view problem) const;
    void Fail(std::string_view problem);

    Shadows shadows_ = Shadows::Hard;
    ShadowMapTechnique technique_ = ShadowMapTechnique::Plain;
    ShadowMapProjection projection_ = ShadowMapProjection::Orthographic;
    ShadowMapSize size_ = ShadowMapSize::_512;
    Color color_ = Color::black;
    float strength_ = 1;
    float depthBias_ = 0.01f;
    float sizeFudge_ = 1;
    LayerMask cullingMask_ = LayerMask::Everything();
    Handle<ShadowTracker> tracker_;
    LayerMask staticsMask_;
    Handle<ShadowTracker> staticsTracker_;
    Handle<Camera> viewCamera_;

    /// What the setters last saw, which the fields run ahead of when they are read from XML.
    struct {
        std::optional<Shadows> shadows;
        std::optional<ShadowMapTechnique> technique;
        std::optional<ShadowMapProjection> projection;
        std::optional<ShadowMapSize> size;
        std::optional<LayerMask> staticsMask;
        Handle<ShadowTracker> staticsTracker;
    } applied_;

    Handle<Camera> camera_;
    ShadowMapTechniqueKeyword keyword_ = ShadowMapTechniqueKeyword::Off;
    Ptr<Shader> mapShader_;
    Ptr<RenderTexture> map_;
    Ptr<RenderTexture> staticsMap_;
    // The horizontal step, then the vertical one.
    std::array<Ptr<RenderTexture>, 2> blurred_;
    std::array<Ptr<Material>, 2> blurMaterials_;

    bool hasStarted_ = false;
    bool isMapInitialised_ = false;
    bool shouldRecreate_ = false;
    bool isTrackerValid_ = false;
    bool hasStaticsMap_ = false;
    bool isStaticsMapDirty_ = false;
};

void RegisterShadowLight(TypeRegistry& types);

}  // namespace Tav
