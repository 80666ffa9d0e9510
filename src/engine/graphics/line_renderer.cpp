/*
 * Builds ribbons that face the camera, or lie flat, with two vertices at each point and two
 * triangles for each leg. LineRenderer and TrailRenderer supply their points through
 * CollectPoints, WorldPoints drops repeats, and PrepareGeometry makes the mesh for one camera. The
 * point list and the mesh are members that each call overwrites, so a result holds only until the
 * next call.
 */
#include "engine/graphics/line_renderer.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"
#include "engine/system/time.h"

namespace Tav {
namespace {

/// How much wider than the ribbon a corner may get in order to keep both of its legs at full width.
constexpr float kMaxMiter = 2;

}  // namespace

const std::vector<Vector3>& RibbonRenderer::WorldPoints() const {
    points_.clear();
    CollectPoints(points_);
    // Only neighbours are compared: a leg of no length would have no direction, but a loop's
    // closing point must stay.
    points_.erase(std::unique(points_.begin(), points_.end(), Vector3::Approximately), points_.end());
    return points_;
}

Bounds RibbonRenderer::bounds() const {
    Bounds around = Bounds::Around(WorldPoints());
    // Vertices lie at most half the width times kMaxMiter from their point; the absolute value
    // covers a negative width.
    around.Expand(std::abs(std::max(startWidth, endWidth) * widthMultiplier) * kMaxMiter);
    return around;
}

RenderGeometry RibbonRenderer::PrepareGeometry(const Camera& camera) {
    const std::vector<Vector3>& points = WorldPoints();
    if (points.size() < 2) return {};
    const size_t last = points.size() - 1;
    // Closing takes at least four points, three corners and the first again. A, B, A is a way out
    // and back, not a loop.
    const bool isClosed = last > 2 && Vector3::Approximately(points.front(), points.back());
    float length = 0;
    for (size_t i = 0; i < last; ++i) length += Vector3::Distance(points[i], points[i + 1]);

    const auto facingAt = [&](Vector3 point) {
        if (flat) return Vector3::up;
        if (camera.orthographic) return -camera.transform().forward();
        return (camera.transform().position() - point).normalized();
    };
    // Perpendicular to both the leg and the facing direction: a flat leg along +x gives +z.
    const auto leftOfLeg = [&](size_t leg, Vector3 facing) {
        return Vector3::Cross((points[leg + 1] - points[leg]).normalized(), facing).normalized();
    };

    if (!mesh_) mesh_ = Make<Mesh>();
    MeshData& data = mesh_->Edit();
    data.Clear();
    float travelled = 0;
    for (uint32_t i = 0; i <= last; ++i) {
        const Vector3 facing = facingAt(points[i]);
        // At an open end the only leg there serves as both. A closed ribbon looks across the seam,
        // so its first and last points get the same joint.
        const Vector3 before = leftOfLeg(i > 0 ? i - 1 : (isClosed ? last - 1 : 0), facing);
        const Vector3 after = leftOfLeg(i < last ? i : (isClosed ? 0 : last - 1), facing);
        const Vector3 left = (before + after).normalized();
        // Widens a corner by one over the cosine of half its turn: about 1.41 for 90 degrees,
        // reaching the cap of 2 at 120.
        const float miter = 1 / std::max(Vector3::Dot(left, after), 1 / kMaxMiter);

        if (i > 0) travelled += Vector3::Distance(points[i - 1], points[i]);
        // Neighbouring points differ, so the length is not zero.
        const float progress = travelled / length;
        const float halfWidth = Mathf::Lerp(startWidth, endWidth, progress) * widthMultiplier * miter / 2;
        for (const float v : {0.0f, 1.0f}) {
            data.vertices.push_back(points[i] + left * (halfWidth * (2 * v - 1)));
            data.normals.push_back(facing);
            data.colors.push_back(Color::Lerp(startColor, endColor, progress));
            // On a ribbon 3 units long, u ends at 3 when tiled and at 1 when stretched.
            data.uv[0].emplace_back(textureMode == LineTextureMode::Tile ? travelled : progress, v, 0, 0);
        }
        if (i < last) {
            const uint32_t first = 2 * i;
            // Joins this pair of vertices to the next: the first leg gives 0, 1, 3 and 0, 3, 2.
            data.triangles.insert(data.triangles.end(),
                                  {first, first + 1, first + 3, first, first + 3, first + 2});
        }
    }
    return {mesh_.get(), Matrix4x4::identity};
}

void LineRenderer::CollectPoints(std::vector<Vector3>& points) const {
    for (const Vector3& position : positions) {
        points.push_back(useWorldSpace ? position : transform().TransformPoint(position));
    }
    // Repeats the point as already transformed, which relies on the list being empty on entry.
    if (loop && positions.size() > 2) points.push_back(points.front());
}

void TrailRenderer::OnLateUpdate() {
    const double now = Time::timeAsDouble();
    // One expired mark is kept while the next one lives, so that the tail can slide between the two.
    const auto alive =
        std::ranges::find_if(marks_, [&](const Mark& mark) { return now - mark.leftAt < time; });
    // Marks run from oldest to newest. With a time of 3 and ages 5, 4 and 1, the first goes and
    // the 4 stays as the expired one; if none is alive, all go.
    marks_.erase(marks_.begin(), alive == marks_.end() || alive == marks_.begin() ? alive : alive - 1);

    const Vector3 position = transform().position();
    const bool hasMoved =
        marks_.empty() || Vector3::Distance(position, marks_.back().position) >= minVertexDistance;
    if (emitting && hasMoved) marks_.push_back({position, now});
}

// Runs from the newest to the oldest, so startWidth and startColor belong to the moving head. The
// current position leads, which joins the ribbon to the object between marks.
void TrailRenderer::CollectPoints(std::vector<Vector3>& points) const {
    if (emitting && !marks_.empty()) points.push_back(transform().position());
    for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) points.push_back(mark->position);
    // Two marks left at the same time would make the division below one by zero.
    if (marks_.size() < 2 || marks_[1].leftAt <= marks_[0].leftAt) return;
    const double expired =
        (Time::timeAsDouble() - time - marks_[0].leftAt) / (marks_[1].leftAt - marks_[0].leftAt);
    // The last point is the oldest mark, pulled toward the next as it expires: marks left at 10
    // and 12 with a time of 3 put the tail halfway at 14.
    points.back() = Vector3::Lerp(marks_[0].position, marks_[1].position, static_cast<float>(expired));
}

}  // namespace Tav
