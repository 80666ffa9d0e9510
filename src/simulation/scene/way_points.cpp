/*
 * Turns way points laid out in a scene into the road graph of a level. The lines that CollectLines
 * gathers are joined into one list of points, and the position of a point in that list is its node
 * index everywhere in the graph. Each line then becomes a chain of directed segments, with its
 * connections from FindConnection added at the ends. Draw works from the same lines and
 * connections, so the sketch shows what the build will see. DeriveRoadGraph runs the whole path
 * for a level, while WayPointBuilder only prepares the nodes beforehand.
 */
#include "simulation/scene/way_points.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "foundation/math/conversions.h"
#include "runtime/base/format.h"
#include "runtime/math/color.h"
#include "simulation/paths/path_manager.h"
#include "simulation/scene/level_markers.h"

namespace Tav::Kel {
namespace {

using Line = WayPointManager::Line;

Vector3 PositionOf(const SceneNode* node) {
    return node->transform().position();
}

// The callers ask only for nodes that are in the list: connections qualify too, because
// FindConnection picks them from the same lines. A node from elsewhere would give the list's size,
// which is no valid index.
int IndexOf(const Line& points, const SceneNode* node) {
    return static_cast<int>(std::ranges::find(points, node) - points.begin());
}

// Counts all siblings, including those with children of their own, which CollectLines leaves out
// of the line.
bool IsInnerChild(const SceneNode& node) {
    const std::vector<SceneNode*>& siblings = Require(node.parent()).children();
    return &node != siblings.front() && &node != siblings.back();
}

void AddObstacles(const SceneNode& obstacles, RoadGraph& graph) {
    for (const Collider* collider : obstacles.GetComponentsInChildren<Collider>()) {
        const Bounds bounds = collider->bounds();
        if (As<SphereCollider>(collider)) {
            graph.sphereObstacles.push_back({ToEngineLess(bounds.center), bounds.extents.x});
        } else {
            // Whatever is not a sphere is stored as the box of its bounds, not as its real shape.
            graph.boxObstacles.push_back({ToEngineLess(bounds.center), ToEngineLess(bounds.extents)});
        }
    }
}

void AddRoadLimits(const Line& points, RoadGraph& graph) {
    std::vector<int> limits;
    for (const SceneNode* point : points) {
        // Adds the point's index once for each marker on it. Markers on points 2 and 7 give {2,
        // 7}, and two markers on point 4 give {4, 4}. Since the points are visited in order, the
        // start index is never above the end index.
        limits.insert(limits.end(), point->GetComponents<WayPointMarker>().size(), IndexOf(points, point));
    }
    if (limits.empty()) return;
    if (limits.size() != 2) {
        throw Exception("BuildRoadGraph - must be 2 'Stop' markers if defining road limits");
    }
    graph.startNodeIndex = limits[0];
    graph.endNodeIndex = limits[1];
}

/// The line together with the way points that its ends connect to.
Line ExtendLine(const std::vector<Line>& lines, int index) {
    const auto connection = [&](bool forStart) {
        const SceneNode* node =
            WayPointManager::FindConnection(index, lines, WayPointManager::ConnectionThreshold, forStart);
        if (!node && index != 0) {
            throw Exception(Format("BuildRoadGraph - line {0} does not have {1} connected", index,
                                   forStart ? "START" : "END"));
        }
        return node;
    };
    // Works on a copy, as the other lines still need the original for their own search. A branch
    // of nodes 10, 11, 12 that starts near 3 and ends near 6 becomes 3, 10, 11, 12, 6.
    Line extended = lines[index];
    if (const SceneNode* start = connection(true)) extended.insert(extended.begin(), start);
    if (const SceneNode* end = connection(false)) extended.push_back(end);
    return extended;
}

// Segments have a direction: one may follow another only if it starts at the node where the other
// ends. With segments 0-1, 1-2 and 1-10, the first gets both others as next, which is a fork. A
// segment that leads nowhere keeps an empty list.
void LinkSegments(std::vector<RoadGraph::Segment>& segments) {
    for (RoadGraph::Segment& segment : segments) {
        for (int next = 0; next < std::ssize(segments); ++next) {
            if (segments[next].startNode == segment.endNode) {
                segment.nextSegments.push_back(next);
            }
        }
    }
}

/// The highest point of the terrain above or below `spot`.
std::optional<Vector3> ProbeTerrain(const std::vector<Collider*>& terrain, Vector3 spot) {
    constexpr float startHeight = 1000;
    constexpr float range = 10000;
    // The ray starts 1000 above the spot and reaches 9000 below it, so terrain outside that span
    // is not found.
    const Ray ray(spot + Vector3::up * startHeight, Vector3::down);
    std::optional<Vector3> highest;
    for (Collider* collider : terrain) {
        const std::optional<RaycastHit> hit = collider->Raycast(ray, range);
        // Each collider is tested by itself, so the hits have to be compared here to find the top
        // surface.
        if (hit && (!highest || hit->point.y > highest->y)) {
            highest = hit->point;
        }
    }
    return highest;
}

// Removes the middle one of three neighbouring points when the direction changes by 5 degrees or
// less there. The first and last points stay, and fewer than three points are left as they are.
void DropStraightRuns(std::vector<Vector3>& points) {
    constexpr float leastBendDegrees = 5;
    for (size_t i = 2; i < points.size();) {
        if (Vector3::Angle(points[i - 1] - points[i - 2], points[i] - points[i - 1]) <= leastBendDegrees) {
            // The index stays put, since the next point has moved into its place. It is then
            // measured against the longer stretch from the last kept point, so a gentle curve adds
            // up until it passes the limit.
            points.erase(points.begin() + static_cast<ptrdiff_t>(i - 1));
        } else {
            ++i;
        }
    }
}

}  // namespace

// The order of the lines matters: index 0 is treated as the main road by the connection search,
// the build and the sketch.
std::vector<Line> WayPointManager::CollectLines() const {
    std::vector<Line> lines;
    for (const Transform* parent : GetComponentsInChildren<Transform>()) {
        const std::vector<SceneNode*>& children = parent->sceneNode().children();
        // A node without children is itself a way point, not the parent of a line.
        if (children.empty()) continue;
        std::ranges::copy_if(children, std::back_inserter(lines.emplace_back()),
                             [](const SceneNode* child) { return child->childCount() == 0; });
    }
    return lines;
}

const SceneNode* WayPointManager::FindConnection(int lineIndex, const std::vector<Line>& lines,
                                                 float threshold, bool forStart) {
    const Line& line = At(lines, lineIndex);
    // In an empty line neither index exists, so this lookup is where such a line is refused.
    const Vector3 end = PositionOf(At(line, forStart ? 0 : std::ssize(line) - 1));

    const SceneNode* nearest = nullptr;
    // The threshold shrinks to the best distance so far, which leaves the nearest candidate at the
    // end. The comparison is strict: a point exactly at the threshold does not connect, and of two
    // equally near ones the first wins.
    const auto consider = [&](const SceneNode* candidate) {
        const float distance = Vector3::Distance(PositionOf(candidate), end);
        if (distance < threshold && IsInnerChild(*candidate)) {
            nearest = candidate;
            threshold = distance;
        }
    };
    if (lineIndex == 0) {
        // The main road can only close on itself.
        if (!forStart) consider(line.front());
        return nearest;
    }
    for (const Line& other : lines) {
        // Lines are told apart by address, so `line` must stay a reference into `lines`; a copy
        // would let a branch connect to itself.
        if (&other != &line) std::ranges::for_each(other, consider);
    }
    return nearest;
}

RoadGraph WayPointManager::BuildRoadGraph(const std::vector<Line>& lines) const {
    RoadGraph graph;
    Line points;
    // Lines of 10 and 4 points give nodes 0 to 9 and 10 to 13. The nodes are created in this same
    // order, which is what makes IndexOf a node index.
    for (const Line& line : lines) {
        points.insert(points.end(), line.begin(), line.end());
    }
    for (const SceneNode* point : points) {
        graph.nodes.push_back({ToEngineLess(PositionOf(point))});
    }
    if (obstacles) AddObstacles(*obstacles, graph);
    AddRoadLimits(points, graph);

    for (int index = 0; index < std::ssize(lines); ++index) {
        const Line extended = ExtendLine(lines, index);
        for (size_t i = 1; i < extended.size(); ++i) {
            // A connection is already a node of another line, so the branch shares that node
            // instead of adding one.
            graph.segments.push_back({IndexOf(points, extended[i - 1]), IndexOf(points, extended[i])});
        }
    }
    // Needs the complete list, because a segment may lead into one from a later line.
    LinkSegments(graph.segments);

    if (level) graph.levelData = BuildLevelData(*level);
    return graph;
}

void WayPointManager::Draw(const RoadSketch& sketch) const {
    constexpr Vector3 postSize(0.5f, 100, 0.5f);
    const std::vector<Line> lines = CollectLines();
    for (int index = 0; index < std::ssize(lines); ++index) {
        const Line& line = lines[index];
        for (const bool forStart : {true, false}) {
            // Asks FindConnection directly, as ExtendLine would throw at a loose end, and a road
            // that is still being laid out must be drawable.
            const SceneNode* connection = FindConnection(index, lines, ConnectionThreshold, forStart);
            const Vector3 end = PositionOf(forStart ? line.front() : line.back());
            if (connection) {
                sketch.drawLine(PositionOf(connection), end, Color::yellow);
            } else if (index != 0 || !forStart) {
                sketch.drawBox(end, postSize, Color::red);
            }
        }
        for (size_t i = 1; i < line.size(); ++i) {
            sketch.drawLine(PositionOf(line[i - 1]), PositionOf(line[i]),
                            index == 0 ? Color::red : Color::magenta);
        }
    }
}

void WayPointBuilder::Rebuild() {
    // With a step of zero the loop below would never get past the start.
    if (raycastStep <= 0) return;

    const std::vector<Collider*> terrain = raycastTarget->GetComponentsInChildren<Collider>();
    std::vector<Vector3> points;
    // The offset is multiplied out each time, so rounding errors do not add up. A distance of 1
    // with a step of 0.25 probes five spots, both ends included.
    for (int step = 0; static_cast<float>(step) * raycastStep <= distance; ++step) {
        const Vector3 spot =
            from->transform().position() + Vector3::forward * (static_cast<float>(step) * raycastStep);
        const std::optional<Vector3> ground = ProbeTerrain(terrain, spot);
        if (!ground) break;
        points.push_back(*ground);
    }
    DropStraightRuns(points);

    const int count = static_cast<int>(points.size());
    for (int index = 0; index < count; ++index) {
        // Existing children are reused in order, renamed and moved; new ones are created only when
        // these run out.
        SceneNode& node = index < pointParent->childCount() ? pointParent->GetChild(index)
                                                            : SceneNode::Create("", pointParent);
        node.SetName(Format("WayPoint_{0}", index));
        node.transform().SetPosition(points[index]);
    }
    while (pointParent->childCount() > count) {
        // The removal must take effect at once, since the loop condition counts the children
        // again.
        DestroyImmediate(pointParent->children().back());
    }
}

RoadGraph DeriveRoadGraph(const Scene& levelScene) {
    std::vector<const WayPointManager*> managers;
    for (const SceneNode* root : levelScene.rootNodes()) {
        std::ranges::copy(root->GetComponentsInChildren<WayPointManager>(true), std::back_inserter(managers));
    }
    if (managers.size() != 1) {
        throw InvalidOperationException(Format("The level '{0}' needs one WayPointManager, but has {1}",
                                               levelScene.name(), managers.size()));
    }
    RoadGraph graph = managers[0]->BuildRoadGraph();
    // What a match would refuse at its start is refused now.
    const PathManager trial(graph);
    return graph;
}

}  // namespace Tav::Kel
