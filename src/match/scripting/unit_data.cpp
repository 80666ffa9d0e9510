/*
 * Splits waves by time, resolves links to units and hands out spawn points. Calling `DueAt` for
 * each of a wave's `times()` yields every item in one partial wave, as equal delays share a time.
 * A `UnitLink` keeps only an id and looks the unit up in the flow's current world on each
 * `Resolve`. A `SpawnPointSelector` remembers what is left, so its promise of distinct points
 * holds per instance.
 */
#include "match/scripting/unit_data.h"

#include <set>

#include "match/scripting/flow_manager.h"
#include "rules/client/ai_bot_preset_holder.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

// Gives scripts read-only access to the state. The pointer is not null, as an empty link throws in
// `Resolve`.
const PlayerState* ResolveForScript(const UnitLink& link) {
    return &link.Resolve();
}

}  // namespace

std::vector<float> WaveData::times() const {
    // The set both sorts and drops duplicates: delays of 2, 0 and 2 give 0 and 2.
    std::set<float> delays;
    for (const Item& item : items) {
        delays.insert(item.delay);
    }
    return {delays.begin(), delays.end()};
}

WaveData WaveData::DueAt(float time) const {
    WaveData due{{}, defaultSpawnTag};
    for (const Item& item : items) {
        // Exact comparison of floats works for a `time` taken from `times()`, which holds the
        // items' own values unchanged.
        if (item.delay == time) {
            // Clears the delay on the new copy only. An item with delay 2 is sent when 2 seconds
            // have passed, and would otherwise wait for 2 more.
            due.items.emplace_back(item).delay = 0;
        }
    }
    return due;
}

UnitLink::UnitLink(const PlayerState& player) : unitId_(player.id) {}

PlayerState& UnitLink::Resolve() const {
    if (!unitId_) {
        throw InvalidOperationException();
    }
    return Require(FlowGlobals::world).GetUnit(*unitId_).state();
}

LevelData::SpawnPoint SpawnPointSelector::Next(const World& world, int teamIndex, const std::string& tag,
                                               int32_t seed) {
    const Key key(teamIndex, tag);
    // The level is asked once per team and tag. A list that has been used up stays in the map,
    // empty, so it is not filled again.
    if (!freePoints_.contains(key)) {
        freePoints_.emplace(key, world.levelManager().GetSpawnPoints(teamIndex, tag));
    }
    std::vector<LevelData::SpawnPoint>& points = freePoints_.at(key);
    if (points.empty()) {
        throw ArgumentOutOfRangeException(
            Format("No free spawn point found for teamIndex {0} and tag {1}", teamIndex, tag));
    }
    // Moving the chosen point to the end lets it be removed without shifting the rest. From A, B,
    // C, D and index 1, B is taken and A, D, C remain, so the order of the free points changes
    // with each draw.
    std::swap(At(points, HelperRandomize::Range(0, static_cast<int32_t>(points.size()), seed)),
              points.back());
    LevelData::SpawnPoint taken = std::move(points.back());
    points.pop_back();
    return taken;
}

void RegisterUnitData(TypeRegistry& types) {
    types.Class<UnitData::Effect>("UnitEffect")
        .Member<&UnitData::Effect::effectId>("effectId")
        .Member<&UnitData::Effect::count>("count");
    types.Class<UnitData>("UnitData")
        .Member<&UnitData::statsCoeff>("statsCoeff")
        .Member<&UnitData::attackRef>("attackRef")
        .Member<&UnitData::vehicleRef>("vehicleRef")
        .Member<&UnitData::aiBotPreset>("aiBotPreset")
        .Member<&UnitData::canUseDefaultAI>("canUseDefaultAI")
        .Member<&UnitData::effects>("effects");
    types.Class<UnitDataHolder, Asset>("UnitDataHolder").Member<&UnitDataHolder::data>("data");

    types.Class<WaveData::Item>("WaveItem")
        .Member<&WaveData::Item::unit>("unit")
        .Member<&WaveData::Item::delay>("delay")
        .Member<&WaveData::Item::count>("count")
        .Member<&WaveData::Item::tag>("tag")
        .Member<&WaveData::Item::spawnTag>("spawnTag");
    types.Class<WaveData>("WaveData")
        .Member<&WaveData::items>("items")
        .Member<&WaveData::defaultSpawnTag>("defaultSpawnTag")
        .Property<&WaveData::times>("times")
        .Method<&WaveData::DueAt>("DueAt");
    // Scripts get `Resolve` through the free function above, not the member that returns a mutable
    // reference.
    types.Class<UnitLink>("UnitLink")
        .Property<&UnitLink::unitId>("unitId")
        .Method<&UnitLink::IsNull>("IsNull")
        .Method<&ResolveForScript>("Resolve");
}

}  // namespace Tav::Kel
