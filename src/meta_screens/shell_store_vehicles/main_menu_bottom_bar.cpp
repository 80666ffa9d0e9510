/*
 * Holds the state of the main menu, with the active tab at its centre. Taps and requests from the
 * navigator both end in one function that sets the tab, and the subscribers to it swap the tab's
 * view model, the rider preview and the visibility of the home badge. What is swapped lives in
 * slots that dispose the old value after the new one is in place. Subscriptions and commands
 * belong to the bar and end with it, so the order in which the constructor sets them up matters.
 */
#include "meta_screens/shell_store_vehicles/main_menu_bottom_bar.h"

#include "content/combat/cards.h"
#include "content/meta/store.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/missions_progression/progression_list.h"
#include "reference/reference.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/store_models.h"
#include "runtime/reflection/type_registry.h"
#include "shell/local_notifications.h"
#include "shell/menu_streams.h"
#include "shell/screens/generic_dialog.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {
namespace {

/// Puts `next` in the slot, and then disposes what was there.
template <class T>
void Replace(const ReactiveProperty<Ptr<T>>& slot, std::type_identity_t<Ptr<T>> next) {
    // The old value is kept until the slot has changed, so whoever watches the slot moves to the
    // new one before the old is disposed. T is deduced from the slot alone, which lets callers
    // pass nullptr to empty it. An empty slot has nothing to dispose.
    const Ptr<T> previous = slot.Value();
    slot.SetValue(std::move(next));
    if (previous) previous->Dispose();
}

// Joins the records of store purchases with the sources of received rewards and keeps the cards.
// The cast gives null for a record of another class, so the null check has to come before the icon
// is read.
Observable<VFXParticleEvt> CardParticles(const Ptr<IMetaModel>& meta, const IMetaEvents& events) {
    return RewardsOfPurchases(meta->iap().idIapNotifications(), meta)
        .Merge(events.ObservePurchaseReceived().Select([](const RewardEvent& event) { return event.source; }))
        .Select([](const EntityRef* record) { return As<CardRef>(record); })
        .Where([](const CardRef* card) { return card != nullptr; })
        .Select([](const CardRef* card) { return VFXParticleEvt{card->iconGame}; });
}

}  // namespace

Observable<const EntityRef*> RewardsOfPurchases(const Observable<IdIapNotification>& purchases,
                                                const Ptr<IMetaModel>& meta) {
    return purchases.SelectMany([meta](const IdIapNotification& purchase) {
        const auto isBought = [&](const IapRef* product) { return product->productId == purchase.productId; };
        // Checked first, so that the lookup below is made only for a product that some record
        // carries.
        if (std::ranges::none_of(meta->reference()->GetAll<IapRef>(), isBought)) {
            return Observables::Empty<const EntityRef*>();
        }
        std::vector<Observable<const EntityRef*>> records;
        // Only the key of an entry matters: a reward of 50 of one record and 1 of another yields
        // two records, not 51.
        for (const auto& [id, count] : meta->iap().IapRefByProductId(purchase.productId)->reward) {
            records.push_back(Observables::Return(meta->reference()->Get<EntityRef>(id)));
        }
        return Observables::Merge(records);
    });
}

// Members are initialised in the order of their declaration, whatever the order of this list.
// `tabActive` is therefore ready for `animTab`, and `rewardCards` still reads `meta` before it is
// moved into `meta_`, which is declared last but one. Moving that declaration above `rewardCards`
// would hand it an empty pointer.
MainMenuBottomBarViewModel::MainMenuBottomBarViewModel(
    VehicleShopMenuViewModelFactory vehiclesFactory, const Ptr<IMetaTutorialModel>& tutorial,
    const Ptr<IMetaTutorialController>& tutorialController, const Ptr<IMetaEvents>& events,
    const Ptr<IMetaNavigator>& navigator, Ptr<IMetaModel> meta,
    const Ptr<NotificationsViewModel>& notifications, RiderViewModelFactory riderFactory,
    const Ptr<ILocalNotificationDeepLink>& deepLink, const ProgressionViewModelFactory& progressionFactory,
    ShowGameSettingsViewModel showSettings, HomeScreenViewModelFactory homeFactory,
    const Ptr<IModelUICollection>& models, const Ptr<IRootViewModel>& root,
    ShowGenericDialogViewModel showGenericDialog, const Ptr<ITooltipManager>& tooltips,
    const std::function<Disposable()>& suspendHandlerFactory)
    : animTab(tabActive.Cast<int>()),
      rewardCards(CardParticles(meta, *events)),
      homeBadge(notifications->homeBadge),
      cardsBadge(notifications->cardsBadge),
      shopBadge(notifications->shopBadge),
      vehiclesBadge(notifications->vehiclesBadge),
      teamsBadge(notifications->teamsBadge),
      meta_(std::move(meta)) {
    ConfirmQuitOnBackKey(root, std::move(showGenericDialog), tooltips);
    // Called before the list is added to the bar, so that the cancellation of an open page is
    // registered ahead of the list's disposal. The command reads `progression` only when it is
    // clicked, so the list need not exist yet.
    OfferUnlocks(root);
    progression = AddTo(progressionFactory(), *this);
    onSettingsClick.Subscribe(*this, [showSettings] { showSettings({}).Forget(); });
    // Creates onVehiclesClick, whose canExecute is needed for the arrow below.
    FollowTabRequests(*navigator, notifications);
    KeepPreviews(*events, std::move(riderFactory), models);
    // Subscribing delivers the current tab at once, so the home screen is built during
    // construction. Each change of tab builds a new view model and disposes the last one, so
    // nothing kept only in a tab's view model outlives a switch.
    tabActive.Subscribe(*this, [this, vehiclesFactory, homeFactory](MainMenuTab tab) {
        switch (tab) {
            case MainMenuTab::None: return Replace(tabViewModel, nullptr);
            case MainMenuTab::Vehicles: return Replace(tabViewModel, vehiclesFactory());
            case MainMenuTab::Home: return Replace(tabViewModel, homeFactory());
        }
    });

    const Observable<bool> noDialogs = tutorialController->hasNoOpenedDialogs;
    showRaceArrow = And(Or(tutorial->showRaceFlow1, tutorial->showRaceFlow2), noDialogs);
    // The command cannot run while the vehicles tab is open, so the arrow disappears once the
    // player is there. Both arrows also hide while a dialog is open.
    showVehiclesArrow = And(And(tutorial->showSelectScooterFlow, onVehiclesClick.canExecute()), noDialogs);

    Add(suspendHandlerFactory());
    deepLink->deepLink().Subscribe(*this, [deepLink](const Ptr<LocalNotificationMessage>& message) {
        if (message) deepLink->OnDeepLinkHandled();
    });
    // The slots' contents change over time and are not added to the bar's own disposables, so they
    // are emptied here when the bar goes.
    Add([this] {
        Replace(tabViewModel, nullptr);
        Replace(riderViewModel, nullptr);
        Replace(selectedPetView, nullptr);
    });
}

void MainMenuBottomBarViewModel::ConfirmQuitOnBackKey(const Ptr<IRootViewModel>& root,
                                                      ShowGenericDialogViewModel showGenericDialog,
                                                      const Ptr<ITooltipManager>& tooltips) {
    // While the question is open it is a foreground dialog, so the key asks only once. The key also closes
    // the last dialog of each layer in the same frame; the watch comes after theirs, and a press that closed
    // one asks nothing. A tooltip of the tab lies below the dialogs, and goes before the question, as a tap
    // elsewhere would hide it.
    const auto lastChanged = Make<int32_t>(-1);
    // Both layers are watched, and the frame of the last change is shared by all the handlers
    // through one number. It starts at -1, which matches no frame.
    for (const IRootViewModel::Dialogs& layer : {root->foregroundDialogs(), root->backgroundDialogs()}) {
        layer.ObserveCountChanged().Subscribe(*this, [lastChanged] { *lastChanged = Time::frameCount(); });
    }
    Observables::EveryLateUpdate().Subscribe(*this, [root, showGenericDialog, tooltips, lastChanged] {
        // The order of the tests matters, because HideAll acts as well as answers: it must run
        // only for a released key that no dialog has used. If the key closes the last dialog in
        // frame 812, the count is already 0, but the recorded frame is also 812 and nothing is
        // asked. A press in frame 900 then gets the question.
        if (!WasBackKeyReleased() || root->foregroundDialogs().Count() > 0 ||
            *lastChanged == Time::frameCount() || tooltips->HideAll())
            return;

        // The source is captured by value in the button's action, and cancelling it there closes
        // the dialog through the token passed below.
        const CancellationTokenSource closing;
        const auto configure = [closing](GenericDialogViewModel& dialog) {
            dialog.SetBody(LocalizedStringId("LID_CONFIRM_QUIT_DIALOG_MSG"));
            dialog.AddButtonRedText()
                .SetText(LocalizedStringId("LID_TEAM_LEAVE_PROMPT_SUBMIT"))
                .SetAction([] { Application::Quit(); });
            dialog.AddButtonText()
                .SetText(LocalizedStringId("LID_TEAM_LEAVE_PROMPT_CANCEL"))
                .SetAction([closing] { closing.Cancel(); });
        };
        showGenericDialog(configure, closing.token()).Forget();
    });
}

UnlocksPageViewModel::UnlocksPageViewModel(Ptr<IProgressionViewModel> progression)
    : progression(std::move(progression)) {
    // Only the command is tied to the page. Adding the list as well would dispose it with the
    // first page, though the bar shows it again.
    AddTo(close, *this);
}

// The page leaves before the list that it shows is disposed.
void MainMenuBottomBarViewModel::OfferUnlocks(const Ptr<IRootViewModel>& root) {
    // One source serves every showing, since it is cancelled only when the bar is disposed.
    const CancellationTokenSource leaving;
    Add([leaving] { leaving.Cancel(); });
    onUnlocksClick =
        AddTo(showsUnlocks_.Select([](bool shows) { return !shows; }).ToReactiveCommand(), *this);
    onUnlocksClick.Subscribe(*this, [this, root, leaving] { ShowUnlocks(root, leaving.token()).Forget(); });
}

// Each showing gets a new page around the same list. The root and the token are taken by value, so
// that the coroutine holds its own copies after the click handler has returned.
Task<> MainMenuBottomBarViewModel::ShowUnlocks(Ptr<IRootViewModel> root, CancellationToken token) {
    const auto page = Make<UnlocksPageViewModel>(progression);
    // This guard does its work when the coroutine ends, also by an exception: the page is disposed
    // and the command is enabled again. It is made before the flag is set, so the flag cannot stay
    // true if showing the dialog fails.
    const Disposable shown = MakeDisposable([this, page] {
        page->Dispose();
        showsUnlocks_.SetValue(false);
    });
    showsUnlocks_.SetValue(true);
    co_await root->ShowDialog(page, std::move(token));
}

void MainMenuBottomBarViewModel::FollowTabRequests(const IMetaNavigator& navigator,
                                                   const Ptr<NotificationsViewModel>& notifications) {
    const auto open = [this](MainMenuTab tab) {
        // Compares with the tab that is still active, so it has to come before the new one is set.
        // Going from Home to Vehicles or back clears the badge, while going from Vehicles to None
        // does not.
        if (tab == MainMenuTab::Home || tabActive.Value() == MainMenuTab::Home)
            meta_->badges().homeBadge->ClearHomeBadge();
        tabActive.SetValue(tab);
    };
    // A tab's command is enabled only while another tab is active, so tapping the open tab does
    // nothing. Requests from the navigator go straight to `open` and are not held back this way.
    const auto commandFor = [this, open](MainMenuTab tab) {
        const auto command = AddTo(
            tabActive.Select([tab](MainMenuTab active) { return active != tab; }).ToReactiveCommand(), *this);
        command.Subscribe(*this, [open, tab] { open(tab); });
        return command;
    };
    onHomeClick = commandFor(MainMenuTab::Home);
    onVehiclesClick = commandFor(MainMenuTab::Vehicles);
    navigator.selectedBottomTab.Subscribe(*this, open);

    tabActive.Subscribe(*this, [notifications](MainMenuTab tab) {
        // Forces a notification even when the value is the same, as when Vehicles gives way to
        // None and it stays true.
        notifications->visibleHomeBadge.SetValueAndForceNotify(tab != MainMenuTab::Home);
    });
}

void MainMenuBottomBarViewModel::KeepPreviews(const IMetaEvents& events, RiderViewModelFactory riderFactory,
                                              const Ptr<IModelUICollection>& models) {
    const auto isHome = tabActive.Select([](MainMenuTab tab) { return tab == MainMenuTab::Home; });
    // Only entering or leaving the home tab counts. A change from Vehicles to None is false both
    // times and touches nothing.
    isHome.DistinctUntilChanged().Subscribe(*this, [this, riderFactory](bool showsRider) {
        Replace(riderViewModel, showsRider ? riderFactory() : nullptr);
        // Reads the rider back from the slot, so it must follow the Replace that put it there.
        if (showsRider) riderViewModel.Value()->PlayVehicleAppearance();
    });

    // The empty first event builds the preview at once, without waiting for a change. After that
    // each change disposes the old preview, even if the same pet is still selected, and having no
    // pet empties the slot.
    events.ObserveChanged().StartWith({}).Subscribe(*this, [this, models] {
        const PetRef* pet = meta_->pets().GetSelectedPetRef();
        Replace(selectedPetView, pet ? Make<RiderViewModel>(*models, pet) : nullptr);
    });
}

void RegisterMainMenuBottomBar(TypeRegistry& types) {
    types.Enum<MainMenuTab>(
        "MainMenuTab",
        {{"None", MainMenuTab::None}, {"Vehicles", MainMenuTab::Vehicles}, {"Home", MainMenuTab::Home}});
    types.Class<UnlocksPageViewModel, IRootDialogViewModel>("UnlocksPageViewModel")
        .Member<&UnlocksPageViewModel::progression>("progression");
    // The names are written apart from the members, so renaming a member in C++ does not change
    // the name it is registered under. A new field has to be added here to be registered at all.
    types.Class<MainMenuBottomBarViewModel>("MainMenuBottomBarViewModel")
        .Member<&MainMenuBottomBarViewModel::tabActive>("tabActive")
        .Member<&MainMenuBottomBarViewModel::animTab>("animTab")
        .Member<&MainMenuBottomBarViewModel::tabViewModel>("tabViewModel")
        .Member<&MainMenuBottomBarViewModel::riderViewModel>("riderViewModel")
        .Member<&MainMenuBottomBarViewModel::selectedPetView>("selectedPetView")
        .Member<&MainMenuBottomBarViewModel::progression>("progression")
        .Member<&MainMenuBottomBarViewModel::onHomeClick>("onHomeClick")
        .Member<&MainMenuBottomBarViewModel::onVehiclesClick>("onVehiclesClick")
        .Member<&MainMenuBottomBarViewModel::onSettingsClick>("onSettingsClick")
        .Member<&MainMenuBottomBarViewModel::onUnlocksClick>("onUnlocksClick")
        .Member<&MainMenuBottomBarViewModel::showRaceArrow>("showRaceArrow")
        .Member<&MainMenuBottomBarViewModel::showVehiclesArrow>("showVehiclesArrow")
        .Member<&MainMenuBottomBarViewModel::rewardCards>("rewardCards")
        .Member<&MainMenuBottomBarViewModel::homeBadge>("homeBadge")
        .Member<&MainMenuBottomBarViewModel::cardsBadge>("cardsBadge")
        .Member<&MainMenuBottomBarViewModel::shopBadge>("shopBadge")
        .Member<&MainMenuBottomBarViewModel::vehiclesBadge>("vehiclesBadge")
        .Member<&MainMenuBottomBarViewModel::teamsBadge>("teamsBadge");
}

}  // namespace Tav::Kel
