// Triangles in main memory, sent to the device when they are next drawn after a change. Front faces wind
// clockwise. Drawing a mesh whose channels differ in length or whose indices overrun them throws.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/resources/asset.h"
#include "runtime/math/bounds.h"
#include "runtime/math/color.h"

namespace Tav {

class DeviceMesh;

struct BoneWeight {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};
};

/// Every channel is either empty or as long as `vertices`. Shaders read white for missing colours.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Color32> colors;
    std::array<std::vector<Vector4>, 3> uv;
    std::vector<uint32_t> triangles;  ///< Three indices each.

    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindPoses;  ///< From mesh space to each bone's space.

    /// Keeps the memory.
    void Clear();
    /// Two triangles over the vertices `first` to `first + 3`, which go round clockwise.
    void AddQuadTriangles(uint32_t first);
    /// Throws if the channels or indices do not fit together.
    void Validate() const;
};

class Mesh : public Asset {
public:
    explicit Mesh(MeshData data = {});
    ~Mesh() override;

    // Shared shapes of size 1 around the origin; not to be changed. As asset paths: "Cube" and "Quad".
    static const Ptr<Mesh>& cube();
    /// In the xy plane, facing -z.
    static const Ptr<Mesh>& quad();

    Ptr<Mesh> Clone() const;

    const MeshData& data() const { return data_; }
    /// Call it again for every change: it is what marks the mesh as changed.
    MeshData& Edit();
    /// Empties the mesh and forgets bounds that were set.
    void Clear();
    int vertexCount() const { return static_cast<int>(data_.vertices.size()); }
    int indexCount() const { return static_cast<int>(data_.triangles.size()); }

    /// Around the vertices, unless it was set.
    const Bounds& bounds() const;
    /// Holds until `RecalculateBounds` or `Clear`.
    void SetBounds(const Bounds& bounds) { givenBounds_ = bounds; }
    void RecalculateBounds() { givenBounds_.reset(); }

    /// For the drawing code: the up-to-date device copy.
    DeviceMesh& Resident();

private:
    MeshData data_;
    std::optional<Bounds> givenBounds_;
    mutable std::optional<Bounds> measuredBounds_;
    std::unique_ptr<DeviceMesh> device_;
    bool isChanged_ = true;
};

}  // namespace Tav
