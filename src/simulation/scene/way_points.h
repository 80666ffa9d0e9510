// Builds a road graph from a scene. The childless children of a node form a line: those of the manager's own
// node are the main road, and every other line is a branch, whose two ends must each lie near an inner point
// of another.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "simulation/paths/road_graph.h"

namespace Tav {
class Scene;
struct Color;
struct Vector3;
}  // namespace Tav

namespace Tav::Kel {

/// Two of them, on way points, mark the ends of a limited road.
class WayPointMarker : public Component {
public:
    enum class Type { Stop };

    Type type = Type::Stop;
};

/// Receives the sketch of a road for whoever is laying it out.
struct RoadSketch {
    std::function<void(const Vector3& from, const Vector3& to, const Color& color)> drawLine;
    std::function<void(const Vector3& center, const Vector3& size, const Color& color)> drawBox;
};

class WayPointManager : public Component {
public:
    using Line = std::vector<const SceneNode*>;

    static constexpr float ConnectionThreshold = 3;

    Handle<SceneNode> obstacles;  ///< Every collider in and below it is one.
    Handle<SceneNode> level;  ///< Holds the markers of the layout. Without it the graph has no level data.

    RoadGraph BuildRoadGraph() const { return BuildRoadGraph(CollectLines()); }
    /// Throws for an empty line, a branch with a loose end, or any number of road limits but none or two.
    RoadGraph BuildRoadGraph(const std::vector<Line>& lines) const;

    std::vector<Line> CollectLines() const;
    /// The nearest inner way point to the start or the end of a line, or null.
    static const SceneNode* FindConnection(int lineIndex, const std::vector<Line>& lines, float threshold,
                                           bool forStart);

    /// The main road in red, branches in magenta, connections in yellow, and a red post at each loose end.
    void Draw(const RoadSketch& sketch) const;
};

/// An authoring tool: lays way points onto the terrain, along the world's forward axis.
class WayPointBuilder : public Component {
public:
    Handle<SceneNode> from;
    float distance = 0;
    Handle<SceneNode> raycastTarget;
    Handle<SceneNode> pointParent;
    float raycastStep = 0.1f;

    /// Keeps the points at which the slope changes, up to the first gap in the terrain.
    void Rebuild();
};

/// A level's entry of the "road_graphs" resource. Throws unless the scene has exactly one way-point manager,
/// and unless a match could be played on the result.
RoadGraph DeriveRoadGraph(const Scene& levelScene);

}  // namespace Tav::Kel
