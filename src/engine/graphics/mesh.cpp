/*
 * Keeps a mesh's data in main memory and brings the device copy up to date on demand. Edit marks
 * the data as changed and drops the measured bounds; bounds() and Resident() then redo their work
 * when next asked.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>

#include "engine/graphics/graphics_system.h"

namespace Tav {

void MeshData::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    for (auto& set : uv) set.clear();
    triangles.clear();
    boneWeights.clear();
    bindPoses.clear();
}

void MeshData::AddQuadTriangles(uint32_t first) {
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// The bind poses are not checked, as they go by bone and not by vertex.
void MeshData::Validate() const {
    for (const size_t size : {normals.size(), tangents.size(), colors.size(), uv[0].size(), uv[1].size(),
                              uv[2].size(), boneWeights.size()}) {
        if (size != 0 && size != vertices.size()) {
            throw InvalidOperationException("A channel of the mesh is not as long as its vertices");
        }
    }
    // The test for empty comes first because `max` needs at least one element.
    if (triangles.size() % 3 != 0 || (!triangles.empty() && std::ranges::max(triangles) >= vertices.size())) {
        throw InvalidOperationException("The triangles of the mesh do not fit its vertices");
    }
}

Mesh::Mesh(MeshData data) : data_(std::move(data)) {}

Mesh::~Mesh() = default;

const Ptr<Mesh>& Mesh::cube() {
    return GraphicsSystem::Get().cube;
}

const Ptr<Mesh>& Mesh::quad() {
    return GraphicsSystem::Get().quad;
}

// The device copy is not shared: the clone starts as changed and uploads its own.
Ptr<Mesh> Mesh::Clone() const {
    const auto copy = Make<Mesh>(data_);
    copy->name = name;
    copy->givenBounds_ = givenBounds_;
    return copy;
}

MeshData& Mesh::Edit() {
    isChanged_ = true;
    measuredBounds_.reset();
    return data_;
}

void Mesh::Clear() {
    Edit().Clear();
    givenBounds_.reset();
}

const Bounds& Mesh::bounds() const {
    if (givenBounds_) return *givenBounds_;
    if (!measuredBounds_) measuredBounds_ = Bounds::Around(data_.vertices);
    return *measuredBounds_;
}

DeviceMesh& Mesh::Resident() {
    GraphicsDevice& device = GraphicsSystem::Get().device();
    // A device mesh that is no longer alive is replaced, and the new one is empty, so the data
    // must go up again.
    if (!device_ || !device_->isAlive()) {
        device_ = device.CreateMesh();
        isChanged_ = true;
    }
    if (isChanged_) {
        // If this throws, the mesh stays marked as changed and the next draw checks it again.
        data_.Validate();
        device.UploadMesh(*device_, data_);
        isChanged_ = false;
    }
    return *device_;
}

}  // namespace Tav
