// Curves that are measured in arc length. Distances outside a curve are clamped to its ends.
#pragma once

#include <functional>
#include <vector>

#include "foundation/math/uvector3.h"

namespace Tav {
struct Color;
}

namespace Tav::Kel {

struct CurvePoint {
    UVector3 worldPosition;
    UVector3 tangent;  ///< Of unit length, or zero.
};

struct CurveProjection {
    CurvePoint projection;      ///< The nearest point of the curve.
    float curveDistance = 0;    ///< From the start of the curve to that point.
    float offsetFromCurve = 0;  ///< From the projected point to that point.
};

class ICurve {
public:
    virtual ~ICurve() = default;

    virtual float length() const = 0;
    virtual CurvePoint GetPoint(float dist) const = 0;
    virtual CurveProjection ProjectWorldPoint(UVector3 worldPoint) const = 0;
};

/// At an inner vertex it faces along the following edge.
class CurvePolyline final : public ICurve {
public:
    /// Throws without a vertex.
    explicit CurvePolyline(std::vector<UVector3> vertices);

    float length() const override { return accumulatedLengths_.back(); }
    CurvePoint GetPoint(float dist) const override;
    CurveProjection ProjectWorldPoint(UVector3 worldPoint) const override;

private:
    UVector3 EdgeDirection(size_t edge) const { return (vertices_[edge + 1] - vertices_[edge]).normalized(); }

    std::vector<UVector3> vertices_;
    std::vector<float> accumulatedLengths_;  ///< From the first vertex to each.
};

/// Evaluates cubic Bezier curves, one at a time: the samples are scratch space.
class CubicSplineEvaluator {
public:
    explicit CubicSplineEvaluator(int resolution) : vertices_(resolution), accumLen_(resolution) {}

    /// The point at parameter `t`.
    static UVector3 EvaluateCubicSplineRaw(float t, UVector3 p0, UVector3 p1, UVector3 p2, UVector3 p3);
    /// The point at the fraction `t` of the arc length.
    UVector3 EvaluateCubicSpline(float t, UVector3 p0, UVector3 p1, UVector3 p2, UVector3 p3);

private:
    std::vector<UVector3> vertices_;
    std::vector<float> accumLen_;
};

/// Receives debug lines; the simulation has no engine to draw them with. `lifetime` is in seconds.
using DrawDebugLine = std::function<void(UVector3 from, UVector3 to, const Color& color, float lifetime)>;

namespace CurveExt {
void DebugDraw(const ICurve& curve, const Color& color, float lifetime, const DrawDebugLine& drawLine);
}

}  // namespace Tav::Kel
