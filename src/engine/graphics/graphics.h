// Immediate drawing. Every call takes effect at once, in any phase of the frame, on the active target, inside
// the viewport and scissor, with the active pass (`Material::SetPass`) and the current matrices.
//
// "The screen" is a texture of the size of `Screen` that is copied into the window when the frame is
// presented. A draw may sample a texture that it also draws into: it then reads a copy made just before.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "runtime/base/disposable.h"

namespace Tav {

class Camera;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color = Color::gray;
    float density = 0.01f;
    float startDistance = 0;
    float endDistance = 300;
};

struct GraphicsCapabilities {
    std::string api;          ///< The name and version of the drawing interface.
    std::string driver;       ///< The name of the device.
    bool isSoftware = false;  ///< Pixels are computed on the CPU, so every full-screen pass counts.
    int maxTextureSize = 4096;
    int maxSamples = 4;
    bool depthTextures = true;
    /// If set, a render texture is created only if this agrees.
    std::function<bool(const RenderTextureDescriptor&)> allowRenderTexture;
};

struct GraphicsStatistics {
    // Since the start of the frame.
    int drawCalls = 0;
    int triangles = 0;
    /// Created and not yet released, not counting the screen.
    int renderTextures = 0;
};

struct StripVertex {
    Vector3 position;
    Vector2 uv;
};

namespace Graphics {

/// A test may change these to stand in for a lesser device.
GraphicsCapabilities& capabilities();
bool SupportsRenderTextureFormat(TextureFormat format);
GraphicsStatistics statistics();
FogSettings& fog();

const RenderTarget& activeTarget();
/// Null is the screen. The viewport becomes the whole target and the scissor is lifted.
void SetRenderTarget(RenderTarget target);
RectInt viewport();
void SetViewport(RectInt pixels);
/// In pixels of the target; nothing lifts it.
void SetScissor(std::optional<RectInt> pixels);
/// Within the viewport and the scissor.
void Clear(bool depth, bool color, Color background = Color::clear);

void PushMatrix();
/// Throws if nothing was pushed.
void PopMatrix();
void SetMatrices(const Matrix4x4& view, const Matrix4x4& projection);
/// (0, 0) to (1, 1) covers the viewport.
void LoadOrtho();
/// The projection as the device wants it. OpenGL ES takes it as it is, for the screen and for textures alike.
inline Matrix4x4 GetGpuProjectionMatrix(const Matrix4x4& projection, bool /*intoTexture*/) {
    return projection;
}
/// Swaps front and back faces, for a view that is mirrored. Cameras rendered meanwhile inherit it.
void SetInvertCulling(bool invert);

/// Puts the target, viewport, scissor, matrices, active pass and current camera back when it goes out of
/// scope.
class StateScope {
public:
    StateScope();
    ~StateScope();
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;
};

// These throw if no pass is active.
void DrawMeshNow(Mesh& mesh, const Matrix4x4& localToWorld = Matrix4x4::identity);
/// Only `indexCount` of the mesh's indices, starting at `firstIndex`.
void DrawMeshRange(Mesh& mesh, const Matrix4x4& localToWorld, int firstIndex, int indexCount);
void DrawTriangleStrip(std::span<const StripVertex> vertices);
/// A strip over the corners of `area` at z = 0, which shows `uv`. It winds counter-clockwise.
void DrawQuad(Rect area = {0, 0, 1, 1}, Rect uv = {0, 0, 1, 1});

/// Makes `destination` active and covers it with one pass of the material, or with each in turn for -1. A
/// source becomes the material's "_MainTex". Without a material the source is copied, stretched to fit.
void Blit(const Ptr<Texture>& source, RenderTarget destination, const Ptr<Material>& material = nullptr,
          int pass = -1);

/// What has been drawn to the screen so far; until the cameras run, that is the last frame.
const Ptr<RenderTexture>& screen();
/// An opaque copy of `screen`. Black without a graphics context.
Ptr<Texture2D> CaptureScreenshot();

/// Runs when any camera has drawn its renderers with their own shaders, before its `IPostRenderListener`s,
/// with its target, viewport and matrices set.
[[nodiscard]] Disposable OnCameraDrawn(std::function<void(Camera&)> draw);

/// What the driver has complained of since the last call; empty if nothing. Each presented frame logs it.
std::string TakeErrors();

}  // namespace Graphics
}  // namespace Tav
