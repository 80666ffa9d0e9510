// The layout of a level, and the lookups over it. Every list keeps the order in which it was authored.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/math/uquaternion.h"

namespace Tav::Kel {

struct LevelData {
    /// Bit flags.
    enum class AreaType { None = 0, Unwalkable = 1, Ground = 2 };

    struct Area {
        AreaType type = AreaType::None;
        UVector3 center;
        UVector3 extents;  ///< Half sizes.
    };

    struct SpawnPoint {
        int teamIndex = 0;
        UVector3 position;
        UQuaternion rotation;
        std::string tag;  ///< A missing tag is the empty one.
    };

    struct SupplyDropPoint {
        UVector3 position;
        std::string pointId;  ///< The name of the marker's scene node.
    };

    std::vector<Area> areas;
    std::vector<SpawnPoint> spawnPoints;
    std::vector<SupplyDropPoint> supplyDropPoints;
    std::vector<SupplyDropPoint> starDropPoints;
};

/// Never changes, so what it hands out lives as long as it does.
class LevelManager {
public:
    using SpawnPoints = std::vector<LevelData::SpawnPoint>;

    explicit LevelManager(LevelData levelData);

    const SpawnPoints& GetSpawnPoints() const { return levelData_.spawnPoints; }
    /// Null when there is no point with that team and tag.
    const SpawnPoints* TryGetSpawnPoints(int teamIndex, const std::string& tag) const;
    /// Throws InvalidOperationException when there is none.
    const SpawnPoints& GetSpawnPoints(int teamIndex, const std::string& tag) const;

    const std::vector<LevelData::Area>& GetAreas() const { return levelData_.areas; }
    std::vector<LevelData::Area> QueryAreas(UVector3 point) const;
    /// The union of the types of the areas that hold the point.
    LevelData::AreaType GetAreaType(UVector3 point) const;
    /// Faces count as inside.
    static bool PointInArea(UVector3 point, const LevelData::Area& area);

    const std::vector<LevelData::SupplyDropPoint>& GetSupplyDropPoints() const {
        return levelData_.supplyDropPoints;
    }
    /// The first of that name, or null.
    const LevelData::SupplyDropPoint* GetSupplyDropPointByName(const std::string& pointName) const;

private:
    using Key = std::pair<int, std::string>;  ///< Team and tag.

    LevelData levelData_;
    std::map<Key, SpawnPoints> spawnPoints_;
};

}  // namespace Tav::Kel
