#include "content/combat/missions.h"
#include "content/combat/pets.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "content/meta/store.h"
#include "engine/system/application.h"
#include "meta_screens/missions_progression/battle_selection.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/shell_store_vehicles/main_menu_bottom_bar.h"
#include "meta_screens/shell_store_vehicles/perks_dialog.h"
#include "meta_screens/shell_store_vehicles/pet_shop.h"
#include "meta_screens/shell_store_vehicles/vehicle_selection_dialog.h"
#include "meta_screens/starters/match_outcome.h"
#include "rendering/model_viewer/model_ui.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/store_models.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "support/meta_screens/main_menu_test.h"

namespace Tav::Kel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class MainMenu : public MainMenuTest {
protected:
    std::string SelectedVehicle() const {
        return rules->serialization.LoadGameState().vehicles->vehicleId.id();
    }

    /// The second step of each tutorial event so far.
    std::vector<std::string> TutorialSteps() const {
        std::vector<std::string> steps;
        for (const AnalyticsFields& event : wire->fields) {
            if (event.contains("st2") && event.at("st1") == "meta")
                steps.push_back(*event.at("st2") + " " + *event.at("st3"));
        }
        return steps;
    }
};

TEST_F(MainMenu, TheHomeTabFollowsThePlayerAndLeadsOn) {
    OpenMainMenu();
    Picture("home_new");
    EXPECT_FALSE(IsShown("HomeTab/Badge"));
    EXPECT_EQ(TextOf("Level"), "1");
    EXPECT_THAT(TextOf("Coins/Value"), testing::StartsWith("200<"));

    Grant({{"exp", 70}, {"sc", 12345}, {"energy", -4}, {"scrap", 400}});
    meta->cva().GiveExtraDamage();
    meta->pets().Buy(Record<PetRef>("id_pet_buzz"));
    meta->pets().Select(Record<PetRef>("id_pet_buzz"));
    Pass(TimeSpan::FromSeconds(30));
    Advance(1);
    Picture("home");
    EXPECT_EQ(TextOf("Level"), "2");
    EXPECT_EQ(TextOf("Experience"), "10<SIZE=85%><SIZE=100%>/90<SIZE=85%><SIZE=100%>");
    EXPECT_THAT(TextOf("Damage/Value"), testing::EndsWith("+45"));
    EXPECT_THAT(TextsOf("Energy"), ElementsAre("26/30", "02:30"));
    EXPECT_TRUE(IsShown("Pet/Rider"));

    Tap("ShowUnlocks");
    Picture("unlocks");
    Tap("UnlocksPage/Close");
    EXPECT_FALSE(IsShown("UnlocksPage"));
    Tap("Settings");
    Tap("IdleRewards");
    Tap("Battle");
    EXPECT_THAT(opened, ElementsAre("settings", "idle", "battle"));
    EXPECT_THAT(TutorialSteps(), ElementsAre("battle_screen "));
}

TEST_F(MainMenu, TheBackKeyAsksOnceBeforeQuitting) {
    OpenMainMenu();
    Tap("Perks");
    TapKey(KeyCode::Escape);
    EXPECT_EQ(DialogCount(), 0);

    TapKey(KeyCode::Escape);
    TapKey(KeyCode::Escape);
    ASSERT_EQ(DialogCount(), 1);
    Advance(0.4);
    Picture("quit");
    EXPECT_FALSE(IsShown("GenericDialog/Ribbon"));
    Tap("Buttons/#1");
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_FALSE(Application::isQuitting());
    TapKey(KeyCode::Escape);
    Advance(0.4);
    ClickOn("Buttons/#0");
    EXPECT_TRUE(Application::isQuitting());
}

/// Stays whatever the back key does.
class PinnedDialog final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    PinnedDialog() { close = AddTo(Observables::Return(false).ToReactiveCommand(), *this); }
};

TEST_F(MainMenu, OnlyAForegroundDialogKeepsTheBackKeyFromAsking) {
    OpenMainMenu();
    const auto behind = Make<PinnedDialog>();
    root->ShowDialog(behind, DialogLayer::Background).Forget();
    TapKey(KeyCode::Escape);
    EXPECT_EQ(DialogCount(), 1);
    EXPECT_EQ(root->backgroundDialogs().Count(), 1);
    behind->Dispose();
}

TEST_F(MainMenu, OnlyALongSuspensionOfTheMenuRestarts) {
    const auto suspendFor = [this](int seconds) {
        Application::InjectPause(true);
        Step();
        Pass(TimeSpan::FromSeconds(seconds));
        Application::InjectPause(false);
        Step();
    };
    OpenMainMenu();
    OpenMainMenu();
    suspendFor(240);
    EXPECT_THAT(opened, IsEmpty());
    suspendFor(241);
    Tap("Battle");
    suspendFor(1000);
    EXPECT_THAT(opened, ElementsAre("SuspendTimeoutException", "battle"));
}

TEST_F(MainMenu, DecliningAnInterruptedRunForgetsIt) {
    const auto saved = scope->Resolve<ILastGameProgression>();
    saved->SetProgress(LastGameProgressState{.region = rules->reference->GetAll<RegionRef>().front()});
    OpenMainMenu();
    EXPECT_EQ(TextOf("GenericDialog/Title"), "CONTINUE?");
    Tap("Buttons/#0");
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_FALSE(saved->progress());
}

TEST_F(MainMenu, APurchaseOfAProductThatNoRecordCarriesBringsNothing) {
    const IapRef& known = *rules->reference->GetAll<IapRef>().front();
    const Subject<IdIapNotification> purchases;
    std::vector<std::string> brought;
    const Disposable subscription =
        RewardsOfPurchases(purchases, meta).Subscribe([&](const EntityRef* record) {
            brought.push_back(record->id.id());
        });
    for (const std::string& productId : {std::string("kel.arena.unknown"), known.productId}) {
        EXPECT_NO_THROW(purchases.OnNext(IdIapNotification{productId})) << productId;
    }
    EXPECT_THAT(brought, ElementsAre("hc"));
}

TEST_F(MainMenu, TheVehiclesTabEquipsAndDescribes) {
    CompleteCampaignBefore(11);
    OpenMainMenu();
    Tap("VehiclesTab");
    EXPECT_FALSE(IsShown("HomeScreen"));
    EXPECT_FALSE(IsShown("Tank/Rider"));
    EXPECT_THAT(TextsOf("Vehicles/#0"), ElementsAre("Ranger", "Medium", "SELECTED"));
    EXPECT_THAT(TextsOf("Vehicles/#1"), Contains("LOCKED"));

    TakeSounds();
    Tap("Vehicles/#2/Equip");
    EXPECT_EQ(SelectedVehicle(), "id_vehicle_bulldog");
    EXPECT_THAT(TakeSounds(), Contains("ui_equip"));
    Tap("Vehicles/#3/Info");
    EXPECT_THAT(TextOf("VehicleTooltip"), testing::HasSubstr("napalm"));
    Picture("vehicles_tab");

    Tap("HomeTab");
    EXPECT_EQ(TextOf("Health/Value"), "900");
}

TEST_F(MainMenu, TheGarageSellsSelectsAndExplainsLocks) {
    OpenMainMenu();
    Tap("Garage");
    Picture("garage_selected");
    EXPECT_EQ(TextOf("Page/Name"), "Ranger");
    EXPECT_TRUE(IsShown("Selected"));
    Tap("Next");
    Picture("garage_price");
    EXPECT_TRUE(IsShown("VehicleSelectionDialog/Coins/Pill"));
    EXPECT_FALSE(IsShown("VehicleSelectionDialog/Gems/Pill"));
    Tap("Buy");
    Tap("BuySoftCurrencyDialog/Close");

    Grant({{"sc", 1400}});
    Tap("Buy");
    EXPECT_EQ(SelectedVehicle(), "id_vehicle_hornet");
    EXPECT_EQ(Saved("sc"), 100);
    Tap("Next");
    EXPECT_EQ(TextOf("Locked"), "Clear stage 10");
    Picture("garage_locked");

    const Disposable oldMenu = root->background().Value();
    Tap("Back");
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_NE(root->background().Value(), oldMenu);
    EXPECT_THAT(TutorialSteps(), ElementsAre("back vehicles"));
}

TEST_F(MainMenu, LeavingTheGarageShowsTheMenuBeforeTheTutorialHearsOfIt) {
    size_t stepsWhenTheMenuShows = 99;
    const auto garage = Make<VehicleSelectionDialogViewModel>(
        scope->Resolve<MetaProperty>(), scope->Resolve<IModelUICollection>(), scope->Resolve<ILocalization>(),
        ShowMainMenu([&] { stepsWhenTheMenuShows = TutorialSteps().size(); }),
        scope->Resolve<IItemViewModelFactory>(), scope->Resolve<ShowBuyCurrency>(),
        scope->Resolve<ShowBuySoftCurrency>(), scope->Resolve<ShowLocalizedTextHint>(),
        scope->Resolve<CurrencyBarViewModelFactory>(),
        TutorialBackArrow{scope->Resolve<IMetaTutorialModel>(), scope->Resolve<GameAnalytics>(), rules});
    garage->close.Execute();
    EXPECT_EQ(stepsWhenTheMenuShows, 0u);
    EXPECT_THAT(TutorialSteps(), ElementsAre("back vehicles"));
    garage->Dispose();
}

// Paying would not unlock them: only the mission or the level does.
TEST_F(MainMenu, AVehicleThatAMissionOrALevelUnlocksIsNotSoldWhateverItsPrice) {
    for (const char* id : {"id_vehicle_bulldog", "id_vehicle_ember"})
        const_cast<VehicleRef*>(Record<VehicleRef>(id))->price = Amounts{{"sc", 50}};
    scope->Resolve<ShowVehicleSelectionDialog>()({});
    const auto garage = Cast<VehicleSelectionDialogViewModel>(root->foregroundDialogs()[0]);
    for (const char* title : {"Ember", "Bulldog"}) {
        EXPECT_EQ(garage->title.FirstAsync().Result(), title);
        EXPECT_FALSE(garage->buy.Execute()) << title;
        garage->prev.Execute();
    }
    EXPECT_EQ(Saved("sc"), 200);
}

TEST_F(MainMenu, ThePetShopOpensOnWhatCanBeBoughtAndSendsThePoorToBattle) {
    Grant({{"scrap", 75}, {"exp", 60}});
    OpenMainMenu();
    EXPECT_EQ(TextOf("Pets/Count"), "2");
    Tap("Pets");
    Picture("pet_stats");
    EXPECT_EQ(TextOf("PetPage/Name"), "Boomer");
    EXPECT_THAT(TextOf("PetPage/Damage/Value"), testing::StartsWith("30."));
    EXPECT_FALSE(IsShown("PetPage/Select"));
    Tap("Buy");
    EXPECT_EQ(rules->serialization.LoadGameState().petsState->selectedPetId, "id_pet_boomer");
    EXPECT_TRUE(IsShown("Selected"));

    Tap("Next");
    Picture("pet_perk");
    EXPECT_FALSE(
        Cast<PetShopDialogViewModel>(root->foregroundDialogs()[0])->petShop->next.canExecute().Value());
    Tap("Buy");
    Picture("pet_cant_pay");
    Tap("GoToBattle");
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_THAT(opened, ElementsAre("battle"));
    EXPECT_EQ(Saved("scrap"), 5);
}

TEST_F(MainMenu, PerksAreGroupedAndFollowTheCampaign) {
    OpenMainMenu();
    Tap("Perks");
    EXPECT_EQ(TextOf("Groups/#0/Name"), "ULTIMATES");
    EXPECT_EQ(TextOf("Groups/#0/Count"), "0/3");
    EXPECT_TRUE(IsShown("Details/Unlocked"));
    Tap("Groups/#0/Perks/#0");
    EXPECT_EQ(TextOf("Details/Locked"), "Clear stage 8");
    Picture("perks");

    CompleteCampaignBefore(9);
    Step();
    EXPECT_EQ(TextOf("Groups/#0/Count"), "1/3");
}

// Stages are counted anew in each region. The track of unlocks names each one as the perks dialog does, in
// words that read on after "Clear".
TEST_F(MainMenu, EveryUnlockOnTheTrackNamesTheStageThatThePerksDialogNames) {
    OpenMainMenu();
    Tap("ShowUnlocks");
    std::map<std::string, std::string> onTrack;  // By the name shown.
    for (int i = 0; IsShown(Format("UnlocksPage/Unlocks/#{0}", i)); ++i) {
        const std::string entry = Format("UnlocksPage/Unlocks/#{0}/", i);
        onTrack[TextOf(entry + "Name")] = TextOf(entry + "Stage");
    }
    Tap("UnlocksPage/Close");

    Tap("Perks");
    const auto perks = Cast<PerksDialogViewModel>(root->foregroundDialogs()[0]);
    int compared = 0;
    for (int group = 0; group < perks->groups.Count(); ++group) {
        for (int i = 0; i < perks->groups[group]->items.Count(); ++i) {
            Tap(Format("Groups/#{0}/Perks/#{1}", group, i));
            const std::string name = TextOf("Details/PerkName");
            if (!onTrack.contains(name)) {
                continue;  // Not on the track: it is there from the start.
            }
            std::string unlock = onTrack.at(name);
            ASSERT_FALSE(unlock.empty()) << name;
            unlock[0] = static_cast<char>(std::tolower(unlock[0]));
            EXPECT_EQ(TextOf("Details/Locked"), "Clear " + unlock) << name;

            const int stage = Parse<int>(Split(unlock, ' ').at(1));
            EXPECT_TRUE(stage >= 1 && stage <= StagesPerRegion) << name << ": " << unlock;
            ++compared;
        }
    }
    const auto& supplies = rules->reference->GetAll<SupplyRef>();
    EXPECT_EQ(std::ssize(onTrack),
              std::ranges::count_if(supplies, [](const SupplyRef* supply) { return supply->order >= 0; }));
    EXPECT_EQ(compared, std::ssize(onTrack)) << "Every unlock on the track is a perk of the dialog.";
}

TEST_F(MainMenu, AHintGoesByItselfAndShowsAnUnknownIdAsItIs) {
    OpenMainMenu();
    scope->Resolve<ShowLocalizedTextHint>()("LID_NOT_ENOUGH_MONEY_FOR_VEHICLE");
    Advance(0.5);
    Picture("hint");
    scope->Resolve<ShowLocalizedTextHint>()({"unknown", "shop"});
    Step();
    EXPECT_THAT(TextsOf("Hints"), ElementsAre(Not(testing::StartsWith("LID")), "unknown_shop"));
    Advance(3);
    EXPECT_EQ(root->hints().Count(), 0);
}

}  // namespace
}  // namespace Tav::Kel
