// How the meta scope builds and shows the main menu, the store, and the vehicle and pet screens. Each
// function is one row of the scope's table, and resolves what it needs when it is called:
//
//     meta.RegisterDelegate<ShowPetShop>(&StoreRows::OpenPetShop).ReuseScope();
//     meta.Register<IItemViewModelFactory>(&StoreRows::CreateItemFactory).ReuseScope();
#pragma once

#include "foundation/di/scope.h"
#include "meta_screens/shell_store_vehicles/buy_dialogs.h"
#include "meta_screens/shell_store_vehicles/home_screen.h"
#include "meta_screens/shell_store_vehicles/pet_shop.h"
#include "meta_screens/shell_store_vehicles/vehicle_shop_menu.h"

namespace Tav::Kel {

/// Shows the dialog on the foreground layer, and disposes it however the wait ends.
Task<> ShowAndDispose(IScope& scope, Ptr<IRootDialogViewModel> dialog, CancellationToken token);

/// Builds the dialog inside a flow, so that a failure to build it is reported like one to show it.
template <class Build>
Task<> BuildAndShow(IScope& scope, CancellationToken token, Build build) {
    co_await ShowAndDispose(scope, build(), token);
}

namespace StoreRows {

// Services.
Ptr<IItemViewModelFactory> CreateItemFactory(IScope& scope);
Ptr<ITooltipFactory> CreateTooltipFactory(IScope& scope);

// The bodies of the factory delegates. The caller owns the result.
Ptr<RiderViewModel> CreateRider(IScope& scope);
Ptr<StoreScPackItemViewModel> CreateScPack(IScope& scope, Ptr<StoreItemScMetaModel> model);
Ptr<StoreHcPackItemViewModel> CreateHcPack(IScope& scope, Ptr<StoreItemHcMetaModel> model);
Ptr<VehicleShopMenuViewModel> CreateVehicleShopMenu(IScope& scope);
Ptr<VehicleShopItemViewModel> CreateVehicleShopItem(IScope& scope, const VehicleRef* vehicleRef);
Ptr<HomeScreenViewModel> CreateHomeScreen(IScope& scope);
Ptr<ICurrencyBarViewModel> CreateCurrencyBar(IScope& scope);
Ptr<CurrencyBarItemViewModel> CreateCurrencyBarItem(IScope& scope, const CurrencyRef* currencyRef);
Ptr<PetShopViewModel> CreatePetShop(IScope& scope);
Ptr<PetViewModel> CreatePet(IScope& scope, const PetRef* petRef);
Ptr<BuyEnergyViewModel> CreateBuyEnergy(IScope& scope);
Ptr<BuyCurrencyViewModel> CreateBuyCurrency(IScope& scope);
Ptr<BuySoftCurrencyViewModel> CreateBuySoftCurrency(IScope& scope);

// The bodies of the show delegates.
void OpenMainMenu(IScope& scope);
Task<> OpenCvaBonusFanfare(IScope& scope, CancellationToken token);
void OpenPremiumDialog(IScope& scope, CancellationToken token);
void OpenBuyEnergy(IScope& scope, CancellationToken token);
void OpenBuyCurrency(IScope& scope, CancellationToken token);
void OpenBuySoftCurrency(IScope& scope, CancellationToken token);
void OpenPetShop(IScope& scope, CancellationToken token);
void OpenCantPayPetPrice(IScope& scope, CancellationToken token);
void OpenVehicleSelection(IScope& scope, CancellationToken token);
void OpenPerks(IScope& scope, CancellationToken token);
void OpenTextHint(IScope& scope, std::string text);
void OpenLocalizedTextHint(IScope& scope, LocalizedStringId lid);
Disposable OpenBlockScreen(IScope& scope);

}  // namespace StoreRows

}  // namespace Tav::Kel
