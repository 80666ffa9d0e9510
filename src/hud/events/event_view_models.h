// Short-lived messages about the player's team: numbers over whoever was hit or healed, and what was picked
// up.
#pragma once

#include "foundation/di/delegate.h"
#include "hud/hud_model.h"
#include "runtime/reactive/reactive_collection.h"

namespace Tav {
class ILocalization;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

struct UnitDamageReceivedEvent;
struct UnitHealReceivedEvent;

class IEventViewModel : public virtual IDisposable {};

class EventViewModel : public WithCompositeDisposable, public IEventViewModel {
public:
    Ptr<IEventViewModel> content() { return Share(this); }
};

/// A number that stays where its unit was. Amounts are rounded up.
class AmountEventViewModel : public EventViewModel, public ISimulationObjectViewModel {
public:
    float amount = 0;
    float actualAmount = 0;  ///< What the unit's health really changed by.
    bool isSelf = false;

protected:
    AmountEventViewModel(float amount, float actualAmount, IReadOnlyPlayer& target, Handle<Camera> camera);
};

class DamageEventViewModel final : public AmountEventViewModel {
public:
    DamageEventViewModel(const UnitDamageReceivedEvent& event, const ReadOnlyWorldProperty& world,
                         Handle<Camera> camera);

    Observable<bool> isInvulnerable;
    Observable<bool> isCritical;
    Observable<bool> hasStatus;
    std::string numbersTemplate;  ///< The style of the number.
};

class HealEventViewModel final : public AmountEventViewModel {
public:
    HealEventViewModel(const UnitHealReceivedEvent& event, const ReadOnlyWorldProperty& world,
                       Handle<Camera> camera);

    bool hasStatus = false;
};

class MessageEventViewModel final : public EventViewModel {
public:
    MessageEventViewModel(std::string message, std::string icon)
        : message(std::move(message)), icon(std::move(icon)) {}

    std::string message;
    std::string icon;
};

struct EventViewModelFactory : Delegate<Ptr<IEventViewModel>(Ptr<Event>)> {
    using Delegate::Delegate;
};

/// Throws for any event but a pick-up, a hit or a heal.
Ptr<IEventViewModel> CreateEventViewModel(const Ptr<Event>& event, const ReadOnlyWorldProperty& world,
                                          Handle<Camera> camera, const ILocalization& localization);

/// The events that concern the player's team, each for five seconds of game time from when it happened.
class EventFeed final : public WithCompositeDisposable {
public:
    explicit EventFeed(const ReadOnlyWorldProperty& world);

    const ReadOnlyReactiveCollection<Ptr<Event>>& events() const { return events_; }

private:
    void Take(IReadOnlyWorld& world);

    ReactiveCollection<Ptr<Event>> events_;
    std::vector<int64_t> lastIds_;   ///< Of the previous publication, which may come again.
    std::deque<Disposable> timers_;  ///< One for each event, in the same order.
};

void RegisterEventViewModels(TypeRegistry& types);

}  // namespace Tav::Kel
