// A currency or a chest as an item. A currency reads the saved game on every change and once a second, so
// what recovers shows without anything being written.
#pragma once

#include "binding/tooltips/tooltip_service.h"
#include "binding/views/view.h"
#include "meta_screens/shell_store_vehicles/item_view_model.h"
#include "rules/meta_models/meta_model.h"

namespace Tav {
class Slider;
}  // namespace Tav

namespace Tav::Kel {

/// "04:59". Hours are not shown.
std::string FormatMinutesAndSeconds(TimeSpan time);

/// Its own count is the owned amount, and its own total the cap, which premium time doubles for energy.
class CurrencyItemViewModel : public ItemViewModel {
public:
    CurrencyItemViewModel(const Observable<Ptr<IMetaModel>>& meta, const CurrencyRef* currency,
                          const Ptr<ILocalization>& localization, const Ptr<PlayRules>& rules);

    LocalizedStringId description;
    std::string color;
    bool canRecover = false;
    Observable<bool> showRecoverTimer;
    Observable<TimeSpan> timeUntilNextRecover;
    Observable<std::string> timeUntilNextRecoverMMSS;
};

class TopBarCurrencyTooltipViewModel final : public CurrencyItemViewModel, public ITooltipViewModel {
public:
    using CurrencyItemViewModel::CurrencyItemViewModel;
};

class ChestItemViewModel final : public ItemViewModel {
public:
    ChestItemViewModel(const Observable<Ptr<IMetaModel>>& meta, const ChestRef* chest,
                       const Ptr<ILocalization>& localization);

    std::string color;  ///< Of its rarity.
};

/// Shows which share of a price the player owns.
class ChestPriceItemView final : public View<IItemViewModel> {
public:
    Handle<Slider> slider;

    void Bind(const Ptr<IItemViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

void RegisterCurrencyItems(TypeRegistry& types);

}  // namespace Tav::Kel
