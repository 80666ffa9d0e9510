/*
 * Picks the events that matter to the player's team out of each new world, keeps them in a feed
 * for a few seconds, and builds the view models that show them. `EventFeed` holds the raw events,
 * and `CreateEventViewModel` turns one into a message or a number at the target's place. The
 * filter and the factory know the same three event types. A new type has to be added to both,
 * since the filter ignores unknown types and the factory throws on them.
 */
#include "hud/events/event_view_models.h"

#include "content/combat/supplies.h"
#include "foundation/math/conversions.h"
#include "hud/events/effect_localization_helper.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/world/events.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

constexpr double kSecondsShown = 5;

// Pick-ups count only for the player personally, not for teammates. Damage and healing count when
// either the caster or the target is on the team.
bool ConcernsOwnTeam(const Event& event, IReadOnlyWorld& world) {
    // What a script or a unit's own data causes has no caster.
    const auto isOwn = [&](int unitId) {
        // The id is tested first, so `GetUnit` is not asked for a unit that does not exist.
        return unitId != noUnitId &&
               world.GetUnit(unitId).state().teamIndex == world.self().state().teamIndex;
    };
    if (const auto* pickUp = EventAs<PlayerPickedUpSupplyEvent>(event))
        return pickUp->playerIndex == world.self().index();
    if (const auto* hit = EventAs<UnitDamageReceivedEvent>(event))
        return isOwn(hit->casterId) || isOwn(hit->targetId);
    if (const auto* heal = EventAs<UnitHealReceivedEvent>(event))
        return isOwn(heal->casterId) || isOwn(heal->targetId);
    return false;
}

}  // namespace

// Amounts are rounded up, so a hit of 0.2 shows as 1 and not as 0.
AmountEventViewModel::AmountEventViewModel(float amount, float actualAmount, IReadOnlyPlayer& target,
                                           Handle<Camera> camera)
    : amount(std::ceil(amount)), actualAmount(std::ceil(actualAmount)), isSelf(target.state().isSelf) {
    gameCamera = std::move(camera);
    // Fixed at creation: the number stays where the target stood and does not follow it.
    position = Observables::Return(ToEngine(target.state().position));
}

// The target must still be found in the current world. `hasStatus` is true for any flag, not just
// the two that have members of their own.
DamageEventViewModel::DamageEventViewModel(const UnitDamageReceivedEvent& event,
                                           const ReadOnlyWorldProperty& world, Handle<Camera> camera)
    : AmountEventViewModel(event.result.amount, event.result.actualAmount,
                           world.Value()->GetUnit(event.targetId), std::move(camera)),
      isInvulnerable(Observables::Return(HasAnyFlag(event.result.flags, DamageResultFlags::Invulnerable))),
      isCritical(Observables::Return(HasAnyFlag(event.result.flags, DamageResultFlags::Critical))),
      hasStatus(Observables::Return(event.result.flags != DamageResultFlags::None)),
      numbersTemplate(event.numbersTemplate) {}

// The effective part of the healing takes the place of the actual amount of damage.
HealEventViewModel::HealEventViewModel(const UnitHealReceivedEvent& event, const ReadOnlyWorldProperty& world,
                                       Handle<Camera> camera)
    : AmountEventViewModel(event.result.amount, event.result.effectiveAmount,
                           world.Value()->GetUnit(event.targetId), std::move(camera)) {}

Ptr<IEventViewModel> CreateEventViewModel(const Ptr<Event>& event, const ReadOnlyWorldProperty& world,
                                          Handle<Camera> camera, const ILocalization& localization) {
    if (const auto pickUp = As<PlayerPickedUpSupplyEvent>(event)) {
        // The text comes from the drop and the icon from the supply around it, so the supply must
        // be present.
        const SupplyRef& supply = Require(pickUp->supplyRef);
        return Make<MessageEventViewModel>(
            EffectLocalizationHelper::LocalizeSupply(supply.dropRef, localization), supply.icon);
    }
    if (const auto hit = As<UnitDamageReceivedEvent>(event))
        return Make<DamageEventViewModel>(*hit, world, camera);
    if (const auto heal = As<UnitHealReceivedEvent>(event))
        return Make<HealEventViewModel>(*heal, world, camera);
    throw ArgumentOutOfRangeException("e");
}

EventFeed::EventFeed(const ReadOnlyWorldProperty& world) {
    world.Subscribe(*this, [this](const Ptr<IReadOnlyWorld>& now) { Take(*now); });
    // The timers are subscribed without an owner and capture `this`, so disposal has to drop them
    // here.
    Add([this] { timers_.clear(); });
}

// An event can be present in several successive worlds but enters the feed once. If one world has
// events 7 and 8 and the next has 8 and 9, the second pass adds only 9. Only the ids of the latest
// pass are kept, so the list does not grow with the match.
void EventFeed::Take(IReadOnlyWorld& world) {
    const std::vector<int64_t> seen = std::exchange(lastIds_, {});
    // Loops over a copy, so changes to the world's own list meanwhile do not disturb it.
    for (const Ptr<Event>& event : std::vector(world.events())) {
        if (!ConcernsOwnTeam(*event, world)) continue;
        // Recorded before the check for duplicates. Otherwise an event that was skipped once would
        // be forgotten, and added again on the pass after.
        lastIds_.push_back(event->id);
        if (std::ranges::find(seen, event->id) != seen.end()) continue;
        // Timers and feed entries are paired by position. As they all run equally long, the oldest
        // ends first, and the front of both lists belongs to the timer that fires. Differing
        // durations would remove the wrong event.
        timers_.push_back(Observables::Timer(TimeSpan::FromSeconds(kSecondsShown)).Subscribe([this] {
            timers_.pop_front();
            events_.RemoveAt(0);
        }));
        events_.Add(event);
    }
}

void RegisterEventViewModels(TypeRegistry& types) {
    types.Class<EventViewModel>("EventViewModel").Property<&EventViewModel::content>("content");
    types.Class<AmountEventViewModel, EventViewModel, ISimulationObjectViewModel>("AmountEventViewModel")
        .Member<&AmountEventViewModel::amount>("amount")
        .Member<&AmountEventViewModel::actualAmount>("actualAmount")
        .Member<&AmountEventViewModel::isSelf>("isSelf");
    types.Class<DamageEventViewModel, AmountEventViewModel>("DamageEventViewModel")
        .Member<&DamageEventViewModel::isInvulnerable>("isInvulnerable")
        .Member<&DamageEventViewModel::isCritical>("isCritical")
        .Member<&DamageEventViewModel::hasStatus>("hasStatus")
        .Member<&DamageEventViewModel::numbersTemplate>("numbersTemplate");
    types.Class<HealEventViewModel, AmountEventViewModel>("HealEventViewModel")
        .Member<&HealEventViewModel::hasStatus>("hasStatus");
    // Derives from the plain event model, without the simulation object's interface that the
    // amounts have.
    types.Class<MessageEventViewModel, EventViewModel>("MessageEventViewModel")
        .Member<&MessageEventViewModel::message>("message")
        .Member<&MessageEventViewModel::icon>("icon");
}

}  // namespace Tav::Kel
