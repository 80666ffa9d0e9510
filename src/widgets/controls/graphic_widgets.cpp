/*
 * Builds the mesh of an elliptical ring segment and decides which pointer positions hit it,
 * reading the same rectangle, thickness and angles for both. Angles are stored in degrees and
 * become radians only for the trigonometry. The second graphic draws nothing and merely passes
 * dirty notices on to its own events.
 */
#include "widgets/controls/graphic_widgets.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/texture.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180;

Vector3 PointOnEllipse(Vector2 radii, double angle) {
    return {static_cast<float>(radii.x * std::cos(angle)), static_cast<float>(radii.y * std::sin(angle)), 0};
}

/// Below 1 inside the ellipse, above 1 outside.
double EllipseLevel(Vector2 radii, Vector2 point) {
    return std::pow(static_cast<double>(point.x) / radii.x, 2) +
           std::pow(static_cast<double>(point.y) / radii.y, 2);
}

}  // namespace

void Segment::OnPopulateMesh(VertexBuilder& builder) {
    // Both divisions below need a positive count.
    if (nSegments_ <= 0) return;
    const Vector2 outer = rectTransform().rect().size() * 0.5f;
    const Vector2 inner = outer - Vector2(width_, width_);
    const double start = startDegrees_ * RadiansPerDegree;
    // The defaults spread 360 degrees over 32 quads, 11.25 degrees each.
    const double step = (endDegrees_ * RadiansPerDegree - start) / nSegments_;
    const float uStep = 1 / static_cast<float>(nSegments_);

    const auto addVertex = [&](int spoke, Vector2 radii, float v) {
        builder.AddVertex({.position = PointOnEllipse(radii, start + step * spoke),
                           .color = Color32(color()),
                           .uv = {1 - uStep * static_cast<float>(spoke), v}});
    };
    for (int i = 0; i < nSegments_; ++i) {
        // Quads share no vertices, so quad i owns the indices from 4 * i: quad 2 uses 8 to 11.
        addVertex(i, inner, 0);
        addVertex(i, outer, 1);
        addVertex(i + 1, outer, 1);
        addVertex(i + 1, inner, 0);
        builder.AddTriangle(4 * i, 4 * i + 1, 4 * i + 2);
        builder.AddTriangle(4 * i, 4 * i + 2, 4 * i + 3);
    }
}

bool Segment::IsRaycastLocationValid(Vector2 screenPoint, Camera*) const {
    const Vector2 point = rectTransform().ScreenToLocalPoint(screenPoint);
    const Vector2 outer = rectTransform().rect().size() * 0.5f;
    // Both edges count as hits. With radii of 50 and a width of 10, the point (45, 0) gives 0.81
    // outside and about 1.27 inside, so it passes.
    if (EllipseLevel(outer, point) > 1 || EllipseLevel(outer - Vector2(width_, width_), point) < 1)
        return false;

    const double degrees = std::atan2(static_cast<double>(point.y), point.x) / RadiansPerDegree;
    // Whole turns bring the angle into the 360 degrees that follow the start. For an arc from 90
    // to 270, a point at -135 gives -1 turns and becomes 225, which is a hit.
    const double turns = std::floor((degrees - startDegrees_) / 360);
    return degrees - 360 * turns <= endDegrees_;
}

// Does not call the base method, so only the listeners hear of the change.
void NullGraphic::SetVerticesDirty() {
    if (isActiveAndEnabled()) onVerticesDirty.Invoke();
}

void NullGraphic::SetMaterialDirty() {
    if (isActiveAndEnabled()) onMaterialDirty.Invoke();
}

void RegisterGraphicWidgets(TypeRegistry& types) {
    types.Class<Segment, Graphic>("Segment")
        .Member<&Segment::nSegments_>("nSegments")
        .Member<&Segment::startDegrees_>("startDegrees")
        .Member<&Segment::endDegrees_>("endDegrees")
        .Member<&Segment::width_>("width")
        .Member<&Segment::texture_>("texture");
    types.Class<NullGraphic, Graphic>("NullGraphic");
}

}  // namespace Tav
