// How scripts describe the enemies they send, group them into waves, and name them afterwards.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/scene/handle.h"
#include "simulation/paths/level_data.h"
#include "simulation/world/simulation_fwd.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

class AIBotPresetHolder;

struct UnitData {
    struct Effect {
        std::string effectId;
        int count = 0;  ///< How often it is applied.
    };

    float statsCoeff = 1;   ///< Factor on health and damage.
    std::string attackRef;  ///< The id of a card.
    std::string vehicleRef;
    Handle<AIBotPresetHolder> aiBotPreset;
    bool canUseDefaultAI = true;  ///< Without a preset of its own, it gets the mission's.
    std::vector<Effect> effects;  ///< Put on the unit as it is made.
};

template <class T>
class DataHolder : public Asset {
public:
    T data;
};

class UnitDataHolder final : public DataHolder<UnitData> {};

struct WaveData {
    struct Item {
        Ptr<UnitDataHolder> unit;
        float delay = 0;  ///< Seconds from sending until the units start to appear.
        int count = 0;
        std::string tag;       ///< Given to each unit.
        std::string spawnTag;  ///< Of the spawn points; empty for the wave's default.
    };

    std::vector<Item> items;
    std::string defaultSpawnTag;

    /// The delays of the items, ascending and each once.
    std::vector<float> times() const;
    /// The items of that delay, without it: a wave to send when that time has come.
    WaveData DueAt(float time) const;
};

/// Names a unit of the running match, or none. Units are never removed, so a link stays valid.
class UnitLink {
public:
    UnitLink() = default;
    explicit UnitLink(int unitId) : unitId_(unitId) {}
    explicit UnitLink(const PlayerState& player);

    /// -1 for an empty link.
    int unitId() const { return unitId_.value_or(-1); }
    bool IsNull() const { return !unitId_; }
    /// Throws for an empty link, and for a unit that the script's world does not have.
    PlayerState& Resolve() const;

    bool operator==(const UnitLink&) const = default;

private:
    std::optional<int> unitId_;
};

/// Hands out each spawn point of a team and tag at most once.
class SpawnPointSelector {
public:
    /// Throws when the level has no such points, or none that is still free.
    LevelData::SpawnPoint Next(const World& world, int teamIndex, const std::string& tag, int32_t seed);

private:
    using Key = std::pair<int, std::string>;

    std::map<Key, std::vector<LevelData::SpawnPoint>> freePoints_;
};

void RegisterUnitData(TypeRegistry& types);

}  // namespace Tav::Kel
