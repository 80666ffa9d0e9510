// The facade through which systems, bots, scripts and views work on one `WorldState`. It holds no match state
// of its own, so several may share a state; each sees at once the units that another spawns.
#pragma once

#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "simulation/effects/effect_modifiers.h"
#include "simulation/world/player.h"
#include "simulation/world/simulation_seams.h"
#include "simulation/world/world_state.h"

namespace Tav::Kel {

class IPathManager;
class LevelManager;

/// A walk over the participants and then the spawned units. Spawning during the walk is safe.
template <class TPlayer>
class UnitRange {
public:
    class Iterator {
    public:
        using value_type = std::remove_const_t<TPlayer>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const std::vector<Player*>* units, bool includeSpawning)
            : units_(units), includeSpawning_(includeSpawning) {
            SkipHidden();
        }

        TPlayer& operator*() const { return *(*units_)[index_]; }
        Iterator& operator++() {
            ++index_;
            SkipHidden();
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;
        bool operator==(std::default_sentinel_t) const { return index_ >= units_->size(); }

    private:
        void SkipHidden() {
            while (!includeSpawning_ && index_ < units_->size() && (*units_)[index_]->state().spawn) {
                ++index_;
            }
        }

        const std::vector<Player*>* units_ = nullptr;
        size_t index_ = 0;
        bool includeSpawning_ = false;
    };

    UnitRange(const std::vector<Player*>& units, bool includeSpawning)
        : units_(&units), includeSpawning_(includeSpawning) {}

    Iterator begin() const { return {units_, includeSpawning_}; }
    std::default_sentinel_t end() const { return {}; }

private:
    const std::vector<Player*>* units_;
    bool includeSpawning_;
};

class World : public virtual Object {
public:
    /// No effect lives shorter than this many seconds, so that the views get to see it.
    static constexpr float minEffectDuration = 0.2f;
    /// Seconds that stand for "until removed"; a negative duration becomes this.
    static constexpr float unlimitedDuration = 1e10f;

    World(Ptr<WorldState> worldState, Ptr<RaceStandings> raceStandings, Ptr<const IPathManager> pathManager,
          const TrackRef* trackRef, SimulationSeams seams = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Binds another state. The unit facades follow their units by id.
    void Reset(Ptr<WorldState> worldState, Ptr<RaceStandings> raceStandings);
    /// Brings the unit facades, and the indexes of the effect list and the modifier records, in line after
    /// the state was written behind the world's back, as a decoding into it does.
    void Validate();
    void SetDirty() { Validate(); }

    WorldState& state() { return *state_; }
    const WorldState& state() const { return *state_; }
    const TrackRef* trackRef() const { return trackRef_; }
    const IPathManager& pathManager() const { return *pathManager_; }
    const LevelManager& levelManager() const;
    const EffectModifierQueryVariants& modifiers() const { return modifiers_; }
    const SimulationSeams& seams() const { return seams_; }

    int32_t raceStartTimeMS() const { return state_->raceStartTimeMS; }
    int32_t createdTimeMS() const { return state_->timestampCreatedMS; }
    int32_t timestampSimMS() const { return state_->timestampSimMS; }
    int32_t timestampSyncMS() const { return state_->timestampSyncMS; }
    const std::vector<int>& standings() const { return raceStandings_->standingIndices; }
    bool isAllFinished() const;
    bool isAllDead() const;

    std::deque<Player>& players() { return players_; }
    const std::deque<Player>& players() const { return players_; }
    /// The user's unit. Throws in a match that has none.
    Player& self() { return FindSelf(); }
    const Player& self() const { return FindSelf(); }
    void SetSelf(Player& player) { self_ = &player; }
    bool IsPlayer(int unitId) const { return unitId < static_cast<int>(players_.size()); }
    Player& GetPlayer(int playerIndex) { return PlayerAt(playerIndex); }
    const Player& GetPlayer(int playerIndex) const { return PlayerAt(playerIndex); }

    /// Participants and spawned units that have appeared, destroyed ones included.
    UnitRange<Player> units() { return GetUnits(false); }
    UnitRange<const Player> units() const { return GetUnits(false); }
    UnitRange<Player> GetUnits(bool includeSpawning) { return {AllUnits(), includeSpawning}; }
    UnitRange<const Player> GetUnits(bool includeSpawning) const { return {AllUnits(), includeSpawning}; }
    Player& GetUnit(int unitId) { return UnitWithId(unitId); }
    const Player& GetUnit(int unitId) const { return UnitWithId(unitId); }
    /// The first unit with exactly this tag, appearing ones included, or null. A missing tag finds only a
    /// unit without one, and the empty tag only a unit whose tag is empty.
    Player* TryFindUnitWithTag(std::optional<std::string_view> tag) { return UnitWithTag(tag); }
    const Player* TryFindUnitWithTag(std::optional<std::string_view> tag) const { return UnitWithTag(tag); }
    Player& SpawnUnit(int teamIndex, const VehicleRef* vehicleRef, int level, UVector3 pos,
                      UVector3 direction);
    /// The unit's effects must have ended: one left behind fails the next step.
    void DestroyUnit(int unitId);

    /// In the order of adding. Adding or removing an effect invalidates its iterators.
    const std::vector<Ptr<IEffectState>>& activeEffects() const { return state_->effects.activeEffects(); }
    void AddEffect(Ptr<IEffectState> effect, const CastContext& context);
    /// Ends the effect without letting it finish. May drop its last owner.
    void RemoveEffect(IEffectState& effect);

    const std::vector<Ptr<Event>>& events() const { return state_->events; }
    /// The next pass of the event system publishes it.
    void SendEvent(Ptr<Event> event);

    const std::vector<Ptr<SupplyPoint>>& supplyDropPoints() const { return state_->supplyPoints; }
    const std::vector<Ptr<SupplyDrop>>& supplyDrops() const { return state_->supplyDrops; }
    const std::vector<Ptr<SupplyStar>>& supplyStars() const { return state_->supplyStars; }
    const std::vector<const SupplyRef*>& supplyDropRefs() const { return state_->supplyDropRefs; }
    void SpawnSupplyDrop(const SupplyDropInfo& dropInfo, SupplySource source);
    void InitializeSupplyStars(Ptr<SupplyStar> star);

    /// By pet id.
    const OrderedMap<int, Ptr<PetState>>& pets() const { return state_->pets; }
    const Ptr<PetState>& GetPet(int petId) const;
    void AddPet(int casterId, const PetRef* petRef);
    void RemovePet(int petId);

    void Vibrate(HapticPulse pulse) const;

private:
    const std::vector<Player*>& AllUnits() const {
        if (allUnits_.size() != state_->players.size() + state_->units.size()) {
            BindSpawnedUnits();
        }
        return allUnits_;
    }
    void BindSpawnedUnits() const;
    Player& FindSelf() const;
    Player& PlayerAt(int playerIndex) const;
    Player& UnitWithId(int unitId) const;
    Player* UnitWithTag(std::optional<std::string_view> tag) const;

    Ptr<WorldState> state_;
    Ptr<RaceStandings> raceStandings_;
    Ptr<const IPathManager> pathManager_;
    const TrackRef* trackRef_;
    SimulationSeams seams_;
    EffectModifierCache modifiersCache_;
    EffectModifierQueryVariants modifiers_;
    std::deque<Player> players_;
    Player* self_ = nullptr;

    // Caches of the state's unit map, which another facade may extend at any time. A facade once made is
    // never dropped, so references to it stay valid.
    mutable std::unordered_map<int, Player> spawnedUnits_;
    mutable std::vector<Player*> allUnits_;
};

}  // namespace Tav::Kel
