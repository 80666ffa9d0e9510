/*
 * Turns a request for a store into a layout announced on a stream, using the settings record that
 * is looked up once at construction.
 */
#include "meta_screens/shell_store_vehicles/meta_navigator.h"

#include "content/meta/config.h"
#include "reference/reference.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

// Only the first record counts, and any others are ignored.
const TopBarSettingsRef& GetTopBarSettings(const IReference& reference) {
    const auto& records = reference.GetAll<TopBarSettingsRef>();
    if (records.empty()) throw InvalidOperationException("The reference data has no TopBarSettingsRef");
    return *records.front();
}

MetaNavigator::MetaNavigator(Ptr<IRootViewModel> root, const Ptr<IReference>& reference)
    : root_(std::move(root)) {
    settingsRef = &GetTopBarSettings(*reference);
}

// Every currency but the soft one, null included, leads to the hard currency layout.
void MetaNavigator::ShowStoreForCurrency(const CurrencyRef* currencyRef) {
    ShowStore(currencyRef == settingsRef->softCurrencyRef ? settingsRef->softCurrencyStoreLayout
                                                          : settingsRef->hardCurrencyStoreLayout);
}

void MetaNavigator::ShowStore(const StoreLayoutRef* layoutRef) {
    // Dialogs close before the announcement, so one that a subscriber opens in response stays
    // open.
    root_->CloseAllDialogs();
    selectedStoreLayoutRef.OnNext(layoutRef);
}

}  // namespace Tav::Kel
