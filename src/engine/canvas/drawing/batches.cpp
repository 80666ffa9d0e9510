/*
 * Sorts drawables, given from back to front, into groups of equal brush, then writes the groups
 * one after another into a single mesh. Each batch is a range of that mesh's indices, and the
 * batches must be drawn in the order returned.
 */
#include "engine/canvas/drawing/batches.h"

#include "engine/canvas/canvas_space.h"
#include "engine/graphics/mesh.h"

namespace Tav {
namespace {

struct Group {
    const Drawable* first;
    std::vector<const ScreenGeometry*> members;

    // True if the drawable must not be drawn before this group: it overlaps a member, or the group
    // is a blur, whose picture would change.
    bool MustPrecede(const Drawable& drawable) const {
        const auto overlaps = [&](const ScreenGeometry* member) {
            return member->bounds.Overlaps(drawable.geometry->bounds);
        };
        return first->brush.isBlur() || std::ranges::any_of(members, overlaps);
    }
};

/// The earliest that may take the drawable, which leaves the most room for whatever lies on top of it.
Group* FindGroupFor(const Drawable& drawable, std::vector<Group>& groups) {
    Group* earliest = nullptr;
    // Searches from the top down. With brushes A, B, A the third joins the first if it does not
    // overlap the second; otherwise it starts a new group. The brush is compared before the stop,
    // since joining the blocking group itself still draws after its members.
    for (auto group = groups.rbegin(); group != groups.rend() && !drawable.brush.isBlur(); ++group) {
        if (group->first->brush == drawable.brush) {
            earliest = &*group;
        }
        if (group->MustPrecede(drawable)) {
            break;
        }
    }
    return earliest;
}

void Append(const VertexBuilder& triangles, bool samplesScreen, MeshData& mesh) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // A blur takes its texture coordinates from the screen: x = 960 on a width of 1920 becomes
    // 0.5.
    const Vector2 perPixel =
        samplesScreen ? Vector2(1 / WholeScreen().width, 1 / WholeScreen().height) : Vector2();
    for (const UIVertex& vertex : triangles.vertices) {
        mesh.vertices.push_back(vertex.position);
        mesh.colors.push_back(vertex.color);
        mesh.uv[0].emplace_back(samplesScreen ? Vector2::Scale(vertex.position.xy(), perPixel) : vertex.uv);
    }
    for (const std::uint32_t index : triangles.indices) {
        mesh.triangles.push_back(first + index);
    }
}

}  // namespace

std::vector<Batch> BuildBatches(std::span<const Drawable> drawables, MeshData& mesh) {
    std::vector<Group> groups;
    for (const Drawable& drawable : drawables) {
        // A blur that covers the screen still needs what lies beneath it, so it clears nothing.
        if (drawable.hidesScreen && !drawable.brush.isBlur()) {
            groups.clear();
        }
        Group* group = FindGroupFor(drawable, groups);
        (group ? *group : groups.emplace_back(&drawable)).members.push_back(drawable.geometry);
    }

    mesh.Clear();
    std::vector<Batch> batches;
    for (const Group& group : groups) {
        const auto firstIndex = static_cast<int>(mesh.triangles.size());
        for (const ScreenGeometry* member : group.members) {
            Append(member->triangles, group.first->brush.isBlur(), mesh);
        }
        const int indexCount = static_cast<int>(mesh.triangles.size()) - firstIndex;
        batches.push_back({group.first->brush, group.first->hidesScreen, firstIndex, indexCount});
    }
    return batches;
}

}  // namespace Tav
