// What happened in a step, for the views, the HUD and the mission script. Every event sent is published in
// exactly one step's `WorldState::events`, and stays valid for whoever keeps it.
#pragma once

#include <cstdint>
#include <string>

#include "content/fwd.h"
#include "foundation/math/uvector3.h"
#include "runtime/base/object.h"
#include "simulation/world/flags.h"

namespace Tav::Kel {

enum class DamageResultFlags : int32_t { None = 0, Invulnerable = 1, Critical = 2 };
template <>
inline constexpr bool isFlagSet<DamageResultFlags> = true;

struct DamageResult {
    float amount = 0;        ///< After bonuses and the critical multiplier.
    float actualAmount = 0;  ///< Health really taken.
    DamageResultFlags flags = DamageResultFlags::None;
};

struct HealResult {
    float amount = 0;
    float effectiveAmount = 0;  ///< Health really restored.
};

/// The numbers go into the ids of the effects that carry the events: append only.
enum class EventKind : uint8_t {
    UnitDied,
    UnitSpawned,
    UnitDamageReceived,
    UnitHealReceived,
    UnitInputCommand,
    PlayerPickedUpSupply,
    ProjectileLaunched,
    ProjectileCollided,
    PetAdded,
    PetRemoved,
    PetCastedEffectAtPoint,
    PetCastedEffectOnTarget,
};

struct Event : virtual Object {
    int64_t id = 0;  ///< Instance id of the effect that carried the event.

    virtual EventKind kind() const = 0;
};

template <EventKind K>
struct EventOf : Event {
    static constexpr EventKind Kind = K;
    EventKind kind() const final { return K; }
};

/// The event as a `T`, or null when it is another kind.
template <class T>
const T* EventAs(const Event& event) {
    return event.kind() == T::Kind ? static_cast<const T*>(&event) : nullptr;
}

/// A unit lost its last life. Lives lost before that send nothing.
struct UnitDiedEvent : EventOf<EventKind::UnitDied> {
    int unitId = 0;
};

/// A spawned unit has finished appearing.
struct UnitSpawnedEvent : EventOf<EventKind::UnitSpawned> {
    int unitId = 0;
};

/// Sent for every hit, also one that took no health.
struct UnitDamageReceivedEvent : EventOf<EventKind::UnitDamageReceived> {
    int casterId = 0;  ///< -1 when no unit dealt it.
    int targetId = 0;
    DamageResult result;
    std::string numbersTemplate;
};

struct UnitHealReceivedEvent : EventOf<EventKind::UnitHealReceived> {
    int casterId = 0;  ///< -1 when no unit gave it.
    int targetId = 0;
    HealResult result;
};

/// A unit cast a card.
struct UnitInputCommandEvent : EventOf<EventKind::UnitInputCommand> {
    int casterId = 0;
    bool inputTapTap = false;  ///< The cast was aimed automatically.
    const LaunchProjectileAbilityRef* launchProjectileRef = nullptr;
};

struct PlayerPickedUpSupplyEvent : EventOf<EventKind::PlayerPickedUpSupply> {
    int playerIndex = 0;
    const SupplyRef* supplyRef = nullptr;
};

struct ProjectileLaunchedEvent : EventOf<EventKind::ProjectileLaunched> {
    int casterId = 0;
    const LaunchProjectileEffectRef* effectRef = nullptr;
};

/// A projectile ended its flight, whether or not it hit anything.
struct ProjectileCollidedEvent : EventOf<EventKind::ProjectileCollided> {
    int casterId = 0;
    const LaunchProjectileEffectRef* effectRef = nullptr;
    UVector3 hitPos;
    UVector3 hitDirection;
};

struct PetAddedEvent : EventOf<EventKind::PetAdded> {
    int petId = 0;
};

struct PetRemovedEvent : EventOf<EventKind::PetRemoved> {
    int petId = 0;
};

struct PetCastedEffectAtPointEvent : EventOf<EventKind::PetCastedEffectAtPoint> {
    int petId = 0;
    UVector3 sourcePos;
    UVector3 targetPos;
};

struct PetCastedEffectOnTargetEvent : EventOf<EventKind::PetCastedEffectOnTarget> {
    int petId = 0;
    int targetId = 0;
    UVector3 sourcePos;
    UVector3 targetPos;
};

}  // namespace Tav::Kel
