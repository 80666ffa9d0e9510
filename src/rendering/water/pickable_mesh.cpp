/*
 * Picks the nearest triangle that a segment meets. `PickManager::Pick` asks the registered meshes
 * in turn; a mesh carries the segment into its own space, then tests its bounds, each triangle's
 * box and at last the triangle itself. Directions are not normalized on the way, so a hit's
 * distance is a fraction of the segment and can be compared between meshes of different scale. The
 * triangle data lives from `OnEnable` to `OnDisable`, and a hit refers into it, so read its normal
 * and texture coordinates while the mesh is enabled.
 */
#include "rendering/water/pickable_mesh.h"

#include "engine/engine.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/transform.h"
#include "rendering/water/math_routines.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

struct Picking : EngineModule {
    PickManager manager;
};

// Boxes that only touch are not apart. Triangles that lie flat along an axis rely on this, as
// their boxes have no thickness.
bool AreApart(Vector3 aMin, Vector3 aMax, Vector3 bMin, Vector3 bMax) {
    for (int axis = 0; axis < 3; ++axis) {
        if (aMin[axis] > bMax[axis] || aMax[axis] < bMin[axis]) return true;
    }
    return false;
}

}  // namespace

PickableMesh::Ray PickableMesh::Ray::FromViewport(Vector2 viewport, const Matrix4x4& NDCToWorld) {
    // Maps 0 to 1 onto -1 to 1, so the middle, 0.5, becomes 0. Depth runs from -1 at the near
    // plane to 1 at the far one.
    const Vector2 device = viewport * 2 - Vector2::one;
    const Vector3 near = NDCToWorld.MultiplyPoint(Vector3(device, -1));
    return {near, NDCToWorld.MultiplyPoint(Vector3(device, 1)) - near};
}

PickableMesh::Ray PickableMesh::Ray::FromPixel(Vector2 pixel, const Camera& camera) {
    Matrix4x4 toWorld;
    MATH::NDC_TO_WORLD(toWorld, camera);
    const Rect view = camera.pixelRect().ToRect();
    return FromViewport({pixel.x / view.width, pixel.y / view.height}, toWorld);
}

Vector3 PickableMesh::Intersection::normal() const {
    return mesh ? At(mesh->triangles_, triangle).normal : Vector3::zero;
}

Vector2 PickableMesh::Intersection::texcoord() const {
    if (!mesh) return Vector2::zero;
    const auto& [first, second, third] = At(mesh->triangles_, triangle).uvs;
    // The first vertex has the remaining weight: u = 0.25 and v = 0.5 leave it 0.25.
    return first + (third - first) * u + (second - first) * v;
}

PickableMesh::Barycenter::Barycenter(const MeshData& mesh, size_t firstIndex) {
    std::array<Vector3, 3> points;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = At(mesh.vertices, mesh.triangles[firstIndex + i]);
        uvs[i] = At(mesh.uv[0], mesh.triangles[firstIndex + i]).xy();
    }
    corner = points[0];
    min = Vector3::Min(corner, Vector3::Min(points[1], points[2]));
    max = Vector3::Max(corner, Vector3::Max(points[1], points[2]));
    v0 = points[2] - corner;
    v1 = points[1] - corner;
    // A triangle without area gets a zero normal, so `Intersect` rejects it before it uses
    // `coeff`, which is then a division by zero.
    normal = Vector3::Cross(v1, v0).normalized();
    dot00 = Vector3::Dot(v0, v0);
    dot01 = Vector3::Dot(v0, v1);
    dot11 = Vector3::Dot(v1, v1);
    coeff = 1 / (dot11 * dot00 - dot01 * dot01);
}

bool PickableMesh::Barycenter::Intersect(const Ray& ray, Intersection& hit) const {
    // How far the whole ray sinks towards the front face, and how high it starts above it.
    // Starting 3 above and sinking 4 gives a distance of 0.75. Rays that are parallel, come from
    // behind or start behind are rejected.
    const float approach = -Vector3::Dot(ray.direction, normal);
    const float height = Vector3::Dot(normal, ray.origin) - Vector3::Dot(normal, corner);
    if (approach < MATH::EPSILON || height < 0) return false;

    hit.distance = height / approach;
    const Vector3 point = ray.origin + ray.direction * hit.distance - corner;
    const float along0 = Vector3::Dot(point, v0);
    const float along1 = Vector3::Dot(point, v1);
    // Solves point = u * v0 + v * v1. With v0 = (2, 0, 0), v1 = (0, 2, 0) and the point (1, 0.5,
    // 0), `coeff` is 1/16, u is 0.5 and v is 0.25; their sum of 0.75 is within the triangle.
    hit.u = coeff * (along0 * dot11 - along1 * dot01);
    hit.v = coeff * (along1 * dot00 - along0 * dot01);
    return hit.u >= 0 && hit.v >= 0 && hit.u + hit.v <= 1;
}

void PickableMesh::OnEnable() {
    const auto* renderer = GetComponent<MeshRenderer>();
    const Mesh* mesh = renderer ? renderer->sharedMesh.get() : nullptr;
    if (!mesh || mesh->vertexCount() == 0 || mesh->data().uv[0].empty() || mesh->indexCount() < 3)
        return SetEnabled(false);

    // Layer, bounds and triangles stay as they are now until the component is enabled again. Only
    // the matrix follows later, in `OnUpdate`.
    layer_ = sceneNode().layer();
    bounds_ = mesh->bounds();
    worldToLocal_ = transform().worldToLocalMatrix();
    // Indices left over after the last full triple are skipped.
    for (size_t i = 0; i + 3 <= mesh->data().triangles.size(); i += 3)
        triangles_.emplace_back(mesh->data(), i);
    PickManager::instance().Add(this);
}

void PickableMesh::OnDisable() {
    PickManager::instance().Remove(this);
    triangles_ = {};
}

void PickableMesh::OnUpdate() {
    worldToLocal_ = transform().worldToLocalMatrix();
}

bool PickableMesh::PickBounds(const Ray& ray, LayerMask mask) const {
    float tmin = 0;
    float tmax = 0;
    return PickBounds(ray, mask, tmin, tmax);
}

bool PickableMesh::PickBounds(const Ray& ray, LayerMask mask, float& tmin, float& tmax) const {
    tmin = tmax = 0;
    if (!mask.Contains(layer_)) return false;
    tmin = -Mathf::Infinity;
    tmax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        // Infinite if the ray does not move along this axis. Between the two faces the interval
        // then stays as it is; outside them both ends get the same infinite sign and the ray
        // misses.
        const float reciprocal = 1 / ray.direction[axis];
        float enter = (bounds_.min()[axis] - ray.origin[axis]) * reciprocal;
        float leave = (bounds_.max()[axis] - ray.origin[axis]) * reciprocal;
        if (reciprocal < 0) std::swap(enter, leave);
        if (tmin > leave || enter > tmax) return false;
        // A ray that runs within a face gives NaN, which leaves the interval as it is.
        if (enter > tmin) tmin = enter;
        if (leave < tmax) tmax = leave;
    }
    // The interval must overlap the segment, 0 to 1, not just the endless line.
    return tmin < 1 && tmax > 0;
}

bool PickableMesh::Pick(Intersection& result, const Ray& ray, LayerMask mask) const {
    result = {};
    const Ray local{worldToLocal_.MultiplyPoint3x4(ray.origin), worldToLocal_.MultiplyVector(ray.direction)};
    if (!PickBounds(local, mask)) return false;

    // The segment's own box cheaply rules out most triangles that are far from it.
    const Vector3 end = local.origin + local.direction;
    const Vector3 min = Vector3::Min(local.origin, end);
    const Vector3 max = Vector3::Max(local.origin, end);
    for (int i = 0; i < std::ssize(triangles_); ++i) {
        const Barycenter& triangle = triangles_[i];
        if (AreApart(triangle.min, triangle.max, min, max)) continue;
        Intersection hit{.mesh = this, .triangle = i};
        if (triangle.Intersect(local, hit) && hit.distance < result.distance) result = hit;
    }
    return result.mesh != nullptr;
}

PickManager& PickManager::instance() {
    return GetModule<Picking>().manager;
}

bool PickManager::Pick(PickableMesh::Intersection& result, const PickableMesh::Ray& ray,
                       LayerMask mask) const {
    result = {};
    for (int i = 0; i < Count(); ++i) {
        const PickableMesh& mesh = (*this)[i];
        PickableMesh::Intersection hit;
        // Of equally near hits the first mesh asked wins; that order can change when a mesh is
        // removed.
        if (mesh.sceneNode().activeInHierarchy() && mesh.Pick(hit, ray, mask) &&
            hit.distance < result.distance)
            result = hit;
    }
    return result.mesh != nullptr;
}

void RegisterPickableMesh(TypeRegistry& types) {
    types.Class<PickableMesh, Component>("PickableMesh");
}

}  // namespace Tav
