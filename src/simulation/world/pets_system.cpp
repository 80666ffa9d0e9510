/*
 * Reacts to the pets that came and went, then moves each remaining pet and lets it cast. Movement
 * runs before the action, so a shot leaves from the position and bob of the same step. The two
 * halves also meet in the cast timestamps: the action writes them, and `LookDirection` reads them
 * on the next step to turn the pet around the time of a cast. Perks are not part of that loop;
 * they start and end with the events.
 */
#include "simulation/world/pets_system.h"

#include "content/combat/effects.h"
#include "content/combat/pets.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "runtime/base/format.h"
#include "simulation/effects/effect_resolution.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr float negligible = 0.00001f;

/// Inside the band around the anchor the pet keeps heading for where it last wanted to be.
void Follow(PetState& pet, UVector3 anchor, float dt) {
    const PetRef& record = *pet.petRef;
    const UVector3 fromAnchor = pet.pos - anchor;
    const float distance = fromAnchor.magnitude();
    // With a band of 2 to 5, a pet 1 away from the anchor heads for the point at 2 on the same
    // ray, and one 7 away for the point at 5. At 3 the old `desiredPos` stands, even though the
    // anchor has moved.
    if (distance < record.minFollowDist) {
        pet.desiredPos = anchor + fromAnchor.normalized() * record.minFollowDist;
    } else if (distance > record.maxFollowDist) {
        pet.desiredPos = anchor + fromAnchor.normalized() * record.maxFollowDist;
    }

    const UVector3 way = pet.desiredPos - pet.pos;
    const float remaining = way.magnitude();
    if (remaining < negligible) {
        pet.pos = pet.desiredPos;
        return;
    }
    // The pet slows down as it arrives: with speeds 2 to 6 and an `arrivalDist` of 4, a remaining
    // way of 2 gives speed 4.
    const float speed =
        UMathf::Lerp(record.minFollowSpeed, record.maxFollowSpeed, remaining / record.arrivalDist);
    // The minimum prevents overshooting, which would make the pet swing around its goal.
    pet.pos += way.normalized() * UMathf::Min(speed * dt, remaining);
}

// True shortly after the last cast and shortly before the next. With 0.5 s after and 0.3 s before,
// a cast at 10000 and the next due at 12000, it holds up to 10500 and again from 11700.
bool IsAroundCast(const PetState& pet, int32_t nowMS) {
    return pet.petRef->lookAtTargetAfterCastTime * 1000 >=
               static_cast<float>(nowMS - pet.lastActionTimestampMS) ||
           pet.petRef->rotateTowardsNextTargetTime * 1000 >=
               static_cast<float>(pet.nextActionTimestampMS - nowMS);
}

UVector3 LookDirection(const World& world, const PetState& pet, const PlayerState& owner, UVector3 anchor) {
    if (pet.petRef->castTarget == PetCastTarget::Caster && IsAroundCast(pet, world.timestampSimMS())) {
        return (anchor - pet.pos).normalized();
    }
    // Without a target there is no unit to look up, so the pet faces the way its owner does.
    if (owner.autoTargetId == noUnitId) return owner.forward;
    return (world.GetUnit(owner.autoTargetId).state().position - pet.pos).normalized();
}

void Turn(PetState& pet, UVector3 look, float dt) {
    const float angle = UVector3::SignedAngle(pet.forward, look, UVector3::up);
    if (UMathf::Abs(angle) > negligible) {
        // The sign gives the side and the minimum the amount: at 180 degrees per second and a step
        // of 0.05 s, an angle of -30 turns by -9, while -4 is turned in full.
        const float turn = UMathf::Sign(angle) * UMathf::Min(UMathf::Abs(angle), pet.petRef->turnSpeed * dt);
        pet.forward = UQuaternion::AngleAxis(turn, UVector3::up) * pet.forward;
    } else {
        pet.forward = look;
    }
}

// A function of time alone, so there is no phase to store. With `frequencyY` 0.5 a cycle takes 2
// s, and at 500 ms the sine is 1, the top of the swing.
UVector3 Bobbing(const PetRef& record, int32_t nowMS) {
    const float phase = record.frequencyY * 2 * (static_cast<float>(nowMS) * 0.001f * UMathf::PI);
    return {0, record.offsetY + UMathf::Sin(phase) * record.amplitudeY, 0};
}

/// Restarts the interval when it is over. The first cast comes one interval after the pet's first step.
bool TakeTurnToCast(PetState& pet, int32_t nowMS) {
    const int32_t nextMS = WrapAdd(nowMS, UMathf::FloorToInt(pet.petRef->castInterval * 1000));
    // Zero means that the interval has never been started.
    if (pet.nextActionTimestampMS == 0) pet.nextActionTimestampMS = nextMS;
    if (nowMS < pet.nextActionTimestampMS) return false;
    // Counted from now and not from the missed due time, so a late step leads to one cast and not
    // to a burst. With an interval of 2.5 s, a cast due at 3500 but made at 3520 puts the next at
    // 6020.
    pet.nextActionTimestampMS = nextMS;
    return true;
}

int AimedUnitId(const PetRef& record, const PlayerState& owner) {
    switch (record.castTarget) {
        case PetCastTarget::AutoTarget: return owner.autoTargetId;
        case PetCastTarget::Caster: return owner.id;
    }
    throw ArgumentOutOfRangeException(Format("Unhandled enum {0}", static_cast<int>(record.castTarget)));
}

template <class TEvent>
Ptr<TEvent> MakeCastEvent(const PetState& pet, UVector3 sourcePos, UVector3 targetPos) {
    auto event = Make<TEvent>();
    event->petId = pet.id;
    event->sourcePos = sourcePos;
    event->targetPos = targetPos;
    return event;
}

}  // namespace

void Simulator_Pets::Simulate(World& world, float dt) {
    for (const Ptr<Event>& event : world.events()) {
        if (const auto* added = EventAs<PetAddedEvent>(*event)) OnPetAdded(world, added->petId);
        if (const auto* removed = EventAs<PetRemovedEvent>(*event)) OnPetRemoved(world, removed->petId);
    }
    for (const auto& [id, pet] : world.pets()) {
        SimulatePetMovement(world, *pet, dt);
        SimulatePetActions(world, *pet);
    }
}

void Simulator_Pets::OnPetAdded(World& world, int petId) {
    // A pet can be gone again by the time its arrival is published.
    if (!world.pets().contains(petId)) return;
    const PetState& pet = *world.GetPet(petId);
    const SupplyRef* supply = Require(pet.petRef).passiveSupplyRef;
    const auto* perk = supply ? As<EffectSupplyDropRef>(supply->dropRef) : nullptr;
    // Only a passive supply that drops an effect counts as a perk; a pet without one adds nothing
    // here.
    if (!perk) return;
    Player& owner = world.GetUnit(pet.casterId);
    ResolveEffectOnTarget(world, perk->effectRef, owner, owner.state().position, UVector3::zero,
                          {.abilityId = pet.id, .casterPlayerIdx = owner.index()});
}

void Simulator_Pets::OnPetRemoved(World& world, int petId) {
    for (const Ptr<IEffectState>& effect : world.activeEffects()) {
        // Zeroing the duration leaves the list intact while it is being walked.
        if (effect->sourceAbilityId == petId) effect->duration = 0;
    }
}

void Simulator_Pets::SimulatePetMovement(const World& world, PetState& pet, float dt) {
    const Player& owner = world.GetUnit(pet.casterId);
    if (!owner.isRunning()) return;
    const PetRef& record = Require(pet.petRef);
    // The offset lies along the world's z axis and does not turn with the owner.
    const UVector3 anchor = owner.state().position + UVector3(0, 0, record.centerOffsetZ);
    Follow(pet, anchor, dt);
    Turn(pet, LookDirection(world, pet, owner.state(), anchor), dt);
    pet.posOffset = Bobbing(record, world.timestampSimMS());
}

void Simulator_Pets::SimulatePetActions(World& world, PetState& pet) const {
    Player& owner = world.GetUnit(pet.casterId);
    // The owner is tested first, so the interval is neither started nor renewed while it is not
    // running.
    if (!owner.isRunning() || !TakeTurnToCast(pet, world.timestampSimMS())) return;
    const PetRef& record = *pet.petRef;
    const int aimedId = AimedUnitId(record, owner.state());
    // The turn is already used up here: a pet without a target waits a whole interval before it
    // tries again.
    if (aimedId == noUnitId) return;

    const Player& aimed = world.GetUnit(aimedId);
    UVector3 aim = aimed.state().position;
    if (record.castAtBody) aim.y += aimed.vehicleRef()->radius;
    const UVector3 body = pet.pos + pet.posOffset;
    const UVector3 muzzle = tanksData_->GetLaunchPosition(record, body, aim - body);
    // Taken anew from the muzzle, because the muzzle need not lie on the line from the body to the
    // aim.
    const UVector3 direction = (aim - muzzle).normalized();
    const CastContext context{
        static_cast<int>(EffectTypesCache::GetSeedForEffect(Require(record.castEffectRef))), owner.index(),
        owner.GenerateChildId()};

    if (record.castTarget == PetCastTarget::Caster) {
        ResolveEffectOnTarget(world, record.castEffectRef, owner, muzzle, direction, context);
        auto event = MakeCastEvent<PetCastedEffectOnTargetEvent>(pet, muzzle, aim);
        event->targetId = aimedId;
        world.SendEvent(std::move(event));
    } else {
        ResolveEffectAtPoint(world, record.castEffectRef, muzzle, aim, direction, context);
        world.SendEvent(MakeCastEvent<PetCastedEffectAtPointEvent>(pet, muzzle, aim));
    }
    // Set only after a real cast, so a turn without a target does not count as one in
    // `IsAroundCast`.
    pet.lastActionTimestampMS = world.timestampSimMS();
}

}  // namespace Tav::Kel
