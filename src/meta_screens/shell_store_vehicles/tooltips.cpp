/*
 * Builds the contexts that say what a tooltip is about, wires them to a tooltip manager and
 * registers the view models for binding. A context goes from a factory in Tooltips to
 * ConnectTooltip, which both shows it on request and observes it. The contexts for a currency or a
 * vehicle hand the reference to the base class as a value and keep it as a typed field too.
 */
#include "meta_screens/shell_store_vehicles/tooltips.h"

#include "content/combat/vehicles.h"
#include "content/meta/currencies.h"
#include "runtime/base/guid.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav::Kel {

TopBarCurrencyTooltipContext::TopBarCurrencyTooltipContext(const CurrencyRef* currency)
    : TooltipContext({Value::From(currency)}), currencyRef(currency) {}

VehiclesTooltipContext::VehiclesTooltipContext(const VehicleRef* vehicle)
    : TooltipContext({Value::From(vehicle)}), vehicleRef(vehicle) {}

namespace Tooltips {

Ptr<TooltipContext> TopBarCurrency(const CurrencyRef* currencyRef) {
    return Make<TopBarCurrencyTooltipContext>(currencyRef);
}

Ptr<TooltipContext> PlayerLevel() {
    return Make<TopBarLevelTooltipContext>();
}

Ptr<TooltipContext> MatchmakingRating() {
    return Make<MatchmakingRatingTooltipContext>();
}

Ptr<TooltipContext> OpenChestTip() {
    return Make<OpenChestTipTooltipContext>();
}

Ptr<TooltipContext> VehicleShopScooter(const VehicleRef* vehicleRef) {
    return Make<VehiclesTooltipContext>(vehicleRef);
}

// Each call hashes a new GUID, so no counter has to be kept between calls.
int32_t GetUniqueId() {
    return HashText(Guid::NewGuid().ToString());
}

}  // namespace Tooltips

ITooltipObserver ConnectTooltip(const Ptr<ITooltipManager>& manager, const Ptr<TooltipContext>& context,
                                const Observable<Unit>& show, WithCompositeDisposable& owner) {
    // The lambda holds its own pointers to the manager and the context, as it runs after this call
    // has returned.
    show.Subscribe(owner, [manager, context] { manager->Show(context); });
    return AddTo(manager->Observe(context), owner);
}

// Reads the text once, so the stream carries that one value for the life of the view model.
// `vehicle` must not be null.
VehicleTooltipViewModel::VehicleTooltipViewModel(const VehicleRef* vehicle, const ILocalization& localization)
    : description(Observables::Return(localization.GetString(vehicle->locDesc))) {}

void RegisterMenuTooltips(TypeRegistry& types) {
    types.Class<TooltipViewModelBase, ITooltipViewModel>("TooltipViewModelBase")
        .Property<&TooltipViewModelBase::content>("content");
    types.Class<TopBarLevelTooltipViewModel, TooltipViewModelBase>("TopBarLevelTooltipViewModel");
    types.Class<MatchmakingRatingTooltipViewModel, TooltipViewModelBase>("MatchmakingRatingTooltipViewModel");
    types.Class<OpenChestTipTooltipViewModel, TooltipViewModelBase>("OpenChestTipTooltipViewModel");
    types.Class<VehicleTooltipViewModel, TooltipViewModelBase>("VehicleTooltipViewModel")
        .Member<&VehicleTooltipViewModel::description>("description");
}

}  // namespace Tav::Kel
