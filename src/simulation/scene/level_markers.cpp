/*
 * Reads the markers of a level scene into plain LevelData. BuildLevelData makes one pass over the
 * node tree for each kind of marker and converts engine vectors and rotations with ToEngineLess,
 * so the result holds values and no references to the scene.
 */
#include "simulation/scene/level_markers.h"

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "foundation/math/conversions.h"

namespace Tav::Kel {
namespace {

// Serves both kinds of drop point, which differ only in the marker type searched for.
template <class Marker>
std::vector<LevelData::SupplyDropPoint> CollectDropPoints(const SceneNode& level) {
    std::vector<LevelData::SupplyDropPoint> points;
    for (const Marker* marker : level.GetComponentsInChildren<Marker>()) {
        points.push_back({ToEngineLess(marker->transform().position()), marker->name()});
    }
    return points;
}

}  // namespace

LevelData BuildLevelData(const SceneNode& level) {
    LevelData data;
    for (const LevelAreaMarker* marker : level.GetComponentsInChildren<LevelAreaMarker>()) {
        const Collider* collider = marker->GetComponent<Collider>();
        // The size of an area comes from its collider alone, so without one there is nothing to
        // record.
        if (!collider) {
            throw InvalidOperationException("The level area " + marker->sceneNode().path() +
                                            " has no collider");
        }
        const Bounds bounds = collider->bounds();
        // The values are matched to fields by position, so they must follow the field order of
        // LevelData::Area.
        data.areas.push_back({marker->areaType, ToEngineLess(bounds.center), ToEngineLess(bounds.extents)});
    }
    for (const LevelSpawnPointMarker* marker : level.GetComponentsInChildren<LevelSpawnPointMarker>()) {
        const Transform& pose = marker->transform();
        data.spawnPoints.push_back({marker->teamIndex, ToEngineLess(pose.position()),
                                    ToEngineLess(pose.rotation()), marker->pointTag});
    }
    data.supplyDropPoints = CollectDropPoints<SupplyDropPointMarker>(level);
    data.starDropPoints = CollectDropPoints<StarDropPointMarker>(level);
    return data;
}

}  // namespace Tav::Kel
