// Finds where a line segment meets a mesh, without physics and without allocating. Triangles are hit only
// from the front, and their edges count.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh.h"
#include "rendering/water/object_registry.h"

namespace Tav {

class TypeRegistry;

/// Takes a copy of the mesh beside it when it is enabled. It disables itself unless that has triangles and
/// texture coordinates.
class PickableMesh : public Component {
public:
    /// From the origin, at parameter 0, to origin + direction, at 1.
    struct Ray {
        Vector3 origin;
        Vector3 direction;

        /// From the near plane to the far one.
        static Ray FromViewport(Vector2 viewport, const Matrix4x4& NDCToWorld);
        static Ray FromPixel(Vector2 pixel, const Camera& camera);
    };

    struct Intersection {
        const PickableMesh* mesh = nullptr;                  ///< Null without a hit.
        float distance = std::numeric_limits<float>::max();  ///< The ray's parameter.
        float u = 0;                                         ///< The weight of the triangle's third vertex.
        float v = 0;                                         ///< That of its second.
        int triangle = 0;

        // Zero without a hit. The normal is in the mesh's space.
        Vector3 normal() const;
        Vector2 texcoord() const;
    };

    int Layer() const { return layer_; }

    /// The nearest hit of a ray in world space. It may lie a little past the ray's end.
    bool Pick(Intersection& result, const Ray& ray, LayerMask mask) const;
    /// Only tests the bounds, for a ray in the mesh's space.
    bool PickBounds(const Ray& ray, LayerMask mask) const;
    bool PickBounds(const Ray& ray, LayerMask mask, float& tmin, float& tmax) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What the test of one triangle needs, worked out once.
    struct Barycenter {
        Barycenter(const MeshData& mesh, size_t firstIndex);
        bool Intersect(const Ray& ray, Intersection& hit) const;

        std::array<Vector2, 3> uvs;
        Vector3 corner;
        Vector3 min;
        Vector3 max;
        Vector3 v0;  ///< To the third vertex.
        Vector3 v1;  ///< To the second.
        Vector3 normal;
        float dot00;
        float dot01;
        float dot11;
        float coeff;
    };

    void OnUpdate() override;

    int layer_ = 0;
    Bounds bounds_;
    std::vector<Barycenter> triangles_;
    Matrix4x4 worldToLocal_;
};

/// All enabled pickable meshes.
class PickManager : public ObjectRegistry<PickableMesh> {
public:
    static PickManager& instance();

    bool Pick(PickableMesh::Intersection& result, const PickableMesh::Ray& ray, LayerMask mask) const;
};

void RegisterPickableMesh(TypeRegistry& types);

}  // namespace Tav
