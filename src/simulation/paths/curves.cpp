/*
 * Measures lines by the distance travelled along them. Both the polyline and the spline evaluator
 * keep a running length for each vertex, search it for the edge that holds a wanted distance, and
 * interpolate within that edge. Projection goes the other way, from a point in the world to the
 * nearest distance along the line.
 */
#include "simulation/paths/curves.h"

#include <algorithm>
#include <limits>

namespace Tav::Kel {
namespace {

void AccumulateLengths(const std::vector<UVector3>& vertices, std::vector<float>& lengths) {
    // The checked access rejects an empty line here, so the code after it may read the first
    // vertex freely.
    At(lengths, 0) = 0;
    for (size_t i = 1; i < vertices.size(); ++i) {
        lengths[i] = lengths[i - 1] + UVector3::Distance(vertices[i], vertices[i - 1]);
    }
}

/// The first vertex that lies at least `distance` along the line. The edge before it is never of zero length.
size_t FirstVertexFrom(const std::vector<float>& lengths, float distance) {
    // For lengths 0, 3, 3, 7 a distance of 3 gives vertex 1 and a distance of 5 gives vertex 3, so
    // the empty edge between 1 and 2 is never chosen.
    return std::ranges::lower_bound(lengths, distance) - lengths.begin();
}

// Needs a vertex above 0. In the same example a distance of 5 gives (5 - 3) / (7 - 3) = 0.5.
float FractionOfEdgeBefore(const std::vector<float>& lengths, size_t vertex, float distance) {
    return (distance - lengths[vertex - 1]) / (lengths[vertex] - lengths[vertex - 1]);
}

}  // namespace

CurvePolyline::CurvePolyline(std::vector<UVector3> vertices)
    : vertices_(std::move(vertices)), accumulatedLengths_(vertices_.size()) {
    AccumulateLengths(vertices_, accumulatedLengths_);
}

CurvePoint CurvePolyline::GetPoint(float dist) const {
    dist = UMathf::Clamp(dist, 0.0f, length());
    const size_t next = FirstVertexFrom(accumulatedLengths_, dist);
    // Reached only at the very start; a line of one vertex has no edge and so no direction.
    if (next == 0) {
        return {vertices_[0], vertices_.size() > 1 ? EdgeDirection(0) : UVector3::zero};
    }
    const float fraction = FractionOfEdgeBefore(accumulatedLengths_, next, dist);
    // At an inner vertex the direction is that of the edge ahead. The last vertex has none ahead
    // and keeps the direction of the edge behind it.
    if (fraction > 0.9999999f && next + 1 < vertices_.size()) {
        return {vertices_[next], EdgeDirection(next)};
    }
    return {UVector3::Lerp(vertices_[next - 1], vertices_[next], fraction), EdgeDirection(next - 1)};
}

CurveProjection CurvePolyline::ProjectWorldPoint(UVector3 worldPoint) const {
    // This value survives only for a line of one vertex; otherwise the first edge replaces it.
    CurveProjection nearest{{vertices_[0], UVector3::zero}, 0, UVector3::Distance(worldPoint, vertices_[0])};
    float nearestSq = std::numeric_limits<float>::max();
    for (size_t edge = 0; edge + 1 < vertices_.size(); ++edge) {
        const UVector3 direction = EdgeDirection(edge);
        const float edgeLength = accumulatedLengths_[edge + 1] - accumulatedLengths_[edge];
        // The clamp keeps the foot on the edge: on an edge of length 4, a point 6 along gives the
        // end vertex.
        const float along =
            UMathf::Clamp(UVector3::Dot(worldPoint - vertices_[edge], direction), 0.0f, edgeLength);
        const UVector3 foot = vertices_[edge] + direction * along;
        const float distanceSq = (worldPoint - foot).sqrMagnitude();
        // On a tie the earlier edge wins, which is why a foot at its end must take the next edge's
        // direction, as GetPoint does.
        if (distanceSq < nearestSq) {
            nearestSq = distanceSq;
            const bool atInnerVertex = along > edgeLength * 0.99999f && edge + 2 < vertices_.size();
            nearest = {{foot, atInnerVertex ? EdgeDirection(edge + 1) : direction},
                       accumulatedLengths_[edge] + along,
                       UMathf::Sqrt(distanceSq)};
        }
    }
    return nearest;
}

UVector3 CubicSplineEvaluator::EvaluateCubicSplineRaw(float t, UVector3 p0, UVector3 p1, UVector3 p2,
                                                      UVector3 p3) {
    // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8; they add up to 1 for every t.
    const float a = 1 - t;
    return p0 * (a * (a * a)) + p1 * (a * a * 3 * t) + p2 * (t * t * (a * 3)) + p3 * (t * t * t);
}

UVector3 CubicSplineEvaluator::EvaluateCubicSpline(float t, UVector3 p0, UVector3 p1, UVector3 p2,
                                                   UVector3 p3) {
    // Here t is a share of the curve's length, not the raw parameter, so equal steps of t cover
    // nearly equal distances. Each call overwrites the stored samples, so calls on one evaluator
    // must not overlap.
    const size_t count = vertices_.size();
    for (size_t i = 0; i < count; ++i) {
        vertices_[i] =
            EvaluateCubicSplineRaw(static_cast<float>(i) / static_cast<float>(count - 1), p0, p1, p2, p3);
    }
    AccumulateLengths(vertices_, accumLen_);

    const float target = UMathf::Clamp01(t) * accumLen_.back();
    const size_t next = FirstVertexFrom(accumLen_, target);
    // Also taken when all samples coincide, since the whole length is then 0.
    if (next == 0) return vertices_.front();
    if (next == count) return vertices_.back();
    return UVector3::Lerp(vertices_[next - 1], vertices_[next],
                          FractionOfEdgeBefore(accumLen_, next, target));
}

void CurveExt::DebugDraw(const ICurve& curve, const Color& color, float lifetime,
                         const DrawDebugLine& drawLine) {
    // A curve of length 100 is sampled every 0.2, so a corner between two samples is drawn cut
    // off.
    constexpr int lineCount = 500;
    const float step = curve.length() / lineCount;
    UVector3 from = curve.GetPoint(0).worldPosition;
    for (int line = 1; line <= lineCount; ++line) {
        const UVector3 to = curve.GetPoint(step * static_cast<float>(line)).worldPosition;
        drawLine(from, to, color, lifetime);
        from = to;
    }
}

}  // namespace Tav::Kel
