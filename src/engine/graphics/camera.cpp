/*
 * Turns a camera's settings and its node's pose into matrices, converts points between world,
 * viewport and screen, and hands complete setups to RenderCamera. Matrices and pixel sizes are
 * worked out anew on each request, so a changed setting, pose or target needs no refresh. The
 * screen conversions go through the viewport ones, which use the same matrices that Render passes
 * on. Enabled cameras stand in the graphics system's list in the order they were enabled, and the
 * static lookups read from there.
 */
#include "engine/graphics/camera.h"

#include <algorithm>

#include "engine/graphics/camera_pass.h"
#include "engine/graphics/graphics_system.h"
#include "engine/scene/transform.h"

namespace Tav {
namespace {

// Read from right to left: move the eye to the origin, undo its rotation, then flip z. A point 5
// ahead of an unrotated camera ends at z = -5.
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(Quaternion::Inverse(rotation)) *
           Matrix4x4::Translate(-position);
}

Vector2 SizeOf(const RenderTarget& target) {
    return {static_cast<float>(target.width()), static_cast<float>(target.height())};
}

}  // namespace

Camera* Camera::main() {
    const std::vector<Camera*>& cameras = GraphicsSystem::Get().cameras;
    const auto found = std::ranges::find_if(cameras, &Camera::isMain);
    return found == cameras.end() ? nullptr : *found;
}

Camera* Camera::current() {
    return GraphicsSystem::Get().state.viewer.camera;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = GraphicsSystem::Get().cameras;
    // Sorts a copy, since main() depends on the order of the shared list. Being stable, it keeps
    // cameras of equal depth in the order they were enabled.
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    return cameras;
}

void Camera::OnEnable() {
    GraphicsSystem::Get().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(GraphicsSystem::Get().cameras, this);
}

void Camera::CopyFrom(const Camera& other) {
    static_cast<CameraSettings&>(*this) = other;
    transform().SetPositionAndRotation(other.transform().position(), other.transform().rotation());
}

RectInt Camera::pixelRect() const {
    const Vector2 size = SizeOf(target);
    // Clipped before scaling: on an 800 by 600 target, a rect of {-0.5, 0, 1, 1} becomes the left
    // 400 by 600 pixels.
    const Rect inside = Rect::Intersection(rect, {0, 0, 1, 1});
    return RectInt::Round({Vector2::Scale(inside.position(), size), Vector2::Scale(inside.size(), size)});
}

void Camera::SetPixelRect(Rect pixels) {
    const Vector2 size = SizeOf(target);
    rect = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

float Camera::aspect() const {
    if (customAspect) return *customAspect;
    const Rect pixels = pixelRect().ToRect();
    // At least one pixel each way, so an empty rectangle gives 1 and not a division by zero.
    return std::max(pixels.width, 1.0f) / std::max(pixels.height, 1.0f);
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection) return *customProjection;
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    const float halfWidth = orthographicSize * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                            farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customWorldToCamera) return *customWorldToCamera;
    return ViewMatrix(transform().position(), transform().rotation());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 inView = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(inView, 1);
    // A point with w = 0 has no projection and lands at the centre, (0.5, 0.5). The returned z
    // comes from view space, so it is a distance and not a device depth.
    const Vector2 device = clip.w == 0 ? Vector2::zero : clip.xy() / clip.w;
    return Vector3((device + Vector2::one) / 2, -inView.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4x4 unproject = projectionMatrix().inverse();
    const Vector2 device = viewport.xy() * 2 - Vector2::one;
    const Vector3 near = unproject.MultiplyPoint(Vector3(device, -1));
    const Vector3 beyond = unproject.MultiplyPoint(Vector3(device, 0));
    // Device depth is not linear in distance under perspective, so the line through two
    // unprojected points is followed in view space instead. With near.z = -1, beyond.z = -2 and a
    // wanted distance of 4, `along` is 3, which is why the interpolation must be unclamped.
    const float along = (-viewport.z - near.z) / (beyond.z - near.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(Vector3::LerpUnclamped(near, beyond, along));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect pixels = pixelRect().ToRect();
    return Vector3(pixels.position() + Vector2::Scale(viewport.xy(), pixels.size()), viewport.z);
}

Vector2 Camera::ScreenToViewport(Vector2 screen) const {
    const Rect pixels = pixelRect().ToRect();
    return {(screen.x - pixels.x) / std::max(pixels.width, 1.0f),
            (screen.y - pixels.y) / std::max(pixels.height, 1.0f)};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(Vector3(ScreenToViewport(screen.xy()), screen.z));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport, nearClipPlane));
    // Both points share one viewport position, so the difference follows the line of sight with or
    // without perspective.
    return {origin, ViewportToWorldPoint(Vector3(viewport, farClipPlane)) - origin};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return ViewportPointToRay(ScreenToViewport(screen));
}

void Camera::SetReplacementShader(Ptr<Shader> shader, std::string tag) {
    replacementShader_ = std::move(shader);
    replacementTag_ = std::move(tag);
}

void Camera::Render() {
    RenderWithShader(replacementShader_, replacementTag_);
}

void Camera::RenderWithShader(const Ptr<Shader>& shader, std::string_view tag) {
    // The setup is a snapshot: a listener that moves the camera or swaps the replacement shader
    // during the pass does not alter this rendering's matrices or shader.
    RenderCamera(*this, {.target = target,
                         .viewport = pixelRect(),
                         .view = worldToCameraMatrix(),
                         .projection = projectionMatrix(),
                         .replacement = shader,
                         .replacementTag = std::string(tag)});
}

bool Camera::RenderToCubemap(const Ptr<RenderTexture>& cube, int faceMask) {
    if (!cube || !cube->descriptor().isCube || !cube->Create()) return false;
    // Indexed by face, so the order must match the mask bits. The vertical faces need another up
    // vector, as world up is parallel to their view.
    constexpr std::pair<Vector3, Vector3> kForwardAndUp[] = {
        {Vector3::right, Vector3::up},     {Vector3::left, Vector3::up},    {Vector3::up, Vector3::back},
        {Vector3::down, Vector3::forward}, {Vector3::forward, Vector3::up}, {Vector3::back, Vector3::up}};
    // The faces of a cube texture are stored top row first.
    const Matrix4x4 projection =
        Matrix4x4::Scale({1, -1, 1}) * Matrix4x4::Perspective(90, 1, nearClipPlane, farClipPlane);
    for (int face = 0; face < 6; ++face) {
        // A mask of 5 draws faces 0 and 2, which are +X and +Y.
        if ((faceMask >> face & 1) == 0) continue;
        const auto [forward, up] = kForwardAndUp[face];
        // Flipping y in the projection reverses the winding of triangles, so `isMirrored` has the
        // pass invert its culling.
        RenderCamera(*this,
                     {.target = cube,
                      .cubeFace = face,
                      .viewport = {0, 0, cube->width(), cube->height()},
                      .view = ViewMatrix(transform().position(), Quaternion::LookRotation(forward, up)),
                      .projection = projection,
                      .isMirrored = true,
                      .replacement = replacementShader_,
                      .replacementTag = replacementTag_});
    }
    return true;
}

}  // namespace Tav
