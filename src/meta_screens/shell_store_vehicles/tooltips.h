// What the menus' tooltips can be about, and their view models. A currency's is in currency_items.h.
#pragma once

#include "binding/tooltips/tooltip_service.h"
#include "content/fwd.h"

namespace Tav {
class ILocalization;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class TopBarCurrencyTooltipContext final : public TooltipContext {
public:
    explicit TopBarCurrencyTooltipContext(const CurrencyRef* currency);

    const CurrencyRef* const currencyRef;
};

class VehiclesTooltipContext final : public TooltipContext {
public:
    explicit VehiclesTooltipContext(const VehicleRef* vehicle);

    const VehicleRef* const vehicleRef;
};

class TopBarLevelTooltipContext final : public TooltipContext {};
class MatchmakingRatingTooltipContext final : public TooltipContext {};
class OpenChestTipTooltipContext final : public TooltipContext {};

namespace Tooltips {

Ptr<TooltipContext> TopBarCurrency(const CurrencyRef* currencyRef);
Ptr<TooltipContext> PlayerLevel();
Ptr<TooltipContext> MatchmakingRating();
Ptr<TooltipContext> OpenChestTip();
Ptr<TooltipContext> VehicleShopScooter(const VehicleRef* vehicleRef);
int32_t GetUniqueId();

}  // namespace Tooltips

/// Observes `context` for as long as `owner` lasts, and shows its tooltip whenever `show` fires.
ITooltipObserver ConnectTooltip(const Ptr<ITooltipManager>& manager, const Ptr<TooltipContext>& context,
                                const Observable<Unit>& show, WithCompositeDisposable& owner);

class TooltipViewModelBase : public WithCompositeDisposable, public ITooltipViewModel {
public:
    Ptr<Object> content() const { return std::const_pointer_cast<Object>(shared_from_this()); }
};

class TopBarLevelTooltipViewModel final : public TooltipViewModelBase {};
class MatchmakingRatingTooltipViewModel final : public TooltipViewModelBase {};
class OpenChestTipTooltipViewModel final : public TooltipViewModelBase {};

class VehicleTooltipViewModel final : public TooltipViewModelBase {
public:
    /// Throws when the string table lacks the description.
    VehicleTooltipViewModel(const VehicleRef* vehicle, const ILocalization& localization);

    Observable<std::string> description;
};

void RegisterMenuTooltips(TypeRegistry& types);

}  // namespace Tav::Kel
