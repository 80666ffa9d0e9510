/*
 * Builds the view models of the shell's menus and opens its dialogs from services resolved out of
 * an IScope. The Create functions return an object that the caller owns. Most of the Open
 * functions build a dialog within a coroutine, wait until it closes and dispose it there, so the
 * dialog's life is tied to that flow and not to the caller. Delegates found in the scope link the
 * parts, so one screen can open another without knowing its class.
 */
#include "meta_screens/shell_store_vehicles/store_rows.h"

#include "content/meta/currencies.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/shell_store_vehicles/currency_items.h"
#include "meta_screens/shell_store_vehicles/cva_bonus_fanfare.h"
#include "meta_screens/shell_store_vehicles/hints.h"
#include "meta_screens/shell_store_vehicles/perks_dialog.h"
#include "meta_screens/shell_store_vehicles/premium.h"
#include "meta_screens/shell_store_vehicles/store_manager.h"
#include "meta_screens/shell_store_vehicles/tooltips.h"
#include "meta_screens/shell_store_vehicles/vehicle_selection_dialog.h"
#include "rendering/model_viewer/model_ui.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {
namespace {

// Bundles the three services for the dialogs that take a back arrow. It is passed as an explicit
// argument, next to the services that `Create` looks up by type.
TutorialBackArrow BackArrowOf(IScope& scope) {
    return {scope.Resolve<IMetaTutorialModel>(), scope.Resolve<GameAnalytics>(), scope.Resolve<PlayRules>()};
}

// Both pointers are taken by value so that the coroutine holds them itself while it is suspended.
// `owner` disposes the hint when the wait ends, also by an exception.
Task<> ShowHint(Ptr<IRootViewModel> root, Ptr<TextHintViewModel> hint) {
    const CompositeDisposable owner = {hint};
    co_await root->ShowHint(hint);
}

}  // namespace

// The dialog is owned before the root view model is resolved, so a failure there still disposes
// it. The scope is only a reference and has to be alive when the flow reads it.
Task<> ShowAndDispose(IScope& scope, Ptr<IRootDialogViewModel> dialog, CancellationToken token) {
    const CompositeDisposable owner = {Cast<IDisposable>(dialog)};
    co_await scope.Resolve<IRootViewModel>()->ShowDialog(dialog, token);
}

namespace StoreRows {

Ptr<IItemViewModelFactory> CreateItemFactory(IScope& scope) {
    const auto factory = scope.Create<ItemViewModelFactory, IReference>();
    factory->RegisterSystemType<PersistentRef>();
    // The services are resolved once, when the factory is made, and captured by value. The items
    // it creates later share them and need no scope.
    factory->Register<CurrencyRef>([meta = scope.Resolve<MetaProperty>(),
                                    localization = scope.Resolve<ILocalization>(),
                                    rules = scope.Resolve<PlayRules>()](const CurrencyRef* currency) {
        return Make<CurrencyItemViewModel>(meta, currency, localization, rules);
    });
    return factory;
}

// The type of the context selects which tooltip is built. A new kind of tooltip needs its own
// context type and a registration here.
Ptr<ITooltipFactory> CreateTooltipFactory(IScope& scope) {
    const auto localization = scope.Resolve<ILocalization>();
    const auto factory = Make<TooltipFactory>();
    factory->Register<TopBarCurrencyTooltipContext>(
        [meta = scope.Resolve<MetaProperty>(), localization,
         rules = scope.Resolve<PlayRules>()](const auto& context) {
            return Make<TopBarCurrencyTooltipViewModel>(meta, context->currencyRef, localization, rules);
        });
    // The context is ignored because this tooltip is built without arguments; its type alone picks
    // this entry.
    factory->Register<TopBarLevelTooltipContext>(
        [](const auto&) { return Make<TopBarLevelTooltipViewModel>(); });
    factory->Register<VehiclesTooltipContext>([localization](const auto& context) {
        return Make<VehicleTooltipViewModel>(context->vehicleRef, *localization);
    });
    return factory;
}

// The types after the first name the services that the scope supplies to the constructor, so this
// list has to change together with the constructor's parameters.
Ptr<RiderViewModel> CreateRider(IScope& scope) {
    return scope.Create<RiderViewModel, MetaProperty, IModelUICollection>();
}

Ptr<StoreScPackItemViewModel> CreateScPack(IScope& scope, Ptr<StoreItemScMetaModel> model) {
    return Make<StoreScPackItemViewModel>(
        scope.Resolve<MetaProperty>(), std::move(model), *scope.Resolve<ILocalization>(),
        scope.Resolve<IItemViewModelFactory>(), scope.Resolve<ShowBuyCurrency>());
}

Ptr<StoreHcPackItemViewModel> CreateHcPack(IScope& scope, Ptr<StoreItemHcMetaModel> model) {
    return Make<StoreHcPackItemViewModel>(model, scope.Resolve<StoreManager>(),
                                          *scope.Resolve<ILocalization>());
}

Ptr<VehicleShopMenuViewModel> CreateVehicleShopMenu(IScope& scope) {
    return scope.Create<VehicleShopMenuViewModel, MetaProperty, IReference, VehicleShopItemViewModelFactory,
                        IMetaTutorialModel, IMetaTutorialController>();
}

// Uses `Make` because `vehicleRef` comes from the caller and has to stand among the resolved
// services. Localization and the tutorial model are passed as references and the others as
// pointers.
Ptr<VehicleShopItemViewModel> CreateVehicleShopItem(IScope& scope, const VehicleRef* vehicleRef) {
    return Make<VehicleShopItemViewModel>(vehicleRef, *scope.Resolve<ILocalization>(),
                                          scope.Resolve<MetaProperty>(), scope.Resolve<ITooltipManager>(),
                                          *scope.Resolve<IMetaTutorialModel>());
}

Ptr<ICurrencyBarViewModel> CreateCurrencyBar(IScope& scope) {
    return scope.Create<CurrencyBarViewModel, MetaProperty, ShowBuyEnergy, ShowBuyCurrency,
                        ShowBuySoftCurrency, CurrencyBarItemViewModelFactory>();
}

// The item factory is lent as a reference, whereas `CreatePet` passes its pointer on.
Ptr<CurrencyBarItemViewModel> CreateCurrencyBarItem(IScope& scope, const CurrencyRef* currencyRef) {
    return Make<CurrencyBarItemViewModel>(scope.Resolve<MetaProperty>(),
                                          scope.Resolve<PlayRules>()->persistent, currencyRef,
                                          *scope.Resolve<IItemViewModelFactory>());
}

Ptr<PetShopViewModel> CreatePetShop(IScope& scope) {
    return scope.Create<PetShopViewModel, MetaProperty, PetViewModelFactory, IModelUICollection>();
}

Ptr<PetViewModel> CreatePet(IScope& scope, const PetRef* petRef) {
    return Make<PetViewModel>(scope.Resolve<MetaProperty>(), petRef, scope.Resolve<IItemViewModelFactory>(),
                              scope.Resolve<ShowCantPayPetPrice>(), *scope.Resolve<ILocalization>());
}

// Receives a function that makes offers instead of a finished offer, so the view model can ask for
// a new one. The services are captured by value, which lets the function run after this call has
// returned.
Ptr<BuyEnergyViewModel> CreateBuyEnergy(IScope& scope) {
    // Each offer gets a placement of its own, but the energy offer shares the placement's id, and so its
    // daily limit, with the idle rewards.
    const auto makeOffer = [meta = scope.Resolve<MetaProperty>(),
                            localization = scope.Resolve<ILocalization>()] {
        return Make<CvaButtonEnergyViewModel>(meta, AdsPlacementsDoubleAfkReward(), localization);
    };
    return Make<BuyEnergyViewModel>(scope.Resolve<MetaProperty>(), scope.Resolve<PlayRules>(),
                                    scope.Resolve<IItemViewModelFactory>(), makeOffer,
                                    scope.Resolve<ShowBuyCurrency>());
}

// Differs from the soft currency version below only in the pack factory, which decides the kind of
// packs that can be made.
Ptr<BuyCurrencyViewModel> CreateBuyCurrency(IScope& scope) {
    return scope.Create<BuyCurrencyViewModel, MetaProperty, StoreHcPackItemViewModelFactory>();
}

Ptr<BuySoftCurrencyViewModel> CreateBuySoftCurrency(IScope& scope) {
    return scope.Create<BuySoftCurrencyViewModel, MetaProperty, StoreScPackItemViewModelFactory>();
}

// Returns the task, so the caller can wait until the fanfare is closed and sees its failure. The
// void functions below detach theirs with `Forget` and return without waiting for the dialog to
// close.
Task<> OpenCvaBonusFanfare(IScope& scope, CancellationToken token) {
    return BuildAndShow(scope, token, [&] { return scope.Create<CvaBonusFanfareViewModel, MetaProperty>(); });
}

void OpenPremiumDialog(IScope& scope, CancellationToken token) {
    BuildAndShow(scope, token, [&] {
        return scope.Create<PremiumDialogViewModel, PlayRules, IItemViewModelFactory, ShowBuyCurrency>();
    }).Forget();
}

// The dialog is given a factory for its content, not the content itself. The two currency dialogs
// below are put together in the same way.
void OpenBuyEnergy(IScope& scope, CancellationToken token) {
    BuildAndShow(scope, token, [&] {
        return scope.Create<BuyEnergyDialogViewModel, BuyEnergyViewModelFactory>();
    }).Forget();
}

void OpenBuyCurrency(IScope& scope, CancellationToken token) {
    BuildAndShow(scope, token, [&] {
        return scope.Create<BuyCurrencyDialogViewModel, BuyCurrencyViewModelFactory>();
    }).Forget();
}

void OpenBuySoftCurrency(IScope& scope, CancellationToken token) {
    BuildAndShow(scope, token, [&] {
        return scope.Create<BuySoftCurrencyDialogViewModel, BuySoftCurrencyViewModelFactory>();
    }).Forget();
}

void OpenPetShop(IScope& scope, CancellationToken token) {
    // The lambda is copied into the flow, but it captures the scope by reference, so only the
    // lambda itself is independent of this function's locals.
    const auto build = [&] {
        return scope.Create<PetShopDialogViewModel, PetShopViewModelFactory, CurrencyBarViewModelFactory>(
            BackArrowOf(scope));
    };
    BuildAndShow(scope, token, build).Forget();
}

void OpenCantPayPetPrice(IScope& scope, CancellationToken token) {
    // Both targets are resolved when the dialog opens, so the later click needs no scope. The
    // dialogs are closed before the battle screen is requested; in the reverse order the closing
    // would come after the new screen had been asked for.
    const auto goToBattle = [root = scope.Resolve<IRootViewModel>(),
                             showBattleScreen = scope.Resolve<ShowBattleScreen>()] {
        root->CloseAllDialogs();
        showBattleScreen();
    };
    ShowAndDispose(scope, Make<CantPayPetPriceDialog>(goToBattle), token).Forget();
}

void OpenVehicleSelection(IScope& scope, CancellationToken token) {
    const auto build = [&] {
        return scope.Create<VehicleSelectionDialogViewModel, MetaProperty, IModelUICollection, ILocalization,
                            ShowMainMenu, IItemViewModelFactory, ShowBuyCurrency, ShowBuySoftCurrency,
                            ShowLocalizedTextHint, CurrencyBarViewModelFactory>(BackArrowOf(scope));
    };
    BuildAndShow(scope, token, build).Forget();
}

void OpenPerks(IScope& scope, CancellationToken token) {
    // The dialog is an argument here and so is built before the flow starts. An exception from its
    // constructor goes straight to the caller, unlike with `BuildAndShow`, where it ends up in the
    // task.
    ShowAndDispose(scope, scope.Create<PerksDialogViewModel, MetaProperty, ILocalization>(BackArrowOf(scope)),
                   token)
        .Ignore();
}

void OpenTextHint(IScope& scope, std::string text) {
    ShowHint(scope.Resolve<IRootViewModel>(), Make<TextHintViewModel>(std::move(text))).Forget();
}

void OpenLocalizedTextHint(IScope& scope, LocalizedStringId lid) {
    std::string text;
    // A missing text does not throw; the key is shown in its place. An id "A" with context "b"
    // reads "A_b", and without a context just "A".
    if (!scope.Resolve<ILocalization>()->TryGetString(lid, text)) {
        text = lid.context().empty() ? lid.id() : lid.id() + "_" + lid.context();
    }
    // Goes through the delegate of the scope and not straight to `OpenTextHint`, so whatever is
    // registered for text hints is used here too.
    scope.Resolve<ShowTextHint>()(text);
}

// The caller has to keep the returned Disposable for as long as input should stay blocked.
// Disposing it sets null and does not restore an earlier screen, so blocks do not nest.
Disposable OpenBlockScreen(IScope& scope) {
    const auto root = scope.Resolve<IRootViewModel>();
    root->SetBlockScreen(Make<BlockScreenPurchasingViewModel>());
    return MakeDisposable([root] { root->SetBlockScreen(nullptr); });
}

}  // namespace StoreRows

}  // namespace Tav::Kel
