/*
 * Turns the requests of a mission script into spawned units, resolved effects, supply drops and
 * stars in the world. Reference records are looked up by id, the world is changed directly, and
 * projectiles are queued as commands on their caster. Random choices take their seeds from the
 * world's clock, creation time and counters, so the order in which counters are taken is part of
 * the result. Units go through SpawnUnit, whether they come from a wave or a single request. Drawn
 * supplies go through DropNextSupply, and both kinds of stars through DrawStars.
 */
#include "match/scripting/flow_controller.h"

#include <algorithm>

#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "engine/resources/resources.h"
#include "foundation/math/conversions.h"
#include "reference/reference.h"
#include "rules/client/ai_bot_preset_holder.h"
#include "rules/rules/random_helper.h"
#include "runtime/base/format.h"
#include "runtime/base/random.h"
#include "simulation/ai/ai_manager.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

// Bounds the search, since a narrow range may have no room for the margin at all.
constexpr int starDrawAttempts = 10;

// Shifts as unsigned, so bits pushed out at the top are dropped without signed overflow. The count
// is taken modulo 32, because a shift by 32 or more is undefined: 50 shifts by 18. `bits` must not
// be negative.
int32_t ShiftLeft(int32_t value, int bits) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) << (bits % 32));
}

// Returns the value from before the step, and wraps around at the end of the range instead of
// overflowing.
int32_t TakeNext(int& counter) {
    return std::exchange(counter, WrapAdd(counter, 1));
}

// An entry without a tag is matched only by an empty `wanted`.
bool Matches(const std::string& tag, const std::string& wanted) {
    return wanted.empty() || tag == wanted;
}

/// The health keeps its share of the maximum.
void ScaleStats(UnitState& unit, float statsCoeff) {
    // Has to be taken before the maximum changes. With a coefficient of 1.5, 50 of 100 health
    // becomes 75 of 150, and 150 is added to the damage bonuses.
    const float healthShare = unit.health / unit.maxHealth;
    unit.maxHealth *= statsCoeff;
    unit.health = healthShare * unit.maxHealth;
    unit.damageBonuses.push_back(statsCoeff * 100);
}

// Sorts the points by random keys, so the order depends only on the seed and the order of the
// input.
std::vector<UVector3> Shuffled(const std::vector<UVector3>& points, int32_t seed) {
    RandomGenerator random(seed);
    // A multimap, because two points may draw the same key, and a map would lose one of them.
    std::multimap<int, UVector3> byKey;
    for (const UVector3& point : points) {
        byKey.emplace(random.Next(), point);
    }
    const auto values = std::views::values(byKey);
    return {values.begin(), values.end()};
}

/// Ascending, and at least `margin` apart unless no attempt managed that.
std::vector<int> DrawSpacedValues(const World& world, int count, int from, int to, int margin) {
    std::vector<int> values;
    for (int attempt = 1; attempt <= starDrawAttempts; ++attempt) {
        values.clear();
        for (int j = 0; j < count; ++j) {
            // The clock stands still during the loop, so the attempt number has to change the
            // seed, or each attempt would repeat the first. For j = 1 the last part is 1 << 1 = 2
            // in attempt 1 and 1 << 4 = 16 in attempt 2.
            const int64_t seed = RandomHelper::CombineSeed(world.createdTimeMS(), world.timestampSimMS(),
                                                           ShiftLeft(j, j * attempt * attempt));
            values.push_back(static_cast<int>(RandomHelper::Range(from, to, seed)));
        }
        // Once the values are sorted, comparing neighbours is enough to check all pairs.
        std::ranges::sort(values);
        // Subtracts in 64 bits, so that values far apart cannot overflow. A distance of exactly
        // `margin` is accepted.
        const auto tooClose = [margin](int64_t earlier, int64_t later) { return later - earlier < margin; };
        if (std::ranges::adjacent_find(values, tooClose) == values.end()) {
            break;
        }
    }
    // If the last attempt failed as well, its values are returned anyway, so the caller gets
    // `count` values in any case.
    return values;
}

}  // namespace

FlowController::FlowController(Ptr<World> world, Ptr<IReference> reference, Ptr<IAIManager> aiManager,
                               const AIBotPresetHolder* defaultAIPreset, SimulationParameters simParameters)
    : world_(std::move(world)),
      reference_(std::move(reference)),
      aiManager_(std::move(aiManager)),
      defaultAIPreset_(defaultAIPreset),
      simParameters_(std::move(simParameters)) {}

// For callers that cannot work without a mission. Methods that can do so read
// `simParameters_.missionRef` themselves.
const MissionRef* FlowController::GetMissionRef() const {
    if (!simParameters_.missionRef) {
        throw InvalidOperationException();
    }
    return simParameters_.missionRef;
}

float FlowController::GetPveStatsCoeff() const {
    return world_->state().pveStatsCoeff;
}

int FlowController::GetDesiredBotLevelOrDefault(int defaultLevel) const {
    const MissionRef* mission = simParameters_.missionRef;
    if (!mission) {
        return defaultLevel;
    }
    // A level set by the mission wins over the player's. Otherwise the gap is added to the
    // player's level: level 7 with a gap of -2 gives 5. The result is not limited here, as
    // SpawnUnit brings it into the vehicle's range.
    return mission->aiLevelStrong != 0 ? mission->aiLevelStrong
                                       : WrapAdd(world_->self().state().level, mission->aiLevelGap);
}

float FlowController::GetTimeElapsed() const {
    // Subtracts as integers first, so the float has to hold only the difference and not two large
    // clock values. The result is negative before the race starts.
    return static_cast<float>(WrapSub(world_->timestampSimMS(), world_->raceStartTimeMS())) * 0.001f;
}

void FlowController::SetCompleted() {
    world_->state().flowCompleted = true;
}

WaveData FlowController::GetMissionWaveData() const {
    WaveData wave;
    for (const SpawnUnitActionRef* action : reference_->GetAll<SpawnUnitActionRef>()) {
        // Records belong to the mission when they point to the same record object.
        // `defaultSpawnTag` is not set, so an action without a spawn tag falls back to the default
        // of WaveData in SendWave.
        if (action->stageRef == simParameters_.missionRef) {
            wave.items.push_back({.unit = Resources::Load<UnitDataHolder>("units/" + action->unitAssetName),
                                  .delay = action->delay,
                                  .count = action->count,
                                  .tag = {},
                                  .spawnTag = action->spawnPointTag});
        }
    }
    return wave;
}

std::vector<UnitLink> FlowController::SendWave(const WaveData& collection) {
    std::vector<UnitLink> units;
    // Lives for one call, so what it remembers about used points does not carry over to the next
    // wave.
    SpawnPointSelector selector;
    for (const WaveData::Item& item : collection.items) {
        const std::string& spawnTag = item.spawnTag.empty() ? collection.defaultSpawnTag : item.spawnTag;
        for (int i = 0; i < item.count; ++i) {
            const UnitData& data = Require(item.unit).data;
            // Takes one number from the entity counter for each unit, before SpawnUnit may take
            // another for the marker. Changing this order would change later draws.
            const LevelData::SpawnPoint point = selector.Next(*world_, scriptedTeamIndex, spawnTag,
                                                              TakeNext(world_->state().entityIdCounter));
            units.push_back(SpawnUnit(item.delay, data, GetDesiredBotLevelOrDefault(1), scriptedTeamIndex,
                                      item.tag, ToEngine(point.position),
                                      ToEngine(point.rotation * UVector3::forward),
                                      data.statsCoeff * GetPveStatsCoeff()));
        }
    }
    return units;
}

UnitLink FlowController::SpawnUnit(float delay, const UnitData& unitData, int desiredLevel, int teamIndex,
                                   const std::optional<std::string>& tag, Vector3 position, Vector3 direction,
                                   float statsCoeff) {
    const VehicleRef* vehicle = reference_->Get<VehicleRef>(EntityRefId(unitData.vehicleRef));
    const CardRef* attack = reference_->Get<CardRef>(EntityRefId(unitData.attackRef));
    // Brings the level into the range from 1 to the vehicle's maximum: with a maximum of 10, 0
    // becomes 1 and 12 becomes 10.
    const int level = desiredLevel < 1 ? 1 : std::min(desiredLevel, vehicle->GetMaxUpgradeLevel());

    Player& unit = world_->SpawnUnit(teamIndex, vehicle, level, UVector3::zero, UVector3::forward);
    PlayerState& state = unit.state();
    // The unit is created at the origin and placed here. This has to happen before AddSpawnMarker,
    // which reads the position from the state.
    state.position = ToEngineLess(position);
    state.forward = ToEngineLess(direction);
    state.tag = tag;

    const float markerDuration = AddSpawnMarker(unit, delay);
    state.spawn = Make<SpawnComponent>();
    // The marker's time and the delay add up. A marker of 1.5 s and a delay of 2 s at clock 10000
    // give 13500.
    state.spawn->timestampMS =
        ToInt((markerDuration + delay) * 1000 + static_cast<float>(world_->timestampSimMS()));

    AttachBot(unitData, state.id);
    // Comes before the effects below, so they act on a unit that already has its scaled health.
    ScaleStats(state, statsCoeff);
    // Once for tapping and once for dragging.
    unit.AddCard(attack, 1);
    unit.AddCard(attack, 1);

    const UnitLink link(state.id);
    for (const UnitData::Effect& effect : unitData.effects) {
        for (int i = 0; i < effect.count; ++i) {
            // Each repetition is a separate cast with its own event number. A count of 0 or less
            // adds nothing.
            ResolveEffectOnTarget(link, effect.effectId);
        }
    }
    return link;
}

// A vehicle without a marker gives 0, so its unit waits for the delay alone.
float FlowController::AddSpawnMarker(const Player& unit, float delay) {
    const SpawnMarkerRef* markerRef = unit.vehicleRef()->spawnMarkerRef;
    if (!markerRef) {
        return 0;
    }
    const auto marker = Make<SpawnMarkerEffect>();
    marker->delay = delay;
    marker->markerRef = markerRef;
    marker->position = unit.state().position;
    // The marker has no caster and no parent, so the number from the entity counter is what tells
    // the seeds of two markers apart.
    world_->AddEffect(marker, {.abilityId = -1,
                               .casterPlayerIdx = noUnitId,
                               .parentInstanceId = -1,
                               .additionalPerInstanceSeed = TakeNext(world_->state().entityIdCounter)});
    return markerRef->duration;
}

// The unit's own preset comes first. The default is used only if the unit allows it, and without
// either the unit gets no bot.
void FlowController::AttachBot(const UnitData& unitData, int unitId) {
    const AIBotPresetHolder* holder = unitData.aiBotPreset;
    if (!holder && unitData.canUseDefaultAI) {
        holder = defaultAIPreset_;
    }
    if (holder) {
        aiManager_->AttachAItoPlayer(holder->ToPreset(), unitId);
    }
}

void FlowController::ResolveEffectOnTarget(UnitLink target, const std::string& effectId) {
    const EffectRef* effect = reference_->Get<EffectRef>(EntityRefId(effectId));
    Player& unit = world_->GetUnit(target.unitId());
    // With no caster, the target's own position is the source and the direction is zero. The
    // `Kel::` is needed, because the member functions of the same name would hide the free one.
    Kel::ResolveEffectOnTarget(*world_, effect, unit, unit.state().position, UVector3::zero,
                               NextCastContext(effectId, noUnitId));
}

void FlowController::ResolveEffectOnTarget(UnitLink target, UnitLink caster, const std::string& effectId) {
    const EffectRef* effect = reference_->Get<EffectRef>(EntityRefId(effectId));
    Player& unit = world_->GetUnit(target.unitId());
    // A projectile has to fly, so it is launched at the place where the target stands now instead
    // of being resolved on the unit.
    if (As<LaunchProjectileEffectRef>(effect)) {
        ResolveEffectAtPoint(caster, unit.state().position, effectId);
        return;
    }
    const UVector3 source = world_->GetUnit(caster.unitId()).state().position;
    // The direction has length 1 and points from the caster to the target: from (0, 0, 0) to (0,
    // 0, 10) it is (0, 0, 1).
    Kel::ResolveEffectOnTarget(*world_, effect, unit, source, (unit.state().position - source).normalized(),
                               NextCastContext(effectId, caster.unitId()));
}

void FlowController::ResolveEffectAtPoint(UnitLink caster, UVector3 point, const std::string& effectId) {
    const EffectRef* effect = reference_->Get<EffectRef>(EntityRefId(effectId));
    Player& unit = world_->GetUnit(caster.unitId());
    if (As<LaunchProjectileEffectRef>(effect)) {
        const auto launch = Make<LaunchProjectileCommand>();
        // The projectile gets its id from the caster and leaves the event counter alone, because
        // this branch returns before NextCastContext.
        launch->instanceId = unit.GenerateChildId();
        launch->worldPoint = point;
        launch->effectRef = effect;
        unit.state().commands.push_back(launch);
        return;
    }
    const UVector3 source = unit.state().position;
    Kel::ResolveEffectAtPoint(*world_, effect, source, point, (point - source).normalized(),
                              NextCastContext(effectId, caster.unitId()));
}

// Takes a new event number on each call, so call it once per resolved effect.
CastContext FlowController::NextCastContext(const std::string& effectId, int casterId) {
    return {.abilityId = EntityRefId(effectId).GetHashCode(),
            .casterPlayerIdx = casterId,
            .parentInstanceId = TakeNext(world_->state().eventCounter)};
}

void FlowController::GiveSupplyDrop(UnitLink target, const std::string& supplyId) {
    const SupplyRef* supply = reference_->Get<SupplyRef>(EntityRefId(supplyId));
    // Goes straight to the unit, so no drop appears in the world.
    world_->GetUnit(target.unitId()).PickupSupplyDrop(supply);
}

std::string FlowController::SelectRandomSupply() const {
    // Uses the same seed as DropNextSupply, so this is also the supply that the next drop with an
    // empty tag will pick.
    const SupplyRef* supply = PickSupply({});
    if (!supply) {
        throw InvalidOperationException("Failed to find random supply");
    }
    return supply->id.id();
}

void FlowController::SpawnNextSupplyDrop(float delay, const std::string& supplyTag,
                                         const std::string& pointTag) {
    DropNextSupply(delay, supplyTag, pointTag, std::nullopt);
}

void FlowController::SpawnSupplyDrop(const std::string& supplyId, Vector3 position, float delay,
                                     SupplySource source) {
    // Sets the height to 0, so (3, 5, 7) becomes (3, 0, 7). DropNextSupply keeps the height of a
    // custom position.
    Drop(reference_->Get<SupplyRef>(EntityRefId(supplyId)), {position.x, 0, position.z}, delay, source);
}

const SupplyRef* FlowController::TrySpawnRandomStageSupply(std::optional<Vector3> customPos) {
    for (const SpawnRandomSupplyActionRef* action : reference_->GetAll<SpawnRandomSupplyActionRef>()) {
        if (action->stageRef == simParameters_.missionRef) {
            // The first action of the mission decides, and later ones are not tried, even if this
            // one finds no supply. Its `supplyTag` filters both the supplies and the points.
            return DropNextSupply(0, action->supplyTag, action->supplyTag, customPos);
        }
    }
    return nullptr;
}

// The drop count gives each drop a new seed, while the track and the creation time separate one
// match from another.
int32_t FlowController::SupplySeed() const {
    return HelperRandomize::CombineSeed(world_->state().spawnedSupplyDropCount,
                                        world_->trackRef()->id.GetHashCode(), world_->createdTimeMS());
}

const SupplyRef* FlowController::PickSupply(const std::string& supplyTag) const {
    // A copy, so that filtering leaves the world's own list whole.
    std::vector<const SupplyRef*> candidates = world_->supplyDropRefs();
    std::erase_if(candidates, [&](const SupplyRef* supply) { return !Matches(supply->tag, supplyTag); });
    return SimulationUtility::SelectElementByWeight(candidates, &SupplyRef::weight, SupplySeed());
}

const SupplyRef* FlowController::DropNextSupply(float delay, const std::string& supplyTag,
                                                const std::string& pointTag,
                                                std::optional<Vector3> customPos) {
    const SupplyRef* supply = PickSupply(supplyTag);
    if (!supply) {
        return nullptr;
    }
    // A custom position skips the points entirely, so it also works in a level that has none.
    if (!customPos) {
        std::vector<Ptr<SupplyPoint>> points = world_->supplyDropPoints();
        std::erase_if(
            points, [&](const Ptr<SupplyPoint>& point) { return !Matches(point->pointRef->tag, pointTag); });
        const auto weightOf = [](const Ptr<SupplyPoint>& point) { return point->pointRef->weight; };
        // Nothing has been dropped since the supply was picked, so the point is drawn with the
        // same seed.
        const Ptr<SupplyPoint> point =
            SimulationUtility::SelectElementByWeight(points, weightOf, SupplySeed());
        if (!point) {
            // Thrown before Drop, so no supply is left behind in the world.
            throw InvalidOperationException(Format("Failed to spawn supply, supplyRef={0}", supply->id.id()));
        }
        customPos = ToEngine(point->position);
    }
    Drop(supply, ToEngineLess(*customPos), delay, SupplySource::Timer);
    return supply;
}

void FlowController::Drop(const SupplyRef* supply, UVector3 position, float delay, SupplySource source) {
    // Converts seconds to milliseconds, so 2.5 becomes 2500. Source and target are the same point.
    world_->SpawnSupplyDrop(
        {.supplyRef = supply, .dropDelay = ToInt(delay * 1000), .sourcePos = position, .targetPos = position},
        source);
}

void FlowController::InitializeStarsForMission(const std::vector<int>& value) {
    const MissionStarRef* config = GetMissionRef()->starConfigRef;
    if (!config) {
        return;
    }
    if (value.empty()) {
        throw InvalidOperationException("A mission with stars needs at least one wave");
    }
    // Keeps the stars between the first and the last wave, less the gaps. Waves at 10, 40 and 70
    // with gaps of 5 and 10 give the range from 15 to 60.
    const int from = WrapAdd(std::ranges::min(value), config->startGapSec);
    const int to = WrapSub(std::ranges::max(value), config->finishGapSec);
    for (const auto& [star, seconds] : DrawStars(*config, from, to, config->minimalMarginSec)) {
        // The drawn seconds count from now: 20 at clock 3000 gives 23000.
        star->creationTimeMs = WrapAdd(world_->timestampSimMS(), WrapMul(seconds, 1000));
        world_->InitializeSupplyStars(star);
    }
}

void FlowController::InitializeStarsForForBosses() {
    const MissionStarRef* config = GetMissionRef()->starConfigRef;
    if (!config) {
        return;
    }
    // The gaps are counted down from full health, so a `finishGapHp` of 80 and a `starGapHp` of 10
    // give the range from 20 to 90 percent.
    const int from = WrapSub(100, config->finishGapHp);
    const int to = WrapSub(100, config->starGapHp);
    for (const auto& [star, healthPercent] : DrawStars(*config, from, to, config->minimalMarginHp)) {
        star->creationBossHpPer = healthPercent;
        world_->InitializeSupplyStars(star);
    }
}

// Draws without adding anything to the world. The callers set what makes a star appear, a time or
// a boss health, and then hand it over.
std::vector<FlowController::DrawnStar> FlowController::DrawStars(const MissionStarRef& config, int from,
                                                                 int to, int margin) const {
    std::vector<int> lifeTimes{config.lifeTimeStar1, config.lifeTimeStar2, config.lifeTimeStar3};
    // A lifetime of 0 or less switches that star off, so a mission can have fewer than three.
    std::erase_if(lifeTimes, [](int seconds) { return seconds <= 0; });
    const int count = static_cast<int>(lifeTimes.size());
    const std::vector<UVector3> points = Shuffled(simParameters_.starDropPoints, world_->createdTimeMS());
    // Without any stars an empty list is fine, because the loop that takes the remainder by its
    // size does not run.
    if (count > 0 && points.empty()) {
        throw InvalidOperationException("A mission with stars needs a level with star drop points");
    }

    const std::vector<int> values = DrawSpacedValues(*world_, count, from, to, margin);
    std::vector<DrawnStar> stars;
    for (int j = 0; j < count; ++j) {
        const auto star = Make<SupplyStar>();
        star->starRef = &config;
        star->lifeTimeMs = WrapMul(lifeTimes[j], 1000);
        // Starts again from the front when there are more stars than points: three stars on two
        // points use 0, 1, 0.
        star->targetPos = points[j % points.size()];
        star->instanceId = static_cast<int32_t>(
            RandomHelper::CombineSeed(values[j], j, ShiftLeft(world_->createdTimeMS(), j)));
        stars.push_back({star, values[j]});
    }
    return stars;
}

}  // namespace Tav::Kel
