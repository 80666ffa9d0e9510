// Ribbons that turn their flat side to the camera. Width and colour run from the first point to the last, the
// texture's u runs along the ribbon and its v across. Widths are world units whatever the node's scale.
#pragma once

#include <span>

#include "engine/graphics/renderer.h"

namespace Tav {

enum class LineTextureMode {
    Stretch,  ///< Once over the whole length.
    Tile,     ///< Once for each world unit.
};

class RibbonRenderer : public Renderer {
public:
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = Color::white;
    Color endColor = Color::white;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    /// Lies level, facing up, instead of facing the camera.
    bool flat = false;

    Bounds bounds() const override;
    RenderGeometry PrepareGeometry(const Camera& camera) override;

protected:
    std::string_view defaultShaderName() const override { return "Kel/Particle"; }
    /// Appends the points in world space.
    virtual void CollectPoints(std::vector<Vector3>& points) const = 0;

private:
    const std::vector<Vector3>& WorldPoints() const;

    mutable std::vector<Vector3> points_;
    Ptr<Mesh> mesh_;
};

class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vector3> positions;
    /// Otherwise the positions are in the node's space.
    bool useWorldSpace = true;
    bool loop = false;

protected:
    void CollectPoints(std::vector<Vector3>& points) const override;
};

/// The path its node took over the last `time` seconds of scaled time. It starts at the node.
class TrailRenderer : public RibbonRenderer {
public:
    float time = 1;
    /// How far the node must move to leave another point.
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear() { marks_.clear(); }
    int positionCount() const { return static_cast<int>(marks_.size()); }

protected:
    void CollectPoints(std::vector<Vector3>& points) const override;

private:
    struct Mark {
        Vector3 position;
        double leftAt = 0;
    };

    void OnLateUpdate() override;

    std::vector<Mark> marks_;  ///< Oldest first.
};

}  // namespace Tav
