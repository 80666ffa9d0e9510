// The static data of one level: its roads, its obstacles and its layout. The "road_graphs" resource is a JSON
// object of these, keyed by the name of the level scene.
#pragma once

#include <optional>
#include <vector>

#include "simulation/paths/level_data.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

struct RoadGraph {
    struct Node {
        UVector3 position;
    };

    /// A directed piece of road.
    struct Segment {
        int startNode = 0;
        int endNode = 0;
        std::vector<int> nextSegments;
    };

    struct Point {
        UVector3 position;
    };

    struct BoxBounds {
        UVector3 center;
        UVector3 extents;  ///< Half sizes.
    };

    struct SphereBounds {
        UVector3 center;
        float radius = 0;
    };

    std::vector<Node> nodes;
    std::vector<Segment> segments;
    std::vector<Point> spawnPoints;  ///< Always empty: matches use those of `levelData`.
    std::vector<BoxBounds> boxObstacles;
    std::vector<SphereBounds> sphereObstacles;
    int startNodeIndex = 0;  ///< The two road limits; 0 when there are none.
    int endNodeIndex = 0;
    std::optional<LevelData> levelData;  ///< A match needs it.
};

/// The road graph, the level data and the path coordinates.
void RegisterPathTypes(TypeRegistry& types);

}  // namespace Tav::Kel
