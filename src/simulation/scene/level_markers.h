// The components with which a level scene marks its layout. Markers on inactive nodes do not count, and each
// list of the layout is in the depth-first order of the nodes.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "simulation/paths/level_data.h"

namespace Tav::Kel {

/// At the node's position and rotation.
class LevelSpawnPointMarker : public Component {
public:
    int teamIndex = 0;
    std::string pointTag;
};

class SupplyDropPointMarker : public Component {
public:
    std::string pointId;  ///< Unused: the name of the node identifies the point.
};

class StarDropPointMarker : public Component {
public:
    std::string pointId;  ///< Unused, likewise.
};

/// Covers the bounding box of the collider on its node.
class LevelAreaMarker : public Component {
public:
    LevelData::AreaType areaType = LevelData::AreaType::None;
};

/// From the markers in and below `level`. Throws for an area without a collider.
LevelData BuildLevelData(const SceneNode& level);

}  // namespace Tav::Kel
