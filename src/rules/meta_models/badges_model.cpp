/*
 * Computes the counters on the menu badges from the meta game and from what the player has already
 * looked at. The vehicle and drone badges count on demand: a change event or a Show call fires
 * refresh_, and each subscriber's selector counts again. The shop and support badges instead push
 * values into counter_. What was seen is kept in the player's preferences, so the Show methods
 * must write it before they trigger a new count. BadgesModel creates the badges and owns them.
 */
#include "rules/meta_models/badges_model.h"

#include "content/combat/pets.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "rules/client/observable_extensions.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/meta_model.h"
#include "runtime/reflection/type_registry.h"
#include "services/wrappers/support.h"

namespace Tav::Kel {
namespace {

/// Feeds `refresh` with the changes of the meta game. With `owner` it loses its subscribers, so their
/// selectors never outlive the badge.
void FollowChanges(const Subject<>& refresh, const IMetaEvents& events, WithCompositeDisposable& owner) {
    events.ObserveChanged().Subscribe(owner, [refresh] { refresh.OnNext(); });
    AddTo(refresh, owner);
}

template <class Ids, class Seen>
int CountUnseen(const Ids& ids, const Seen& seen) {
    // Seen ids that are no longer in the list do not lower the count: ids a, b, c with b and z
    // seen give 2.
    return static_cast<int>(std::ranges::count_if(ids, [&](const auto& id) { return !seen.contains(id); }));
}

ReadOnlyReactiveProperty<int> SumOfRed(const IBadge& first, const IBadge& second) {
    // Green counts are left out. CombineLatest produces no sum until both badges have emitted a
    // counter.
    const auto sum = [](const BadgeCounter& a, const BadgeCounter& b) { return a.red + b.red; };
    return first.GetCounter().CombineLatest(second.GetCounter(), sum).ToReadOnlyReactiveProperty();
}

}  // namespace

BadgeVehiclesModel::BadgeVehiclesModel(const IMetaModel& metaModel, const IMetaEvents& events,
                                       Ptr<ILocalClientPrefs> prefs)
    : metaModel_(metaModel), vehicles_(std::move(prefs), "badge_vehicles"), seen_(vehicles_.GetValue()) {
    // The scooter from the initial data counts as seen from the start. This changes only the set
    // in memory; storing waits for ShowVehicles.
    seen_.insert(metaModel.initialRef()->scooterId);
    FollowChanges(refresh_, events, *this);
}

Observable<BadgeCounter> BadgeVehiclesModel::GetCounter() const {
    // StartWith gives a new subscriber a count at once instead of at the next change. The selector
    // reads seen_ each time it runs.
    return refresh_.StartWith({}).Select(
        [this] { return BadgeCounter{.red = CountUnseen(CountedVehicles(), seen_)}; });
}

void BadgeVehiclesModel::ShowVehicles() {
    // Replaces the set rather than adding to it. A locked vehicle that was affordable and no
    // longer is drops out here, and counts as new when it becomes affordable again.
    seen_ = CountedVehicles();
    vehicles_.SetForceValue(seen_);
    refresh_.OnNext();
}

OrderedSet<EntityRefId> BadgeVehiclesModel::CountedVehicles() const {
    const auto isAffordable = [this](const VehicleRef& vehicle) {
        // A vehicle without a price is not treated as affordable, so it counts only once it is
        // unlocked.
        return !vehicle.price.empty() && metaModel_.inventory().DescribeTake(vehicle.price).IsAccepted();
    };
    OrderedSet<EntityRefId> ids;
    for (const VehicleRef* vehicle : metaModel_.vehicles().GetAllForPlayer()) {
        // A vehicle marked as coming soon is left out even if it is unlocked.
        if (!vehicle->comingsoon &&
            (metaModel_.vehicles().IsVehicleUnlocked(vehicle) || isAffordable(*vehicle))) {
            ids.insert(vehicle->id);
        }
    }
    return ids;
}

BadgeDronesModel::BadgeDronesModel(const IMetaModel& meta, const IMetaEvents& events,
                                   Ptr<ILocalClientPrefs> prefs)
    : meta_(meta), prefs_(std::move(prefs)) {
    FollowChanges(refresh_, events, *this);
}

Observable<BadgeCounter> BadgeDronesModel::GetCounter() const {
    // The shown ids are read from the preferences at each count, so there is no copy here to keep
    // in step.
    return refresh_.StartWith({}).Select(
        [this] { return BadgeCounter{.green = CountUnseen(Buyable(), Shown())}; });
}

void BadgeDronesModel::ShowAll() {
    // Starts from the old list and adds to it, unlike ShowVehicles: a drone shown once stays
    // shown, even if it cannot be bought for a while. Shown a and buyable b are stored as a and b.
    OrderedSet<std::string> shown = Shown();
    for (const std::string& id : Buyable()) shown.insert(id);
    prefs_->SetValue(PREF_BADGE_LIST_ID, shown);
    refresh_.OnNext();
}

OrderedSet<std::string> BadgeDronesModel::Shown() const {
    return prefs_->GetValue<OrderedSet<std::string>>(PREF_BADGE_LIST_ID);
}

std::vector<std::string> BadgeDronesModel::Buyable() const {
    std::vector<std::string> ids;
    for (const PetRef* pet : meta_.pets().petRefs()) {
        if (meta_.pets().CanBuy(pet)) ids.push_back(pet->id.ToString());
    }
    return ids;
}

BadgeSupportModel::BadgeSupportModel(IQuillonSupport& support) {
    // The badge shows 1 for new tickets, however many there are.
    support.newTickets().Subscribe(*this,
                                   [this](bool hasNew) { counter_.SetValue({.red = hasNew ? 1 : 0}); });
}

BadgeShopModel::BadgeShopModel(const IMetaEvents& events, const Ptr<ILocalClientPrefs>& prefs)
    : dailyDealsStatus_(prefs, "_dailyDealsStatus"), lastOneTimeOffer_(prefs, "lastOneTimeOffer") {
    // StartWith runs Evaluate during construction, so counter_ reflects the stored flags before
    // the first change arrives.
    events.ObserveChanged().StartWith({}).Subscribe(*this, [this] { Evaluate(); });
}

void BadgeShopModel::ShowOneTimeOffer() {
    // Evaluate derived counter_ from these same flags, so at 0 there is nothing to clear and the
    // write is skipped.
    if (counter_.Value().red > 0) {
        OrderedMap<EntityRefId, bool> cleared;
        // The cache gives only const access, hence the new map. Each offer stays as a key and
        // loses just its flag.
        for (const auto& [offer, isFlagged] : lastOneTimeOffer_.GetValue()) cleared[offer] = false;
        lastOneTimeOffer_.SetForceValue(std::move(cleared));
    }
    Evaluate();
}

void BadgeShopModel::ShowDailyDeals() {
    // The time is carried over, because SetForceValue replaces the whole record.
    dailyDealsStatus_.SetForceValue({.time = dailyDealsStatus_.GetValue().time, .status = false});
    Evaluate();
}

void BadgeShopModel::Evaluate() {
    // Counts the offers whose flag is set: three offers with two flags give 2.
    const auto flagged =
        std::ranges::count_if(lastOneTimeOffer_.GetValue(), [](const auto& offer) { return offer.second; });
    counter_.SetValue({.red = static_cast<int>(flagged)});
}

BadgeHomeModel::BadgeHomeModel(const IMetaEvents& events) {
    FollowChanges(refresh_, events, *this);
}

Observable<BadgeCounter> BadgeHomeModel::GetCounter() const {
    return Poll(refresh_, TimeSpan::FromSeconds(1)).Select([] { return BadgeCounter::zero; });
}

// AddTo ties each badge to this model's lifetime. Members are initialized in the order of their
// declaration, so currentAppBadgesCount must be declared after shopBadge and homeBadge, which it
// follows here.
BadgesModel::BadgesModel(const IMetaModel& meta, const IMetaEvents& events,
                         const Ptr<ILocalClientPrefs>& prefs, IQuillonSupport& support)
    : shopBadge(AddTo(Make<BadgeShopModel>(events, prefs), *this)),
      vehiclesBadge(AddTo(Make<BadgeVehiclesModel>(meta, events, prefs), *this)),
      questsBadge(AddTo(Make<BadgeQuestsModel>(), *this)),
      supportBadge(AddTo(Make<BadgeSupportModel>(support), *this)),
      homeBadge(AddTo(Make<BadgeHomeModel>(events), *this)),
      dronesBadge(AddTo(Make<BadgeDronesModel>(meta, events, prefs), *this)),
      currentAppBadgesCount(AddTo(SumOfRed(*shopBadge, *homeBadge), *this)) {}

void RegisterBadges(TypeRegistry& types) {
    types.Class<BadgeCounter>("BadgeCounter")
        .Member<&BadgeCounter::red>("red")
        .Member<&BadgeCounter::green>("green")
        .Property<&BadgeCounter::count>("count");
    // Registered with its fields because the shop badge keeps this record in the preferences as
    // JSON.
    types.Class<BadgeShopModel::DailyDealStatus>("DailyDealStatus")
        .Member<&BadgeShopModel::DailyDealStatus::time>("time")
        .Member<&BadgeShopModel::DailyDealStatus::status>("status");
}

}  // namespace Tav::Kel
