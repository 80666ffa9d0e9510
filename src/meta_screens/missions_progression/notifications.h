// The dots on the menus' tabs and buttons. One set serves every screen of a meta scope.
#pragma once

#include "rules/meta_models/meta_model.h"
#include "runtime/math/color.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

struct BadgeCounter;

/// Red marks go before green ones.
class NotifyBadgeViewModel final : public WithCompositeDisposable {
public:
    /// A null `visible` is always true. `showBoolCounter` shows "!" in place of the number.
    explicit NotifyBadgeViewModel(const Observable<BadgeCounter>& marks, const Observable<bool>& visible = {},
                                  bool showBoolCounter = false);

    Observable<std::string> counter;
    Observable<Color> color;  ///< Silent while there are no marks.
    Observable<bool> active;
};

class NotificationsViewModel final : public WithCompositeDisposable {
public:
    explicit NotificationsViewModel(const MetaProperty& meta);

    Ptr<NotifyBadgeViewModel> homeBadge;  ///< Home, quests and support together.
    Ptr<NotifyBadgeViewModel> shopBadge;
    Ptr<NotifyBadgeViewModel> dronesBadge;
    Ptr<NotifyBadgeViewModel> questsBadge;
    Ptr<NotifyBadgeViewModel> supportBadge;
    // Always null.
    Ptr<NotifyBadgeViewModel> teamsBadge;
    Ptr<NotifyBadgeViewModel> cardsBadge;
    Ptr<NotifyBadgeViewModel> vehiclesBadge;

    /// Cleared while the home tab is open.
    ReactiveProperty<bool> visibleHomeBadge{true};
};

void RegisterNotifications(TypeRegistry& types);

}  // namespace Tav::Kel
