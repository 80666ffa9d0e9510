/*
 * Hands one TypeRegistry to the registration function of each group of shell and store view
 * models, so that templates can refer to those classes and their members by name. Control runs
 * straight down the list and no state is kept here. A new view model therefore needs an entry in
 * its group's function, and a new group needs a call in this list.
 */
#include "meta_screens/shell_store_vehicles/shell_store_vehicles_types.h"

#include "meta_screens/shell_store_vehicles/buy_dialogs.h"
#include "meta_screens/shell_store_vehicles/currency_items.h"
#include "meta_screens/shell_store_vehicles/cva_bonus_fanfare.h"
#include "meta_screens/shell_store_vehicles/hints.h"
#include "meta_screens/shell_store_vehicles/main_menu_bottom_bar.h"
#include "meta_screens/shell_store_vehicles/perks_dialog.h"
#include "meta_screens/shell_store_vehicles/pet_shop.h"
#include "meta_screens/shell_store_vehicles/premium.h"
#include "meta_screens/shell_store_vehicles/slider_view_model.h"
#include "meta_screens/shell_store_vehicles/store_manager.h"
#include "meta_screens/shell_store_vehicles/tooltips.h"
#include "meta_screens/shell_store_vehicles/top_bar.h"
#include "meta_screens/shell_store_vehicles/vehicle_selection_dialog.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

void RegisterShellStoreVehiclesTypes(TypeRegistry& types) {
    RegisterItemViewModel(types);
    RegisterCurrencyItems(types);
    RegisterCurrencyBar(types);
    RegisterCvaButtons(types);
    RegisterCvaBonusFanfare(types);
    RegisterHints(types);
    RegisterMenuTooltips(types);
    RegisterModelPreviews(types);
    RegisterStorePacks(types);
    RegisterBuyDialogs(types);
    RegisterPremium(types);
    RegisterVehicleSelectionDialog(types);
    RegisterVehicleShopMenu(types);
    RegisterPetShop(types);
    RegisterPerksDialog(types);
    RegisterChoosers(types);
    RegisterTopBar(types);
    RegisterHomeScreen(types);
    RegisterMainMenuBottomBar(types);
    // Registered here directly, since its header declares no registration function. No members
    // follow because the class adds none of its own to its base.
    types.Class<BlockScreenPurchasingViewModel>("BlockScreenPurchasingViewModel");
}

}  // namespace Tav::Kel
