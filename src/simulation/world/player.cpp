/*
 * Changes one unit's state in answer to pick-ups, effects and input. A picked-up supply becomes
 * either a card in the deck or an effect on the unit. Manual and automatic casts meet in
 * `CastAtPointInternal`, which checks the cast, queues a launch command in the state and takes the
 * cost. Effects are added and removed through the world, not by editing the unit's list. Child ids
 * and recoil are seeded from counters in the state, so repeating the same calls from the same
 * state gives the same results.
 */
#include "simulation/world/player.h"

#include <limits>

#include "content/abilities/abilities.h"
#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "foundation/math/uquaternion.h"
#include "runtime/base/format.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/effects/effect_states.h"
#include "simulation/world/randomize.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

// An index: a deck larger than this holds a picked-up card behind its first two.
constexpr size_t pickedUpCardSlot = 2;

const char* NameOf(EnqueueCastCommandErrorCode code) {
    // Indexed by the enum's value, so the order must follow `EnqueueCastCommandErrorCode`.
    constexpr const char* names[] = {"None", "NoEnergy", "Respawning", "OutOfRange"};
    return names[static_cast<int>(code)];
}

}  // namespace

const VehicleUpgradeRef& Player::upgradeRef() const {
    return *vehicleRef()->GetUpgradeRefForLevel(state_->level);
}

void Player::Abandon() {
    state_->health = 0;
    state_->hasAbandoned = true;
}

void Player::PickupSupplyDrop(const SupplyRef* supplyRef) {
    const SupplyRef& supply = Require(supplyRef);
    // Raised before it is used as a seed below, so two pick-ups of the same effect are resolved
    // with different seeds.
    ++state_->pickedUpSupplyCount;
    if (const auto* cardDrop = As<CardSupplyDropRef>(supply.dropRef)) {
        AddCard(cardDrop->cardRef, 1);
    } else if (const auto* effectDrop = As<EffectSupplyDropRef>(supply.dropRef)) {
        const CastContext context{.abilityId = AbilityIds::GenerateId(Require(effectDrop->effectRef)),
                                  .casterPlayerIdx = index(),
                                  .additionalPerInstanceSeed = state_->pickedUpSupplyCount};
        ResolveEffectOnTarget(world_, effectDrop->effectRef, *this, state_->position, UVector3::zero,
                              context);
        // Only effects are remembered. `Simulator_SupplyDrop` scatters this list when the player
        // dies, so cards are not dropped again.
        state_->statistics->pickedUpSupplyList.push_back(supplyRef);
    } else {
        throw ArgumentException("Couldn't resolve supply drop of type '" + ShortTypeName(typeid(supply)) +
                                "'");
    }

    auto event = Make<PlayerPickedUpSupplyEvent>();
    event->playerIndex = index();
    event->supplyRef = supplyRef;
    world_.SendEvent(std::move(event));
}

// The pointer is borrowed from the unit's list; null means that no effect there has this id.
IEffectOnPlayer* Player::FindEffect(int64_t effectId) const {
    for (const auto& effect : effects()) {
        if (effect->instanceId == effectId) return effect.get();
    }
    return nullptr;
}

bool Player::HasImmunity(EffectClassification classification) const {
    return std::ranges::any_of(effects(), [&](const Ptr<IEffectOnPlayer>& effect) {
        const auto* immunity = EffectAs<ImmunityEffect>(*effect);
        return immunity && immunity->query.Match(classification);
    });
}

int64_t Player::AddEffect(Ptr<IEffectOnPlayer> effect, const CastContext& context) {
    if (!isRunning()) return effectRefused;
    // An effect flagged `IgnoresImmunity` skips the search altogether; for others a single
    // matching immunity is enough to refuse.
    if (!HasAnyFlag(effect->flags, EffectFlags::IgnoresImmunity) &&
        HasImmunity(effect->GetClassification())) {
        return effectRefused;
    }
    effect->ownerPlayerIndex = index();
    // The effect is passed without a move because its id is read afterwards.
    world_.AddEffect(effect, context);
    return effect->instanceId;
}

void Player::RemoveEffect(IEffectOnPlayer& effect) {
    // The world does the removal, because `RemoveEffectsIf` may be walking the unit's own list at
    // this moment.
    world_.RemoveEffect(effect);
}

void Player::RemoveAllEffects() {
    RemoveEffectsIf([](const IEffectOnPlayer&) { return true; });
}

void Player::InterruptCast() {
    RemoveEffectsIf(
        [](const IEffectOnPlayer& effect) { return HasAnyFlag(effect.flags, EffectFlags::Channeling); });
}

void Player::AddCard(const CardRef* cardRef, int level) {
    const Card card{&Require(cardRef), level};
    // With two cards the new one is appended at index 2; with three it overwrites index 2. A deck
    // of one grows to two, and that card is then not spent by a cast.
    if (state_->actions.size() > pickedUpCardSlot) {
        state_->actions[pickedUpCardSlot] = card;
    } else {
        state_->actions.push_back(card);
    }
    OnDeckChanged();
}

EnqueueCastCommandErrorCode Player::CanCast(int actionIndex) const {
    using enum EnqueueCastCommandErrorCode;
    // Must come first, since the energy test below reads the card at this index.
    if (actionIndex < 0 || actionIndex >= std::ssize(actions())) return OutOfRange;
    if (simulatedActivity() == PlayerActivity::IsRespawning) return Respawning;
    // Energy equal to the cost is enough.
    if (state_->energy < static_cast<float>(Require(actions()[actionIndex].cardRef).cost)) return NoEnergy;
    return None;
}

void Player::CastAtPoint(int actionIndex, UVector3 worldPoint, int32_t timestampMS) {
    CastAtPointInternal(actionIndex, worldPoint, timestampMS, false);
}

void Player::CastAuto(int actionIndex, int32_t timestampMS) {
    // Leaving before the recoil is drawn keeps the series unchanged when there is nothing to shoot
    // at.
    if (state_->autoTargetId == noUnitId) return;
    const UQuaternion recoil = UQuaternion::AngleAxis(DrawRecoilAngle(timestampMS), UVector3::up);
    const UVector3 toTarget = world_.GetUnit(state_->autoTargetId).state().position - state_->position;
    // Recoil turns the way to the target around the unit, so the shot keeps its distance and only
    // its bearing changes.
    CastAtPointInternal(actionIndex, state_->position + recoil * toTarget, timestampMS, true);
}

void Player::EnqueueCommand(const SyncCommandInput& input, int32_t /*timestampMS*/) {
    state_->moveInput = input.move;
    state_->userControlsAiming = input.lookAt.sqrMagnitude() > std::numeric_limits<float>::denorm_min();
    // A zero `lookAt` ends manual aiming, but the last launch direction is kept.
    if (state_->userControlsAiming) state_->launchDirection = input.lookAt;
}

int32_t Player::GenerateChildId() {
    // The counter grows with each call, so successive ids come from different seeds. Pets draw
    // from their owner's counter too, which makes the order of calls part of the result.
    const int32_t seed = HelperRandomize::CombineSeed(index(), state_->childIdCounter++);
    return HelperRandomize::Range(0, std::numeric_limits<int32_t>::max(), seed);
}

void Player::CastAtPointInternal(int actionIndex, UVector3 worldPoint, int32_t timestampMS,
                                 bool isAutomatic) {
    // A refusal throws before the command, the energy or the deck is touched.
    if (const auto refusal = CanCast(actionIndex); refusal != EnqueueCastCommandErrorCode::None) {
        throw Exception(Format("Can't use action with reason '{0}'", NameOf(refusal)));
    }
    // A copy, because the deck may lose this very card below while its cost is still needed.
    const Card card = actions()[actionIndex];
    const auto* ability = Cast<LaunchProjectileAbilityRef>(card.cardRef->GetAbilityByLevel(card.level));

    auto command = Make<LaunchProjectileCommand>();
    command->instanceId = GenerateChildId();
    command->worldPoint = worldPoint;
    command->effectRef = ability->effectRef;
    state_->commands.push_back(std::move(command));

    state_->timestampInputMS = timestampMS;
    // Also part of the recoil seed, so the next automatic shot draws a new angle.
    ++state_->cardCastCount;
    state_->timestampLastShotMS = world_.timestampSimMS();
    if (state_->actions.size() > pickedUpCardSlot) {
        // The picked-up card is the last one, whichever card was cast: casting index 0 of three
        // cards leaves the first two.
        state_->actions.pop_back();
        OnDeckChanged();
    }
    // `CanCast` has compared the energy with this cost, so the result is not negative.
    state_->energy -= static_cast<float>(card.cardRef->cost);
    EndRespawnProtection();
    if (state_->isSelf) world_.Vibrate(HapticPulse::Selection);

    auto event = Make<UnitInputCommandEvent>();
    event->casterId = index();
    event->inputTapTap = isAutomatic;
    event->launchProjectileRef = ability;
    world_.SendEvent(std::move(event));
}

/// In degrees. Successive shots go through the upgrade's recoil ranges in turn; a pause restarts the series.
float Player::DrawRecoilAngle(int32_t timestampMS) {
    const VehicleUpgradeRef& upgrade = upgradeRef();
    const int32_t pauseMS = WrapSub(timestampMS, state_->lastAutoCastTimestampMS);
    // With a reset time of 1 s, a pause of 1200 ms starts again at 0, while 800 ms moves on to the
    // next range.
    const bool restarts = upgrade.recoilResetTime * 1000 < static_cast<float>(pauseMS);
    state_->autoCastSeriesLength = restarts ? 0 : state_->autoCastSeriesLength + 1;
    state_->lastAutoCastTimestampMS = timestampMS;

    const auto& recoil = upgrade.recoil();
    // The list holds pairs of minimum and maximum and needs at least one pair, or the remainder
    // would divide by zero. For -1, 1, -3, 3 the series 0, 1, 2 uses the ranges -1 to 1, -3 to 3
    // and -1 to 1 again.
    const size_t pair = static_cast<size_t>(state_->autoCastSeriesLength) % (recoil.size() / 2);
    const float min = recoil[2 * pair];
    const float max = recoil[2 * pair + 1];
    const int32_t seed = HelperRandomize::CombineSeed(index(), WrapMul(state_->cardCastCount, 1000));
    return min + HelperRandomize::RangeFloat(0, max - min, seed);
}

void Player::EndRespawnProtection() {
    if (state_->invulnerabilityEffectId == 0) return;
    if (!HasAnyFlag(state_->behaviour, PlayerBehaviourFlags::Invulnerable)) return;
    if (IEffectOnPlayer* protection = FindEffect(state_->invulnerabilityEffectId)) {
        // Cleared only when the effect is found, so a later cast can try again. Once cleared, a
        // second cast in the same step does not remove the effect twice, though `effects()` may
        // still list it.
        state_->invulnerabilityEffectId = 0;
        RemoveEffect(*protection);
    }
}

void Player::OnDeckChanged() {
    // Statistics hold a copy of the deck, so each change to `actions` must be followed by this
    // call.
    if (world_.IsPlayer(index())) state_->statistics->actions = state_->actions;
}

}  // namespace Tav::Kel
