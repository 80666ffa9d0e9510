/*
 * Snapshots a caster's modifiers per ability id while effects of that id live, and folds modifiers
 * into the small results that casts read. The first effect of an id takes the snapshot, later ones
 * raise its count, and the removal that brings the count to zero drops it. Records sit in the
 * world state beside an index by id and by position; lookups, additions and removals go through
 * IndexOf, which rebuilds the index when the lengths differ. The radius functions at the end work
 * from a record and the player's current modifiers.
 */
#include "simulation/effects/effect_modifiers.h"

#include <algorithm>

#include "content/combat/effects.h"
#include "simulation/effects/effect_record_class.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

using Records = std::vector<Ptr<ModifiersRecord>>;

// Derives the whole index from the record list, which is the authority. Afterwards `indexed` holds
// the same pointers in the same order as the list.
void Rebuild(WorldState& state) {
    ModifierRecordIndex& index = state.modifierRecordIndex;
    const Records& records = state.modifierRecords;
    // Checked before anything is cleared, so that a throw leaves the previous index as it was.
    if (std::ranges::find(records, nullptr) != records.end()) {
        throw InvalidDataException("The modifier records hold a missing record");
    }
    index.byId.clear();
    index.hasRepeatedIds = false;
    index.indexed.clear();
    for (const Ptr<ModifiersRecord>& record : records) {
        // try_emplace keeps the entry that is already there, so the first record of an id wins and
        // a later one merely sets the flag.
        if (!index.byId.try_emplace(record->id, record).second) index.hasRepeatedIds = true;
        index.indexed.push_back(record.get());
    }
}

ModifierRecordIndex& IndexOf(WorldState& state) {
    // A length comparison is cheap enough for each access. A rewrite that keeps the length passes
    // unnoticed here, which is why Reindex compares the pointers themselves.
    if (state.modifierRecordIndex.indexed.size() != state.modifierRecords.size()) Rebuild(state);
    return state.modifierRecordIndex;
}

/// The first record of the id, whatever its player: records are counted by ability id alone, so casters that
/// use the same id share the first one's record.
ModifiersRecord* FindRecord(WorldState& state, int id) {
    const ModifierRecordIndex& index = IndexOf(state);
    const auto found = index.byId.find(id);
    return found == index.byId.end() ? nullptr : found->second.get();
}

void Append(WorldState& state, Ptr<ModifiersRecord> record) {
    // Fetched before the list grows: afterwards the lengths would differ, and IndexOf would
    // rebuild with the new record already in it.
    ModifierRecordIndex& index = IndexOf(state);
    if (!index.byId.try_emplace(record->id, record).second) index.hasRepeatedIds = true;
    index.indexed.push_back(record.get());
    // Comes last because the move empties `record`, which the two lines above still read.
    state.modifierRecords.push_back(std::move(record));
}

/// May drop the record's last owner.
void Erase(WorldState& state, const ModifiersRecord& record) {
    ModifierRecordIndex& index = IndexOf(state);
    Records& records = state.modifierRecords;
    const auto place = std::ranges::find(records, &record, &Ptr<ModifiersRecord>::get);
    const auto offset = place - records.begin();
    // The order of the tests matters: `offset` may index `indexed` only once the record is known
    // to be in the list. With two records of id 7, erasing the first takes this branch, and the
    // rebuild makes the second one the entry for 7.
    if (place == records.end() || index.hasRepeatedIds || index.indexed[offset] != &record) {
        // Written from outside, or another record of the id comes forward.
        if (place != records.end()) records.erase(place);
        return Rebuild(state);
    }
    // Copied out because `record` may be destroyed by the time the id is needed.
    const int id = record.id;
    index.indexed.erase(index.indexed.begin() + offset);
    records.erase(place);
    index.byId.erase(id);  // last: it may own the record
}

/// A handler that adds a number of the modifier to a number of the result.
auto Add(auto modifierMember, auto resultMember) {
    // The member pointers are captured by value, so the handler stays valid after Add returns. It
    // adds and never multiplies, so the order of the modifiers does not matter beyond float
    // rounding.
    return [=](auto& result, const auto& modifier) { result.*resultMember += modifier.*modifierMember; };
}

using Bounce = BounceEffectModifierRef;
using Damage = DamageEffectModifierRef;
using Distance = DistanceEffectModiferRef;
using Radius = RadiusEffectModifierRef;
using Duration = TimeEffectModifierRef;
using TimeScale = TimeScaleEffectModifierRef;

}  // namespace

void EffectModifierCache::OnEffectAdded(const IEffectState& effect) {
    WorldState& state = world_.state();
    if (ModifiersRecord* known = FindRecord(state, GetRecordId(effect))) {
        // The stored modifiers stay untouched: effects that join a running cast share what its
        // first effect saw.
        ++known->refCount;
        return;
    }
    auto record = Make<ModifiersRecord>();
    record->id = GetRecordId(effect);
    record->playerIndex = effect.casterPlayerIdx;
    record->refCount = 1;
    record->modifiers = GetActiveModifiers(effect.casterPlayerIdx);
    Append(state, std::move(record));
}

void EffectModifierCache::OnEffectRemoved(const IEffectState& effect) {
    WorldState& state = world_.state();
    ModifiersRecord* record = FindRecord(state, GetRecordId(effect));
    // An effect without a record is ignored. With three live effects of an id the count goes 3, 2,
    // 1, and the third removal erases the record.
    if (record && --record->refCount == 0) Erase(state, *record);
}

void EffectModifierCache::Reindex() {
    WorldState& state = world_.state();
    // Compares pointer by pointer, so it also finds a record replaced by another in a list of
    // equal length. `indexed` holds no null, so a missing record counts as a difference and
    // reaches the check in Rebuild.
    if (!std::ranges::equal(state.modifierRecordIndex.indexed, state.modifierRecords, {}, {},
                            &Ptr<ModifiersRecord>::get)) {
        Rebuild(state);
    }
}

EffectModifierList EffectModifierCache::GetActiveModifiers(int playerIndex) const {
    EffectModifierList modifiers;
    // Spares the walk over all live effects when no unit is given or no modifier effect exists.
    if (playerIndex == noUnitId || world_.state().effects.CountOf(ModifierEffect::Kind) == 0)
        return modifiers;
    for (const Ptr<IEffectState>& effect : world_.activeEffects()) {
        const auto* modifier = EffectAs<ModifierEffect>(*effect);
        if (modifier && modifier->ownerPlayerIndex == playerIndex) {
            // The list points into the records and copies nothing. Two live effects of the same
            // record put its modifier in twice, so it counts twice.
            modifiers.push_back(&Require(modifier->effectRef->modifierRef));
        }
    }
    return modifiers;
}

EffectModifierList EffectModifierCache::GetCachedOrActiveModifiers(int playerIndex, int recordId) const {
    WorldState& state = world_.state();
    // The id lookup yields just the first record of an id, so with repeated ids the list is
    // searched for the one that also matches the player.
    if (IndexOf(state).hasRepeatedIds) {
        for (const Ptr<ModifiersRecord>& record : state.modifierRecords) {
            if (record->id == recordId && record->playerIndex == playerIndex) return record->modifiers;
        }
    } else if (const ModifiersRecord* record = FindRecord(state, recordId)) {
        // If player 1 owns the record of id 5 and player 2 asks for 5, the test fails and player 2
        // gets the modifiers active now.
        if (record->playerIndex == playerIndex) return record->modifiers;
    }
    return GetActiveModifiers(playerIndex);
}

int EffectModifierCache::GetRecordId(const IEffectState& effect) {
    // Counting and lookup must agree on this key: queries pass the cast's ability id for it.
    return effect.sourceAbilityId;
}

EffectModifierQueryVariants::EffectModifierQueryVariants(const EffectModifierCache& cache)
    : auraQuery(cache), launchProjectileQuery(cache), explosionQeury(cache), damageQeury(cache) {
    using Launch = LaunchProjectileModifier;
    // Accumulate leaves its query unchanged and returns an extended copy, so each chain has to be
    // assigned back.
    auraQuery = auraQuery.Accumulate<Duration>(Add(&Duration::bonusTime, &AuraModifier::bonusTime))
                    .Accumulate<Radius>(Add(&Radius::radiusCoef, &AuraModifier::radiusCoef));
    launchProjectileQuery =
        launchProjectileQuery.Accumulate<TimeScale>(Add(&TimeScale::timeScaleCoef, &Launch::timeScale))
            .Accumulate<Radius>(Add(&Radius::radiusCoef, &Launch::landingRadiusCoef))
            .Accumulate<Distance>(Add(&Distance::distanceCoef, &Launch::distanceCoef))
            .Accumulate<Bounce>(Add(&Bounce::bonusBounce, &Launch::bounceCount));
    // A lone damage modifier of 0.2 gives a damageCoef of 1.2 and leaves radiusCoef at 1.
    explosionQeury =
        explosionQeury.Accumulate<Damage>(Add(&Damage::damageCoef, &ExplosionModifer::damageCoef))
            .Accumulate<Radius>(Add(&Radius::radiusCoef, &ExplosionModifer::radiusCoef));
    damageQeury = damageQeury.Accumulate<Damage>(Add(&Damage::damageCoef, &DamageModifer::damageCoef));
}

float EffectUtils::DescribeRadius(const World& world, const EffectRef* effectRef, int playerIndex) {
    if (!effectRef) return 0;
    switch (ClassOf(*effectRef)) {
        case EffectRecordClass::Explosion: {
            const auto& explosion = static_cast<const ExplosionEffectRef&>(*effectRef);
            // A wave radius of 4 with one matching radius modifier of 0.5 gives 4 * 1.5 = 6.
            return explosion.damageWaveRadius *
                   world.modifiers().explosionQeury.GetResult(explosion.tag, playerIndex).radiusCoef;
        }
        case EffectRecordClass::Aura: return static_cast<const AuraEffectRef*>(effectRef)->radius;
        case EffectRecordClass::Area: return static_cast<const AreaEffectRef*>(effectRef)->radius;
        case EffectRecordClass::Set: {
            float largest = 0;
            // Pieces may be sets themselves. Radii of 2, 5 and 3 give 5; an empty set gives 0.
            for (const EffectRef* piece : static_cast<const SetEffectRef*>(effectRef)->effectRefs) {
                largest = UMathf::Max(largest, DescribeRadius(world, piece, playerIndex));
            }
            return largest;
        }
        default: return 0;
    }
}

float EffectUtils::DescribeRadius(const World& world, const LaunchProjectileEffectRef* effectRef,
                                  int playerIndex) {
    if (!effectRef) return 0;
    // The hit effect takes precedence even if its own radius is 0. A landing effect that is itself
    // a projectile goes to the general overload and yields 0, so the search does not follow chains
    // of projectiles.
    const EffectRef* landing =
        effectRef->onHitEffectRef ? effectRef->onHitEffectRef : effectRef->onCompleteEffectRef;
    return DescribeRadius(world, landing, playerIndex);
}

}  // namespace Tav::Kel
