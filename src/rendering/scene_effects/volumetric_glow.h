// A glow around a rectangle: the node's unit square in x and z, scaled by the node. All of its vertices lie
// on the rectangle's corners; the shader pushes the outer ones away by the glow's size.
#pragma once

#include "engine/graphics/renderer.h"

namespace Tav {

class TypeRegistry;

class VolumetricGlow : public Component {
public:
    static constexpr int GLOW_MESH_VERTICES = 16;

    Color innerColor() const { return inner_; }
    void SetInnerColor(Color color);
    Color outerColor() const { return outer_; }
    void SetOuterColor(Color color);
    /// The width of the band around the rectangle; never negative.
    float glowSize() const { return size_; }
    void SetGlowSize(float size);
    /// Otherwise the band turns toward the viewer.
    bool restrictToGlowPlane() const { return isRestricted_; }
    void SetRestrictToGlowPlane(bool restrict);

protected:
    virtual void WriteColors() = 0;
    virtual void WriteShape() = 0;

    /// Into the 16 vertices of that slot, which are added if they do not exist.
    void WriteVertices(MeshData& mesh, int slot) const;
    Bounds worldBounds() const;

private:
    void OnLateUpdate() final;

    Color inner_ = Color::white;
    Color outer_{1, 1, 1, 0};
    float size_ = 1;
    bool isRestricted_ = true;
    bool isShapeStale_ = false;
};

/// All of these are drawn in one call. Moving one sends all of them to the device again.
class StaticVolumetricGlow : public VolumetricGlow {
public:
    /// Null while none is enabled.
    static MeshRenderer* batch();
    /// Its place in the batch; -1 while it is disabled.
    int slot() const { return slot_; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void WriteColors() override;
    void WriteShape() override;

    int slot_ = -1;
};

/// With a mesh and a material of its own.
class DynamicVolumetricGlow : public VolumetricGlow {
    void OnEnable() override;
    void OnDisable() override;
    void WriteColors() override;
    void WriteShape() override;

    Handle<MeshRenderer> renderer_;
};

/// Gives a glow's material the inverse view-projection matrix of each camera that is about to draw it.
class VolumetricGlowHelper : public Component, public IWillRenderListener {
public:
    Ptr<Material> material;

    void OnWillRenderObject(Camera& camera) override;
};

void RegisterVolumetricGlow(TypeRegistry& types);

}  // namespace Tav
