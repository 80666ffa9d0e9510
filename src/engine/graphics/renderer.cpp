/*
 * Holds what a renderer draws and hands it over as a mesh with a matrix. Materials and meshes stay
 * shared until `materials`, `material` or `mesh` is called, which swaps in copies owned by this
 * renderer. Enabling and disabling add it to and remove it from the graphics system. A skinned
 * renderer first poses its mesh from the bones into a separate one, leaving the shared mesh
 * untouched.
 */
#include "engine/graphics/renderer.h"

#include <algorithm>

#include "engine/graphics/graphics_system.h"
#include "engine/scene/transform.h"

namespace Tav {

void Renderer::SetSharedMaterials(std::vector<Ptr<Material>> materials) {
    materials_ = std::move(materials);
}

Ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

// With several materials just the first slot changes, and null leaves that slot empty. Otherwise
// the list ends up with one entry, or none for null.
void Renderer::SetSharedMaterial(Ptr<Material> material) {
    if (materials_.size() > 1) {
        materials_.front() = std::move(material);
    } else {
        materials_.assign(material ? 1 : 0, material);
    }
}

// Clones whatever is not yet a copy of its own, so repeated calls return the same materials, and
// one assigned since the last call is cloned on the next. A material shared by two slots becomes
// two separate copies.
const std::vector<Ptr<Material>>& Renderer::materials() {
    if (materials_.empty()) SetSharedMaterial(defaultMaterial());
    for (Ptr<Material>& material : materials_) {
        if (material && std::ranges::find(ownCopies_, material) == ownCopies_.end())
            material = material->Clone();
    }
    ownCopies_ = materials_;
    return materials_;
}

Ptr<Material> Renderer::material() {
    materials();
    return sharedMaterial();
}

void Renderer::OnEnable() {
    GraphicsSystem::Get().Add(*this);
}

void Renderer::OnDisable() {
    GraphicsSystem::Get().Remove(*this);
}

MeshRenderer& MeshRenderer::CreateCube(SceneNode* parent) {
    auto& renderer = SceneNode::Create("Cube", parent).AddComponent<MeshRenderer>();
    renderer.sharedMesh = Mesh::cube();
    return renderer;
}

// Assigning another `sharedMesh` makes it differ from `ownMesh_`, so the next call clones again.
// Without a mesh an empty one is created.
const Ptr<Mesh>& MeshRenderer::mesh() {
    if (!sharedMesh || sharedMesh != ownMesh_) {
        ownMesh_ = sharedMesh ? sharedMesh->Clone() : Make<Mesh>();
        sharedMesh = ownMesh_;
    }
    return sharedMesh;
}

Bounds MeshRenderer::bounds() const {
    return (sharedMesh ? sharedMesh->bounds() : Bounds()).Transformed(transform().localToWorldMatrix());
}

RenderGeometry MeshRenderer::PrepareGeometry(const Camera&) {
    return {sharedMesh.get(), transform().localToWorldMatrix()};
}

std::vector<Matrix4x4> SkinnedMeshRenderer::BoneMatrices() const {
    std::vector<Matrix4x4> matrices = sharedMesh->data().bindPoses;
    const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
    for (size_t i = 0; i < matrices.size(); ++i) {
        const bool isAlive = i < bones.size() && bones[i];
        // Read from right to left: mesh to bone at rest, bone to world, world back to this
        // renderer. A missing bone gives identity, which leaves its vertices at rest.
        matrices[i] =
            isAlive ? worldToLocal * bones[i]->localToWorldMatrix() * matrices[i] : Matrix4x4::identity;
    }
    return matrices;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) const {
    if (!sharedMesh) return target.Clear();
    MeshData data = sharedMesh->data();
    data.Validate();
    const std::vector<Matrix4x4> matrices = BoneMatrices();
    for (size_t i = 0; i < data.boneWeights.size(); ++i) {
        const auto& [indices, weights] = data.boneWeights[i];
        const Vector3 restNormal = data.normals.empty() ? Vector3::zero : data.normals[i];
        // Summing displacements leaves whatever weight is missing at rest.
        Vector3 position = data.vertices[i];
        Vector3 normal = restNormal;
        for (size_t k = 0; k < weights.size(); ++k) {
            if (weights[k] == 0) continue;
            const Matrix4x4& bone = At(matrices, indices[k]);
            // A single weight of 0.75 on a bone that would move the vertex by 4 moves it by 3.
            position += (bone.MultiplyPoint3x4(data.vertices[i]) - data.vertices[i]) * weights[k];
            normal += (bone.MultiplyVector(restNormal) - restNormal) * weights[k];
        }
        data.vertices[i] = position;
        if (!data.normals.empty()) data.normals[i] = normal.normalized();
    }
    // The vertices are already posed, so the result becomes a plain mesh without skinning data.
    data.boneWeights.clear();
    data.bindPoses.clear();
    target.Edit() = std::move(data);
    target.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return {transform().position(), Vector3::zero};
    // A vertex is a blend of where its bones would each put it, so it stays inside the box around those.
    Bounds local = sharedMesh->bounds();
    for (const Matrix4x4& bone : BoneMatrices()) local.Encapsulate(sharedMesh->bounds().Transformed(bone));
    return local.Transformed(transform().localToWorldMatrix());
}

// Bakes anew on each call, since the bones may have moved. The returned pointer refers to a mesh
// that this renderer keeps and overwrites next time.
RenderGeometry SkinnedMeshRenderer::PrepareGeometry(const Camera&) {
    if (!posed_) posed_ = Make<Mesh>();
    BakeMesh(*posed_);
    return {posed_.get(), transform().localToWorldMatrix()};
}

}  // namespace Tav
