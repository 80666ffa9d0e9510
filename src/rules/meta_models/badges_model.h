// The "new" marks on the tabs and buttons of the menus. What the player has seen is kept in the preferences,
// not in the saved game.
#pragma once

#include <vector>

#include "content/fwd.h"
#include "rules/client/local_client_prefs.h"
#include "runtime/base/ordered_map.h"

namespace Tav {
class IQuillonSupport;
}

namespace Tav::Kel {

class IMetaEvents;
class IMetaModel;

/// Marks of two colours.
struct BadgeCounter {
    static const BadgeCounter zero;

    int red = 0;
    int green = 0;

    int count() const { return red + green; }
    BadgeCounter operator+(const BadgeCounter& other) const { return {red + other.red, green + other.green}; }
    bool operator==(const BadgeCounter&) const = default;
};

inline constexpr BadgeCounter BadgeCounter::zero{};

/// Subscribe to a counter only while the meta model lives.
class IBadge : public WithCompositeDisposable {
public:
    virtual Observable<BadgeCounter> GetCounter() const = 0;
};

/// Red: the vehicles that are unlocked or affordable and have not been seen.
class BadgeVehiclesModel final : public IBadge {
public:
    BadgeVehiclesModel(const IMetaModel& metaModel, const IMetaEvents& events, Ptr<ILocalClientPrefs> prefs);

    Observable<BadgeCounter> GetCounter() const override;
    /// From now on, exactly the vehicles that count at this moment have been seen.
    void ShowVehicles();

private:
    OrderedSet<EntityRefId> CountedVehicles() const;

    const IMetaModel& metaModel_;
    CachedLocalClientPrefs<OrderedSet<EntityRefId>> vehicles_;
    OrderedSet<EntityRefId> seen_;  ///< What is stored, and at first the starting vehicle too.
    Subject<> refresh_;
};

/// Green: the pets that can be bought and have not been seen.
class BadgeDronesModel final : public IBadge {
public:
    static constexpr const char* PREF_BADGE_LIST_ID = "badge_drones_list";

    BadgeDronesModel(const IMetaModel& meta, const IMetaEvents& events, Ptr<ILocalClientPrefs> prefs);

    Observable<BadgeCounter> GetCounter() const override;
    void ShowAll();

private:
    OrderedSet<std::string> Shown() const;
    std::vector<std::string> Buyable() const;

    const IMetaModel& meta_;
    Ptr<ILocalClientPrefs> prefs_;
    Subject<> refresh_;
};

/// A badge whose counter is stored rather than computed for each subscriber.
class StoredBadge : public IBadge {
public:
    Observable<BadgeCounter> GetCounter() const final { return counter_; }

protected:
    ReactiveProperty<BadgeCounter> counter_;
};

/// Red: an unread answer of the support desk.
class BadgeSupportModel final : public StoredBadge {
public:
    explicit BadgeSupportModel(IQuillonSupport& support);
};

/// Red: the flagged one-time offers.
class BadgeShopModel final : public StoredBadge {
public:
    struct DailyDealStatus {
        DateTime time;
        bool status = false;
    };

    BadgeShopModel(const IMetaEvents& events, const Ptr<ILocalClientPrefs>& prefs);

    void ShowOneTimeOffer();
    /// The daily deals never enter the count.
    void ShowDailyDeals();

private:
    void Evaluate();

    CachedLocalClientPrefs<DailyDealStatus> dailyDealsStatus_;
    CachedLocalClientPrefs<OrderedMap<EntityRefId, bool>> lastOneTimeOffer_;
};

/// Green: unlocked chests, of which the saved game has none. Silent until the first change or clearing.
class BadgeHomeModel final : public IBadge {
public:
    explicit BadgeHomeModel(const IMetaEvents& events);

    Observable<BadgeCounter> GetCounter() const override;
    void ClearHomeBadge() { refresh_.OnNext(); }

private:
    Subject<> refresh_;
};

/// Always zero.
class BadgeQuestsModel final : public StoredBadge {};

/// Always zero.
class BadgeCardsModel final : public StoredBadge {
public:
    bool IsCardNew(const CardRef*) const { return false; }
};

/// Disposes its badges with itself.
class BadgesModel final : public WithCompositeDisposable {
public:
    BadgesModel(const IMetaModel& meta, const IMetaEvents& events, const Ptr<ILocalClientPrefs>& prefs,
                IQuillonSupport& support);

    const Ptr<BadgeShopModel> shopBadge;
    const Ptr<BadgeVehiclesModel> vehiclesBadge;
    const Ptr<BadgeQuestsModel> questsBadge;
    const Ptr<BadgeSupportModel> supportBadge;
    const Ptr<BadgeHomeModel> homeBadge;
    const Ptr<BadgeDronesModel> dronesBadge;
    /// The red marks of the shop and the home screen.
    const ReadOnlyReactiveProperty<int> currentAppBadgesCount;
};

void RegisterBadges(TypeRegistry& types);

}  // namespace Tav::Kel
