// The engine module behind `Graphics`: it owns the device, the screen texture and the drawing state, knows
// the enabled cameras, renderers and lights, and renders and presents each frame.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "engine/graphics/device/device.h"
#include "engine/scene/handle.h"

namespace Tav {

class Light;
class Renderer;
struct ShaderPass;

struct ViewMatrices {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
};

/// What shaders are told about the camera that is rendering.
struct Viewer {
    Handle<Camera> camera;
    Vector3 position;
    Vector3 forward = Vector3::forward;
    Vector4 planes{0.3f, 1000, 0, 0};  ///< Near, far, and 1 if orthographic.
    Vector3 toLight = Vector3(-0.4f, 0.85f, -0.35f).normalized();
    Color lightColor = Color::white;
    bool hasOwnLight = false;  ///< The camera and the light are both for one single layer.
};

/// What a camera draws: boxes in its view that also reach its culling rectangle, if it has one.
struct ViewCulling {
    Matrix4x4 worldToClip;
    ViewFrustum frustum{worldToClip};
    std::optional<Rect> rect;  ///< Of x and y in clip space, touching included.

    bool Sees(const Bounds& bounds) const;
};

/// Everything that a `Graphics::StateScope` puts back.
struct DrawState {
    RenderTarget target;
    int cubeFace = 0;
    std::optional<RectInt> viewport;  ///< Without one, the whole target.
    std::optional<RectInt> scissor;
    ViewMatrices matrices;
    std::vector<ViewMatrices> pushedMatrices;
    bool invertCulling = false;
    Viewer viewer;
    std::optional<ViewCulling> culling;  ///< While a camera draws.
    Ptr<Material> material;
    int pass = 0;
    Color rendererColor = Color::white;
};

struct MeshRange {
    Mesh& mesh;
    int firstIndex = 0;
    int indexCount = mesh.indexCount();
};

class GraphicsSystem : public EngineModule {
public:
    explicit GraphicsSystem(Engine& engine);
    static GraphicsSystem& Get() { return GetModule<GraphicsSystem>(); }

    void OnPhase(FramePhase phase) override;

    GraphicsDevice& device() const { return *device_; }
    /// Sized to the screen; once the cameras have started, the last frame is gone from it.
    const Ptr<RenderTexture>& Screen();
    RectInt Viewport() const;
    GraphicsStatistics Statistics() const;

    void Clear(bool depth, std::optional<Color> color);
    /// `pass` belongs to `shader`, which is the material's own or a replacement.
    void Draw(const MeshRange& range, const Matrix4x4& model, const Material& material, const Shader& shader,
              ShaderPass& pass);
    /// One copy of the mesh for each instance, in order, in one call; `mirrors` says whether their models all
    /// do. False, having drawn nothing, if the pass cannot be instanced or does not compile so.
    bool DrawInstanced(Mesh& mesh, bool mirrors, std::span<const InstanceData> instances,
                       const Material& material, const Shader& shader, ShaderPass& pass);

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    /// In the order they were enabled.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<WeakPtr<std::function<void(Camera&)>>> cameraHooks;

    DrawState state;
    std::vector<DrawState> savedStates;
    FogSettings fog;

    Ptr<Texture2D> white, black;
    Ptr<RenderTexture> blackCube;
    Ptr<Mesh> cube, quad;
    Ptr<Mesh> strip;  ///< Reused by every immediate strip.

private:
    /// Nothing if the target has no buffer to draw to.
    std::optional<DeviceTarget> ResolveTarget();
    void Submit(const MeshRange& range, const Matrix4x4& model, bool mirrors, const Material& material,
                const Shader& shader, const ShaderPass& pass, DeviceProgram* program,
                std::span<const InstanceData> instances);
    void RenderCameras();
    void Present();

    std::unique_ptr<GraphicsDevice> device_;
    Ptr<RenderTexture> screen_;
    bool isScreenStale_ = false;
    bool isPictureUnshown_ = false;
    std::vector<Renderer*> renderers_;
    std::vector<UniformValue> values_;
    GraphicsStatistics statistics_;
};

}  // namespace Tav
