/*
 * Answers where teams spawn, which areas hold a point and where a named supply drop lies. The
 * constructor groups the spawn points into a map by team and tag, while areas and drop points stay
 * in lists that are scanned on each query. The throwing lookup builds on the one that returns
 * null, and the area type on the area query.
 */
#include "simulation/paths/level_data.h"

#include <algorithm>

#include "runtime/base/format.h"
#include "runtime/base/ordered_map.h"

namespace Tav::Kel {

LevelManager::LevelManager(LevelData levelData) : levelData_(std::move(levelData)) {
    // Reads the member, because the parameter has been moved from. The map holds copies, and
    // points with the same key keep their order.
    for (const LevelData::SpawnPoint& point : levelData_.spawnPoints) {
        spawnPoints_[{point.teamIndex, point.tag}].push_back(point);
    }
}

const LevelManager::SpawnPoints* LevelManager::TryGetSpawnPoints(int teamIndex,
                                                                 const std::string& tag) const {
    return FindValue(spawnPoints_, {teamIndex, tag});
}

const LevelManager::SpawnPoints& LevelManager::GetSpawnPoints(int teamIndex, const std::string& tag) const {
    const SpawnPoints* points = TryGetSpawnPoints(teamIndex, tag);
    if (!points) {
        throw InvalidOperationException(
            Format("No spawn points found for teamIndex {0} and tag '{1}'", teamIndex, tag));
    }
    return *points;
}

std::vector<LevelData::Area> LevelManager::QueryAreas(UVector3 point) const {
    std::vector<LevelData::Area> areas;
    std::ranges::copy_if(GetAreas(), std::back_inserter(areas),
                         [&](const auto& area) { return PointInArea(point, area); });
    return areas;
}

LevelData::AreaType LevelManager::GetAreaType(UVector3 point) const {
    int flags = 0;
    for (const LevelData::Area& area : QueryAreas(point)) {
        // Overlapping areas combine: Unwalkable (1) and Ground (2) give 3, which no enumerator
        // names. Outside all areas the result stays None.
        flags |= static_cast<int>(area.type);
    }
    return static_cast<LevelData::AreaType>(flags);
}

bool LevelManager::PointInArea(UVector3 point, const LevelData::Area& area) {
    const UVector3 offset = point - area.center;
    return UMathf::Abs(offset.x) <= area.extents.x && UMathf::Abs(offset.y) <= area.extents.y &&
           UMathf::Abs(offset.z) <= area.extents.z;
}

const LevelData::SupplyDropPoint* LevelManager::GetSupplyDropPointByName(const std::string& pointName) const {
    const auto found =
        std::ranges::find(GetSupplyDropPoints(), pointName, &LevelData::SupplyDropPoint::pointId);
    return found != GetSupplyDropPoints().end() ? &*found : nullptr;
}

}  // namespace Tav::Kel
