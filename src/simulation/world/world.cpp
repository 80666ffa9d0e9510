/*
 * Gives access to a match state through unit facades and carries out the changes to it: spawning,
 * effects, events, drops and pets. The unit list holds the participants first, at the index that
 * is also their id, and behind them the spawned units in the order of the state's map; the lookups
 * by id depend on this layout. Events have no path of their own but travel inside an effect, so
 * sending one goes through the same bookkeeping as adding an effect. After the state is exchanged
 * or written from outside, everything derived from it has to be rebuilt before use.
 */
#include "simulation/world/world.h"

#include "runtime/base/format.h"
#include "simulation/effects/effect_states.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/initial_world_state_factory.h"

namespace Tav::Kel {
namespace {

/// Time for the views to show the drop coming in.
int32_t MinDropDelayMS(SupplySource source) {
    switch (source) {
        case SupplySource::Timer: return 3000;
        case SupplySource::Manual: return 2000;
        default: return 1000;
    }
}

}  // namespace

World::World(Ptr<WorldState> worldState, Ptr<RaceStandings> raceStandings,
             Ptr<const IPathManager> pathManager, const TrackRef* trackRef, SimulationSeams seams)
    : state_(std::move(worldState)),
      raceStandings_(std::move(raceStandings)),
      pathManager_(std::move(pathManager)),
      trackRef_(trackRef),
      seams_(std::move(seams)),
      modifiersCache_(*this),
      modifiers_(modifiersCache_) {
    Validate();
}

void World::Reset(Ptr<WorldState> worldState, Ptr<RaceStandings> raceStandings) {
    state_ = std::move(worldState);
    raceStandings_ = std::move(raceStandings);
    Validate();
}

// Reuses the participants' facades by index, drops surplus ones from the back and makes missing
// ones, so references to those that remain stay valid while their states are exchanged.
void World::Validate() {
    // The state may have been written from outside since a world last worked on it.
    state_->effects.Reindex();
    modifiersCache_.Reindex();
    const auto& playerStates = state_->players;
    while (players_.size() > playerStates.size()) {
        // Cleared before the facade goes, or the pointer would dangle.
        if (self_ == &players_.back()) self_ = nullptr;
        players_.pop_back();
    }
    allUnits_.clear();
    for (size_t index = 0; index < playerStates.size(); ++index) {
        if (index == players_.size()) players_.emplace_back(*this, playerStates[index]);
        Player& player = players_[index];
        player.Reset(playerStates[index]);
        if (player.state().isSelf) self_ = &player;
        allUnits_.push_back(&player);
    }
    BindSpawnedUnits();
}

// Keeps the participants at the front of the list and rebuilds the rest from the state's map.
void World::BindSpawnedUnits() const {
    // The facades hand out this world as mutable only to callers that hold it so.
    auto& world = const_cast<World&>(*this);
    allUnits_.resize(players_.size());
    for (const auto& [id, unitState] : state_->units) {
        // Makes a facade only for an id not met before. A known one is reused and bound again
        // below, as its state object may have been replaced.
        Player& unit = spawnedUnits_.try_emplace(id, world, unitState).first->second;
        unit.Reset(unitState);
        allUnits_.push_back(&unit);
    }
}

const LevelManager& World::levelManager() const {
    return pathManager_->levelManager();
}

bool World::isAllFinished() const {
    return std::ranges::count(standings(), RaceStandings::undecided) == 0;
}

bool World::isAllDead() const {
    return std::ranges::all_of(
        players_, [](const Player& player) { return player.simulatedActivity() == PlayerActivity::IsDead; });
}

Player& World::FindSelf() const {
    return Require(self_);
}

Player& World::PlayerAt(int playerIndex) const {
    // The lower bound needs its own test, because `IsPlayer` checks only the upper one and accepts
    // negative ids.
    if (playerIndex < 0 || !IsPlayer(playerIndex)) ThrowIndexOutOfRange(playerIndex, std::ssize(players_));
    return *allUnits_[playerIndex];
}

Player& World::UnitWithId(int unitId) const {
    if (unitId >= 0 && IsPlayer(unitId)) return *allUnits_[unitId];
    const auto entry = state_->units.find(unitId);
    if (entry == state_->units.end()) throw Exception(Format("Couldn't find unit {0}", unitId));
    // The unit's place in the map is its offset behind the participants: with 2 participants, the
    // map's third unit is at index 4. `AllUnits` first brings the list in line if its size is out
    // of step with the state.
    return *AllUnits()[players_.size() + (entry - state_->units.begin())];
}

Player* World::UnitWithTag(std::optional<std::string_view> tag) const {
    for (Player* unit : AllUnits()) {
        if (unit->state().tag == tag) return unit;
    }
    return nullptr;
}

Player& World::SpawnUnit(int teamIndex, const VehicleRef* vehicleRef, int level, UVector3 pos,
                         UVector3 direction) {
    // Pets draw from the same counter, so a pet and a spawned unit do not get the same id from it.
    const int id = state_->entityIdCounter++;
    state_->unitSlots.Add(
        state_->units, id,
        InitialWorldStateFactory::CreatePlayerState(id, teamIndex, vehicleRef, level, pos, direction));
    BindSpawnedUnits();
    return GetUnit(id);
}

void World::DestroyUnit(int unitId) {
    state_->unitSlots.Remove(state_->units, unitId);
    // Done at once because `AllUnits` compares only sizes and would not notice a removal followed
    // by an addition.
    BindSpawnedUnits();
}

void World::AddEffect(Ptr<IEffectState> effect, const CastContext& context) {
    // Must come before the minimum is applied; otherwise a duration of -1 would end up as 0.2 s
    // instead of unlimited.
    if (effect->duration < 0) effect->duration = unlimitedDuration;
    effect->duration = UMathf::Max(effect->duration, minEffectDuration);
    effect->sourceAbilityId = context.abilityId;
    effect->parentAbilityId = context.parentInstanceId;
    effect->casterPlayerIdx = context.casterPlayerIdx;
    // The cache has to see the effect before the next line moves the pointer away.
    modifiersCache_.OnEffectAdded(*effect);
    state_->effects.AddEffect(std::move(effect), context);
}

void World::RemoveEffect(IEffectState& effect) {
    effect.duration = 0;
    // The cache comes first, since the reference may no longer be valid once the list has let go
    // of the effect.
    modifiersCache_.OnEffectRemoved(effect);
    state_->effects.RemoveEffect(effect);
}

void World::SendEvent(Ptr<Event> event) {
    auto carrier = Make<BroadcastEventEffect>();
    carrier->ev = event;
    // The carrier is passed as a copy of the pointer, so its instance id can still be read
    // afterwards to become the event's id.
    AddEffect(carrier, {.abilityId = AbilityIds::GenerateId(*event),
                        .casterPlayerIdx = noUnitId,
                        .parentInstanceId = state_->eventCounter++});
    event->id = carrier->instanceId;
}

void World::SpawnSupplyDrop(const SupplyDropInfo& dropInfo, SupplySource source) {
    auto drop = Make<SupplyDrop>();
    drop->instanceId = ++state_->spawnedSupplyDropCount;
    drop->supplyRef = dropInfo.supplyRef;
    drop->pointRef = dropInfo.pointRef;
    // The requested delay can only lengthen the minimum: a timer drop asked for with 500 ms takes
    // 3000, one with 4000 keeps its 4000.
    drop->dropDelay = std::max(dropInfo.dropDelay, MinDropDelayMS(source));
    drop->creationTime = timestampSimMS();
    drop->sourcePos = dropInfo.sourcePos;
    drop->targetPos = dropInfo.targetPos;
    drop->source = source;
    state_->supplyDrops.push_back(std::move(drop));
}

void World::InitializeSupplyStars(Ptr<SupplyStar> star) {
    state_->supplyStars.push_back(std::move(star));
}

const Ptr<PetState>& World::GetPet(int petId) const {
    const Ptr<PetState>* pet = FindValue(pets(), petId);
    if (!pet) throw ArgumentException(Format("Pet with id '{0}' not found", petId));
    return *pet;
}

void World::AddPet(int casterId, const PetRef* petRef) {
    const int id = state_->entityIdCounter++;
    // Throws for an unknown caster, before any pet is added; only the id drawn above is then used
    // up.
    const PlayerState& owner = GetUnit(casterId).state();
    auto pet = Make<PetState>();
    pet->id = id;
    pet->casterId = owner.id;
    pet->petRef = petRef;
    pet->pos = owner.position;
    // Equal to the starting position, so a new pet has nowhere to go yet.
    pet->desiredPos = owner.position;
    pet->forward = owner.forward;
    state_->petSlots.Add(state_->pets, id, std::move(pet));

    auto event = Make<PetAddedEvent>();
    event->petId = id;
    SendEvent(std::move(event));
}

void World::RemovePet(int petId) {
    state_->petSlots.Remove(state_->pets, petId);

    // Sent after the removal, so a reader has only the id to go by and can't fetch the pet with
    // it.
    auto event = Make<PetRemovedEvent>();
    event->petId = petId;
    SendEvent(std::move(event));
}

void World::Vibrate(HapticPulse pulse) const {
    // The callback is optional; without one the pulse is dropped.
    if (seams_.vibrate) seams_.vibrate(pulse);
}

}  // namespace Tav::Kel
