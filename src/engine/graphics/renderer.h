// Components that cameras draw. A renderer is drawn while it is active and enabled, its node's layer is in
// the camera's mask and its bounds are in view: once for each of its materials.
#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/scene/component.h"

namespace Tav {

class Camera;

/// For components beside a renderer.
class IWillRenderListener {
public:
    virtual ~IWillRenderListener() = default;
    /// The renderer passed the camera's culling and nothing is drawn yet. May render other cameras.
    virtual void OnWillRenderObject(Camera& camera) = 0;
};

/// A mesh and where it stands in the world.
struct RenderGeometry {
    Mesh* mesh = nullptr;  ///< Null draws nothing.
    Matrix4x4 localToWorld;
};

class Renderer : public Component {
public:
    /// Within a queue, lower orders are drawn first whatever their distance.
    int sortingOrder = 0;
    /// Shaders multiply by it, so that one renderer can be tinted or faded without a material of its own.
    Color color = Color::white;

    /// The materials as they are, which other renderers may use too. With none, a default one is drawn with.
    const std::vector<Ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ptr<Material>> materials);
    /// The first of them, or null.
    Ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(Ptr<Material> material);

    /// Replaces the shared materials by copies of this renderer's own, unless it has done so already.
    const std::vector<Ptr<Material>>& materials();
    /// The first of those; null only if there is not even a default.
    Ptr<Material> material();
    /// The material of a renderer that was given none.
    Ptr<Material> defaultMaterial() const { return Material::Default(defaultShaderName()); }

    /// In world space.
    virtual Bounds bounds() const = 0;
    /// Called just before each draw, so the mesh may be built to face the camera.
    virtual RenderGeometry PrepareGeometry(const Camera& camera) = 0;

protected:
    virtual std::string_view defaultShaderName() const { return "Kel/Lit"; }

    // Overrides must call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class GraphicsSystem;

    std::vector<Ptr<Material>> materials_;
    std::vector<Ptr<Material>> ownCopies_;
    size_t listIndex_ = 0;  ///< Place among the enabled renderers.
};

class MeshRenderer : public Renderer {
public:
    /// "mesh" in XML.
    Ptr<Mesh> sharedMesh;

    /// A new node that shows the unit cube.
    static MeshRenderer& CreateCube(SceneNode* parent = nullptr);

    /// Replaces the shared mesh by a copy of this renderer's own (or an empty mesh), unless it has done so.
    const Ptr<Mesh>& mesh();

    Bounds bounds() const override;
    RenderGeometry PrepareGeometry(const Camera& camera) override;

private:
    Ptr<Mesh> ownMesh_;
};

/// Bends its mesh by the poses of its bones, on the CPU. A vertex without a living bone stays as it is.
class SkinnedMeshRenderer : public Renderer {
public:
    Ptr<Mesh> sharedMesh;
    std::vector<Handle<Transform>> bones;

    /// Writes the mesh as it is posed now, in this node's space.
    void BakeMesh(Mesh& target) const;

    Bounds bounds() const override;
    RenderGeometry PrepareGeometry(const Camera& camera) override;

private:
    std::vector<Matrix4x4> BoneMatrices() const;

    Ptr<Mesh> posed_;
};

}  // namespace Tav
