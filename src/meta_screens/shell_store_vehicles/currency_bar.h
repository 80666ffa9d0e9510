// The counters across the top of a screen. Tapping one opens the place where more of it is sold. A screen
// owns its bar, and shows it with the template "CurrencyBar".
#pragma once

#include "binding/bindings/vfx_particle_evt.h"
#include "rules/meta_models/meta_model.h"
#include "shell/item_view_model_contracts.h"
#include "shell/meta_delegates.h"

namespace Tav {
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class PersistentRules;

/// One event for each change of the meta game that leaves the player with more of the currency.
Observable<VFXParticleEvt> ObserveRises(const Observable<Ptr<IMetaModel>>& meta, EntityRefId currencyId,
                                        std::string texture);

class CurrencyBarItemViewModel final : public WithCompositeDisposable {
public:
    /// The counter reads the meta game, not `persistent`.
    CurrencyBarItemViewModel(const Observable<Ptr<IMetaModel>>& meta, const PersistentRules& persistent,
                             const CurrencyRef* currency, IItemViewModelFactory& factory);

    ReactiveProperty<bool> visible{true};
    Ptr<IItemViewModel> item;
    Observable<Ptr<IItemViewModel>> itemVisible;  ///< Null while it is hidden.
    Observable<VFXParticleEvt> emitVfx;
};

class ICurrencyBarViewModel : public virtual IDisposable {
public:
    Ptr<CurrencyBarItemViewModel> sc;
    Ptr<CurrencyBarItemViewModel> hc;
    Ptr<CurrencyBarItemViewModel> scrap;
    Ptr<CurrencyBarItemViewModel> energy;
};

struct CurrencyBarViewModelFactory : Delegate<Ptr<ICurrencyBarViewModel>()> {
    using Delegate::Delegate;
};
struct CurrencyBarItemViewModelFactory : Delegate<Ptr<CurrencyBarItemViewModel>(const CurrencyRef*)> {
    using Delegate::Delegate;
};

class CurrencyBarViewModel final : public WithCompositeDisposable, public ICurrencyBarViewModel {
public:
    CurrencyBarViewModel(const MetaProperty& meta, ShowBuyEnergy showBuyEnergy,
                         ShowBuyCurrency showBuyCurrency, ShowBuySoftCurrency showBuySoftCurrency,
                         const CurrencyBarItemViewModelFactory& itemFactory);
};

void RegisterCurrencyBar(TypeRegistry& types);

}  // namespace Tav::Kel
