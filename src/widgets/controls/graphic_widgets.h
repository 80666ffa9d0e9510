// Two graphics without a sprite: a ring or an arc of one, and an invisible target for the pointer.
#pragma once

#include "engine/canvas/graphic.h"

namespace Tav {

/// The ring fills the rectangle's ellipse around the pivot, and takes the pointer only where it is drawn.
/// The texture's u runs from 1 at the start to 0 at the end, its v from 0 inside to 1 outside.
class Segment : public Graphic {
public:
    /// Quads along the arc.
    int nSegments() const { return nSegments_; }
    void SetNSegments(int count) { Set(nSegments_, count); }
    /// Counter-clockwise from the positive x axis.
    float startDegrees() const { return startDegrees_; }
    void SetStartDegrees(float degrees) { Set(startDegrees_, degrees); }
    float endDegrees() const { return endDegrees_; }
    void SetEndDegrees(float degrees) { Set(endDegrees_, degrees); }
    /// The ring's thickness.
    float width() const { return width_; }
    void SetWidth(float width) { Set(width_, width); }
    Ptr<Texture> texture() const { return mainTexture(); }
    void SetTexture(const Ptr<Texture>& texture) { Set(texture_, texture); }

    Ptr<Texture> mainTexture() const override { return texture_ ? texture_ : Graphic::mainTexture(); }
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(VertexBuilder& builder) override;

private:
    friend void RegisterGraphicWidgets(TypeRegistry& types);

    template <class T>
    void Set(T& field, const T& value) {
        if (Change(field, value)) SetAllDirty();
    }

    int nSegments_ = 32;
    float startDegrees_ = -180;
    float endDegrees_ = 180;
    float width_ = 10;
    Ptr<Texture> texture_;
};

/// Has no vertices, and is never rebuilt.
class NullGraphic : public Graphic {
public:
    void SetVerticesDirty() override;
    void SetMaterialDirty() override;

protected:
    void OnPopulateMesh(VertexBuilder& builder) override { builder.Clear(); }
};

void RegisterGraphicWidgets(TypeRegistry& types);

}  // namespace Tav
