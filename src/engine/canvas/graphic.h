// Something that a canvas draws. Its geometry is rebuilt at most once per layout, and only after it was
// marked dirty. It is hit by its rectangle, even if it has no vertices. A node may have several, drawn in
// their order.
#pragma once

#include <memory>
#include <optional>

#include "engine/canvas/ui_behaviour.h"
#include "engine/canvas/vertex_builder.h"
#include "engine/canvas/widget_event.h"

namespace Tav {

class Canvas;
class Material;
class Texture;
struct ScreenGeometry;

/// Multiplies a graphic's colour. In XML: "top bottom".
struct VerticalGradient {
    Color top = Color::white;
    Color bottom = Color::white;

    bool operator==(const VerticalGradient&) const = default;
};

class Graphic : public UIBehaviour {
public:
    Graphic();
    ~Graphic() override;

    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color color);
    const VerticalGradient& gradient() const { return gradient_; }
    void SetGradient(const VerticalGradient& gradient);

    /// Null stands for the canvas's own. The graphic's texture is the material's "_MainTex" while it is
    /// drawn.
    const Ptr<Material>& material() const { return material_; }
    void SetMaterial(Ptr<Material> material);
    /// Never null. By default the material's main texture, else white.
    virtual Ptr<Texture> mainTexture() const;

    /// The nearest one on or above the node, or null.
    Canvas* canvas() const;
    /// The rectangle that geometry made from it should cover. Graphics keep their geometry in the canvas's
    /// units and snap at most their drawn origin to a pixel (`snapsToPixels`), so it is the rectangle itself.
    Rect GetPixelAdjustedRect() const;
    /// Whether, when it was last drawn, its rectangle lay wholly outside its masks.
    bool culled() const { return culled_; }
    /// As of the last rebuild.
    const VertexBuilder& geometry() const { return geometry_; }

    // These do nothing while the graphic is not active and enabled; enabling it marks everything dirty.
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual void SetLayoutDirty();
    void SetAllDirty();

    // Raised by the three above.
    WidgetEvent<> onVerticesDirty;
    WidgetEvent<> onMaterialDirty;
    WidgetEvent<> onLayoutDirty;

    /// Asked about a point that lies within the rectangle. The camera is the canvas's, or null.
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/, Camera* /*eventCamera*/) const {
        return true;
    }

    /// Rebuilds the geometry now if it is dirty.
    void Rebuild();

    void OnRectTransformDimensionsChange() override;
    void OnFieldsChanged() override;

protected:
    /// By default: `OnPopulateMesh`, then the gradient.
    virtual void UpdateGeometry();
    /// `builder` is empty. By default: the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexBuilder& builder);
    /// For an override of `UpdateGeometry`: copies the positions, colours, first uv set and triangles.
    void SetMesh(const Mesh& mesh);
    /// Call it again for every change: it is what marks the geometry as changed.
    VertexBuilder& EditGeometry();

    /// Just before each drawing, with the pixels of the screen per unit of the canvas and the node's own
    /// scale relative to the canvas.
    virtual void OnWillDraw(float /*canvasScale*/, float /*zoom*/) {}
    /// Whether the local origin is moved to the nearest pixel corner.
    virtual bool snapsToPixels() const { return false; }
    /// Whether nothing shows through anywhere in the rectangle, at full opacity and with the canvas's
    /// material.
    virtual bool isOpaque() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasRenderer;
    friend void RegisterGraphic(TypeRegistry& types);

    Color color_ = Color::white;
    VerticalGradient gradient_;
    Ptr<Material> material_;
    VertexBuilder geometry_;
    std::unique_ptr<ScreenGeometry> onScreen_;
    bool isDirty_ = false;
    bool isGeometryChanged_ = true;
    bool culled_ = false;
};

void RegisterGraphic(TypeRegistry& types);

}  // namespace Tav
