// Cameras draw the scene. Each frame the enabled ones render in ascending `depth`; any camera, enabled or
// not, can also be rendered on demand, even from inside another camera's callbacks. A camera looks along its
// node's +z, which is -z of its view space. Screen and viewport points start at the lower left, and their z
// is the distance in front of the camera.
#pragma once

#include <optional>

#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "runtime/math/bounds.h"

namespace Tav {

class Camera;

/// For components beside a camera.
class IPostRenderListener {
public:
    virtual ~IPostRenderListener() = default;
    /// The camera has drawn everything; it is still the current one, and its target is still bound.
    virtual void OnPostRender(Camera& camera) = 0;
};

enum class CameraClearFlags {
    Skybox,  ///< Like `SolidColor`, then the material of an enabled `Skybox` beside the camera.
    SolidColor,
    Depth,
    Nothing,
};

/// Everything that `Camera::CopyFrom` carries over besides the pose.
struct CameraSettings {
    bool orthographic = false;
    float fieldOfView = 60;      ///< Vertical, in degrees.
    float orthographicSize = 5;  ///< Half the height of the view.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  ///< The order among cameras.
    LayerMask cullingMask = LayerMask::Everything();
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::black;
    Rect rect{0, 0, 1, 1};  ///< The part of the target that is cleared and drawn to.
    RenderTarget target;    ///< Assign a texture, a colour and depth pair, or null for the screen.

    // Each of these replaces the computed value for as long as it is set.
    std::optional<float> customAspect;
    std::optional<Matrix4x4> customProjection;
    std::optional<Matrix4x4> customWorldToCamera;
};

class Camera : public Component, public CameraSettings {
public:
    /// The first enabled camera that is marked `isMain`, or null.
    static Camera* main();
    /// The camera that is rendering, or null.
    static Camera* current();
    /// The enabled cameras in the order they render.
    static std::vector<Camera*> allCameras();

    bool isMain = false;
    /// When set, a renderer is drawn only if its bounds reach this rectangle of x and y in the clip space of
    /// `Render` (-1 to 1), touching included. Without perspective, clip space is an affine image of the
    /// world, so a shadow map can leave out the casters whose shadow could fall on nothing that is seen.
    std::optional<Rect> cullingRect;

    /// The settings, the target and the world pose; not `isMain`, the replacement shader or being enabled.
    void CopyFrom(const Camera& other);

    /// `rect` in pixels of the present target.
    RectInt pixelRect() const;
    void SetPixelRect(Rect pixels);
    int pixelWidth() const { return pixelRect().width; }
    int pixelHeight() const { return pixelRect().height; }
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    /// The node's scale plays no part.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Rays start on the near plane.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    /// From now on each object is drawn, with its own material's values, by the sub-shader of `shader` whose
    /// `tag` has the same value as in the object's shader, or not at all. An empty tag draws every object
    /// with the first sub-shader; a null shader ends the replacement.
    void SetReplacementShader(Ptr<Shader> shader, std::string tag);

    /// Draws at once, and leaves the target, viewport, matrices and current camera as it found them.
    void Render();
    /// With a replacement shader for this once.
    void RenderWithShader(const Ptr<Shader>& shader, std::string_view tag);
    /// From the camera's position, along the world's axes. Bits 0 to 5 of the mask are the faces +X, -X, +Y,
    /// -Y, +Z and -Z. False if the texture is no cube or cannot be created.
    bool RenderToCubemap(const Ptr<RenderTexture>& cube, int faceMask = 63);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ScreenToViewport(Vector2 screen) const;

    Ptr<Shader> replacementShader_;
    std::string replacementTag_;
};

/// The background of the camera beside it: the material is drawn on a cube around the viewer.
class Skybox : public Component {
public:
    Ptr<Material> material;
};

/// Marks a camera as one that shows lens flares.
class FlareLayer : public Component {};

}  // namespace Tav
