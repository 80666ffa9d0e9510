/*
 * Applies the player's input, the end of a match, revival and a set of cheats directly to the
 * world of an offline match. Casts and commands go to the player's own unit with the clock's
 * current time, while much of the rest writes state fields that later steps have to act on. Three
 * times are in use and must not be mixed up: the clock's for input and finishing, the synced one
 * for reviving, and the simulated one for supply drops and random picks.
 */
#include "match/runtime/gameplay_controller.h"

#include "content/combat/missions.h"
#include "runtime/base/arithmetic.h"
#include "simulation/ai/ai_manager.h"
#include "simulation/ai/ai_queries.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/clock.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

GameplayController_Offline::GameplayController_Offline(WorldProperty world, Ptr<const IClock> clock,
                                                       Ptr<IAIManager> aiManager)
    : world_(std::move(world)), clock_(std::move(clock)), aiManager_(std::move(aiManager)) {}

void GameplayController_Offline::CastAuto(int actionIndex) {
    world().self().CastAuto(actionIndex, clock_->currentTimeMS());
}

void GameplayController_Offline::CastAtPoint(int actionIndex, UVector3 worldPoint) {
    world().self().CastAtPoint(actionIndex, worldPoint, clock_->currentTimeMS());
}

void GameplayController_Offline::EnqueueCommand(const SyncCommandInput& input) {
    world().self().EnqueueCommand(input, clock_->currentTimeMS());
}

void GameplayController_Offline::Abandon() {
    // A player who has already finished is not turned into one who gave up.
    if (world().self().syncedActivity() != PlayerActivity::HasFinished) {
        world().self().Abandon();
    }
    // Closes the match for everyone still running by giving them the current time as their finish.
    // Units that have abandoned are passed over.
    for (Player& player : world().players()) {
        if (!player.state().hasAbandoned && player.isRunning()) {
            player.state().timestampFinishMS = clock_->currentTimeMS();
        }
    }
}

// Clears the deaths as well, so the unit has its full number of lives again, and uses up the one
// revive. The unit comes back only after the delay, not at once.
void GameplayController_Offline::Revive() {
    PlayerState& self = world().self().state();
    self.timestampDeadMS = 0;
    self.deathCount = 0;
    // Whole seconds, as for an ordinary respawn.
    const int32_t delayMS = WrapMul(ToInt(world().trackRef()->respawnTime), 1000);
    // With a respawn time of 3 and a synced time of 60000, the unit revives at 63000.
    self.timestampReviveMS = WrapAdd(world().timestampSyncMS(), delayMS);
    self.hasRevive = false;
    self.statistics->reviveUsed = true;
}

// Gives up the offer of a revive without using it: no statistic is set and the unit's state is
// otherwise unchanged.
void GameplayController_Offline::DropRevive() {
    world().self().state().hasRevive = false;
}

// Makes all the others abandon, teammates included, and writes nothing to the player's own unit.
// It does nothing once that unit has stopped running.
void GameplayController_Offline::WinRace() {
    const Player& self = world().self();
    if (!self.isRunning()) {
        return;
    }
    for (Player& player : world().players()) {
        if (player.index() != self.index()) {
            player.Abandon();
        }
    }
}

// Writes the health alone; the death count and the time of death are not touched here.
void GameplayController_Offline::CheatKillSelf() {
    world().self().state().health = 0;
}

void GameplayController_Offline::CheatKillTeammate() {
    std::vector<Player*> teammates = AIEstimatorExt::FindTeammates(world(), world().self());
    // Without this, the draw could fall on the player's own unit.
    std::erase(teammates, &world().self());
    KillOneOf({teammates.begin(), teammates.end()});
}

void GameplayController_Offline::CheatKillRandomOpponent() {
    KillOneOf(AIEstimatorExt::FindOpponents(world(), world().self()));
}

// Spawns nothing itself. It makes the next drop due at the current simulated time and clears the
// mark of a first drop.
void GameplayController_Offline::CheatSpawnSupplyDrop() {
    WorldState& state = world().state();
    state.isFirstSupplyDrop = false;
    state.nextDropTime = state.timestampSimMS;
}

void GameplayController_Offline::CheatBotsDisablePickupSupplyDrops() {
    for (const auto& [unitId, bot] : aiManager_->GetLocalControlledAIPlayers()) {
        bot->DisablePickupSupplyDrops();
    }
}

void GameplayController_Offline::CheatClearPerks() {
    // One by one through the world, so that the modifiers their casts hold are let go as well.
    World& world = this->world();
    // A copy of the list, since removing an effect changes the world's own. Its pointers also keep
    // each effect alive while it is being removed.
    const std::vector<Ptr<IEffectState>> effects = world.state().effects.activeEffects();
    for (const Ptr<IEffectState>& effect : effects) world.RemoveEffect(*effect);
}

// Applies to all units, opponents too.
void GameplayController_Offline::CheatRestoreFullHp() {
    for (Player& player : world().players()) {
        player.state().health = player.state().maxHealth;
    }
}

void GameplayController_Offline::CheatPickUpSupply(const SupplyRef* supplyRef) {
    world().self().PickupSupplyDrop(supplyRef);
}

void GameplayController_Offline::CheatSetPet(int playerIndex, const PetRef* petRef) {
    const auto pets = world().pets();
    // Takes away the pets this player already has, so that the new one replaces them instead of
    // joining them. Pets of other players stay.
    for (const auto& [petId, pet] : pets) {
        if (pet->casterId == playerIndex) {
            world().RemovePet(petId);
        }
    }
    world().AddPet(playerIndex, petRef);
}

void GameplayController_Offline::CheatSetInvulnerable() {
    Player& self = world().self();
    const CastContext context{.abilityId = -1,
                              .casterPlayerIdx = self.index(),
                              .parentInstanceId = 10000,
                              .additionalPerInstanceSeed = 1};
    // The player's unit is both the caster and the target, and the protection has no end of its
    // own.
    self.AddEffect(MakeProtectionEffect(*world().trackRef(), World::unlimitedDuration), context);
}

// The pick depends only on the simulated time, the world's creation time and the number of
// victims, so the same three give the same place in the list. An empty list is left alone, as
// there would be no index to draw.
void GameplayController_Offline::KillOneOf(const std::vector<IReadOnlyPlayer*>& victims) {
    if (victims.empty()) {
        return;
    }
    const int32_t seed = HelperRandomize::CombineSeed(world().timestampSimMS(), world().createdTimeMS());
    const Player* victim = At(victims, HelperRandomize::Range(0, static_cast<int32_t>(victims.size()), seed));
    // The victim is known only through a const pointer, so the unit to change is fetched from the
    // world by its index.
    world().GetUnit(victim->index()).state().health = 0;
}

}  // namespace Tav::Kel
