// The whole of one match as a serialisable object graph. The systems keep nothing of their own, so a match
// continues from any copy of this state exactly as it would have from the original.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/base/ordered_map.h"
#include "simulation/effects/effects_collection.h"
#include "simulation/world/events.h"
#include "simulation/world/slot_order.h"
#include "simulation/world/supplies.h"
#include "simulation/world/unit_state.h"

namespace Tav::Kel {

/// The modifiers that a caster had when a cast began, kept while any effect of that cast lives.
struct ModifiersRecord : virtual Object {
    int id = 0;  ///< The cast's ability id.
    int playerIndex = 0;
    int refCount = 0;
    std::vector<const EffectModifierRef*> modifiers;
};

/// Where `modifierRecords` holds the record of each id: bookkeeping of the modifier cache. It owns the
/// records it finds, so a list written from outside is never read through a freed one; such a list is indexed
/// anew once its length changes, or when a world is bound to the state.
struct ModifierRecordIndex {
    std::unordered_map<int, Ptr<ModifiersRecord>> byId;  ///< The first record of each id.
    std::vector<const ModifiersRecord*> indexed;  ///< The list as the index last saw it; compared only.
    bool hasRepeatedIds = false;  ///< Only a list written elsewhere can; then lookups search it.
};

struct WorldState : virtual Object {
    int32_t timestampSimMS = 0;   ///< End of the current step.
    int32_t timestampSyncMS = 0;  ///< Clock time of the current frame; times respawns and pick-ups.
    int32_t timestampCreatedMS = 0;
    std::vector<Ptr<PlayerState>> players;    ///< The participants; the position is the unit id.
    OrderedMap<int, Ptr<PlayerState>> units;  ///< Spawned during the match; wrecks stay.
    std::vector<Ptr<InitCommand>> initCommands;
    OrderedMap<int, Ptr<PetState>> pets;
    EffectsCollection effects;
    int entityIdCounter = 0;      ///< Next id of a spawned unit or a pet.
    int32_t raceStartTimeMS = 0;  ///< The systems run only in steps that end after it.
    int32_t raceFinishTimeMS = 0;
    int32_t prestartAnimationSkipIntervalMS = 0;
    std::vector<Ptr<SupplyPoint>> supplyPoints;
    bool isFirstSupplyDrop = false;
    int32_t nextDropTime = 0;
    std::vector<const SupplyRef*> supplyDropRefs;
    std::vector<Ptr<SupplyDrop>> supplyDrops;
    std::vector<Ptr<SupplyStar>> supplyStars;
    int spawnedSupplyDropCount = 0;  ///< Id of the latest drop, and seed of the next.
    std::vector<Ptr<ModifiersRecord>> modifierRecords;
    ModifierRecordIndex modifierRecordIndex;
    bool flowCompleted = false;  ///< The mission script is done; no team wins before that.
    int eventCounter = 0;
    std::vector<Ptr<Event>> events;  ///< Published by the current step.
    float pveStatsCoeff = 0;

    /// Bookkeeping of the two maps. A deserialised state starts without free slots.
    SlotOrder unitSlots;
    SlotOrder petSlots;

    /// The user's participant. Throws unless there is exactly one.
    PlayerState& self() const;
};

/// One entry per participant. The match is over when none is undecided.
struct RaceStandings : virtual Object {
    static constexpr int undecided = 0;
    static constexpr int won = 1;
    static constexpr int lost = 3;

    std::vector<int> standingIndices;

    RaceStandings() = default;
    explicit RaceStandings(size_t playerCount) : standingIndices(playerCount, undecided) {}
};

}  // namespace Tav::Kel
