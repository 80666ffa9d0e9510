/*
 * Gives the type registry string names for the level layout, the road graph and the path
 * coordinates, so that code working through the registry can reach their fields by name.
 * RegisterPathTypes is the entry point and calls the two local helpers, which register the small
 * nested types before the struct that holds them. Nothing is kept here between calls: the results
 * go into the registry passed in.
 */
#include "simulation/paths/road_graph.h"

#include "foundation/math/math_types.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/paths/path_coordinates.h"

namespace Tav::Kel {
namespace {

// The strings are independent of the C++ identifiers: renaming a field in C++ leaves its
// registered name as it was, while editing a string changes the name under which the field is
// found.
void RegisterLevelData(TypeRegistry& types) {
    using Area = LevelData::Area;
    using AreaType = LevelData::AreaType;
    using DropPoint = LevelData::SupplyDropPoint;
    using SpawnPoint = LevelData::SpawnPoint;

    types.Enum<AreaType>(
        "LevelData.AreaType",
        {{"None", AreaType::None}, {"Unwalkable", AreaType::Unwalkable}, {"Ground", AreaType::Ground}});
    types.Class<Area>("LevelData.Area")
        .Member<&Area::type>("type")
        .Member<&Area::center>("center")
        .Member<&Area::extents>("extents");
    types.Class<SpawnPoint>("LevelData.SpawnPoint")
        .Member<&SpawnPoint::teamIndex>("teamIndex")
        .Member<&SpawnPoint::position>("position")
        .Member<&SpawnPoint::rotation>("rotation")
        .Member<&SpawnPoint::tag>("tag");
    types.Class<DropPoint>("LevelData.SupplyDropPoint")
        .Member<&DropPoint::position>("position")
        .Member<&DropPoint::pointId>("pointId");
    // Supply and star drop points are both lists of LevelData.SupplyDropPoint, so star points need
    // no type of their own.
    types.Class<LevelData>("LevelData")
        .Member<&LevelData::areas>("areas")
        .Member<&LevelData::spawnPoints>("spawnPoints")
        .Member<&LevelData::supplyDropPoints>("supplyDropPoints")
        .Member<&LevelData::starDropPoints>("starDropPoints");
}

void RegisterRoadGraph(TypeRegistry& types) {
    using Box = RoadGraph::BoxBounds;
    using Segment = RoadGraph::Segment;
    using Sphere = RoadGraph::SphereBounds;

    types.Class<RoadGraph::Node>("RoadGraph.Node").Member<&RoadGraph::Node::position>("position");
    // Node and Point have the same single field but are distinct C++ types, so each needs its own
    // entry.
    types.Class<RoadGraph::Point>("RoadGraph.Point").Member<&RoadGraph::Point::position>("position");
    // The links to nodes and to following segments are plain ints, not pointers, so the graph can
    // be described entirely as data.
    types.Class<Segment>("RoadGraph.Segment")
        .Member<&Segment::startNode>("startNode")
        .Member<&Segment::endNode>("endNode")
        .Member<&Segment::nextSegments>("nextSegments");
    types.Class<Box>("RoadGraph.BoxBounds").Member<&Box::center>("center").Member<&Box::extents>("extents");
    types.Class<Sphere>("RoadGraph.SphereBounds")
        .Member<&Sphere::center>("center")
        .Member<&Sphere::radius>("radius");
    types.Class<RoadGraph>("RoadGraph")
        .Member<&RoadGraph::nodes>("nodes")
        .Member<&RoadGraph::segments>("segments")
        .Member<&RoadGraph::spawnPoints>("spawnPoints")
        .Member<&RoadGraph::boxObstacles>("boxObstacles")
        .Member<&RoadGraph::sphereObstacles>("sphereObstacles")
        .Member<&RoadGraph::startNodeIndex>("startNodeIndex")
        .Member<&RoadGraph::endNodeIndex>("endNodeIndex")
        .Member<&RoadGraph::levelData>("levelData");
}

}  // namespace

void RegisterPathTypes(TypeRegistry& types) {
    RegisterEngineLessTypes(types);
    RegisterLevelData(types);
    RegisterRoadGraph(types);
    // A field added to PathCoordinates stays unknown to the registry until it is listed here.
    types.Class<PathCoordinates>("PathCoordinates")
        .Member<&PathCoordinates::distance>("distance")
        .Member<&PathCoordinates::edgeIndex>("edgeIndex")
        .Member<&PathCoordinates::prevEdgeIndex>("prevEdgeIndex")
        .Member<&PathCoordinates::nextEdgeIndex>("nextEdgeIndex")
        .Member<&PathCoordinates::lapIndex>("lapIndex")
        .Member<&PathCoordinates::prevLapIndex>("prevLapIndex")
        .Member<&PathCoordinates::nextLapIndex>("nextLapIndex");
}

}  // namespace Tav::Kel
