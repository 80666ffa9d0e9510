// Carries a screen's request for a tab of the main menu, or for a page of the store.
#pragma once

#include "content/fwd.h"
#include "runtime/reactive/subject.h"

namespace Tav {
class IReference;
}  // namespace Tav

namespace Tav::Kel {

class IRootViewModel;

enum class MainMenuTab { None, Vehicles, Home };

/// The first such record. Throws when there is none.
const TopBarSettingsRef& GetTopBarSettings(const IReference& reference);

class IMetaNavigator : public virtual Object {
public:
    const TopBarSettingsRef* settingsRef = nullptr;
    Subject<MainMenuTab> selectedBottomTab;

    virtual void ShowStoreForCurrency(const CurrencyRef* currencyRef) = 0;
};

class MetaNavigator final : public IMetaNavigator {
public:
    MetaNavigator(Ptr<IRootViewModel> root, const Ptr<IReference>& reference);

    Subject<const StoreLayoutRef*> selectedStoreLayoutRef;

    void ShowStoreForCurrency(const CurrencyRef* currencyRef) override;
    /// Closes every dialog first.
    void ShowStore(const StoreLayoutRef* layoutRef);

private:
    Ptr<IRootViewModel> root_;
};

}  // namespace Tav::Kel
