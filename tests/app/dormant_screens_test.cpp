// Flows and view models that no button of the game leads to, on the services of the running game.
#include "binding/binder/binding_exception.h"
#include "content/combat/vehicles.h"
#include "content/meta/currencies.h"
#include "content/meta/store.h"
#include "content/meta/tutorial.h"
#include "match/runtime/gameplay_delegates.h"
#include "meta_screens/missions_progression/cheat_panel.h"
#include "meta_screens/missions_progression/rating_screens.h"
#include "meta_screens/shell_store_vehicles/meta_navigator.h"
#include "meta_screens/shell_store_vehicles/rider_view_model.h"
#include "meta_screens/shell_store_vehicles/store_packs.h"
#include "meta_screens/starters/offline_gameplay_starter.h"
#include "playtest/fighter.h"
#include "rendering/model_viewer/model_ui.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/meta_model_root.h"
#include "rules/meta_models/store_models.h"
#include "rules/meta_models/tutorial_model.h"
#include "sdk/advertising_sdk.h"
#include "sdk/sdk.h"
#include "services/localization/localization.h"
#include "shell/local_notifications.h"
#include "shell/persistent_settings.h"
#include "support/app/game_test.h"
#include "support/runtime/frame_clock_test.h"
#include "support/sdk/stand_in_helpers.h"

namespace Tav::Kel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Each test begins in the main menu, so meta() already has the scope from which the tests resolve
// flows and models that they then start by hand.
class DormantScreensTest : public Testing::GameTest {
protected:
    void SetUp() override { StartInMenu(); }
};

TEST_F(DormantScreensTest, APlainStartPlaysOneMatchWhoseTrackNeedNotSuitTheMenu) {
    const auto* mission = Record<MissionRef>("id_mission_versus_1");
    meta().Resolve<OfflineGameplayStarter>()->Start(mission, 1, 2, true);
    Fight(*player, 300);
    player->Until("GameResult");
    player->Tap("GameResult/Continue");
    player->Until(MainMenu);
    // The stored track must be the mission's own, which shows that this way of starting records it
    // just as it is.
    EXPECT_EQ(meta().Resolve<LocalClientPersistentSettings>()->LastPlayedTrack(), mission->trackRef->id);
}

TEST_F(DormantScreensTest, AMatchWithoutAMissionPlaysToItsEndAndCountsForTheRating) {
    const auto rules = meta().Resolve<PlayRules>();
    // Count and rating are read before the match, because the checks at the end compare against
    // them and not against fixed numbers.
    const int matches = rules->playerMatchmaking.GetTotalMatchCount();
    const int64_t rating = rules->playerMatchmaking.GetScore();
    const TrackRef& track = *Record<MissionRef>("id_mission_versus_1")->trackRef;
    const Task<Result> match = meta().Resolve<OfflineGameplayStarter>()->RunAsync(
        {.trackRef = &track, .teamSize = track.teamSize, .teamCount = track.teamCount}, std::nullopt);
    // Waits for either outcome, so that a match which ends early is noticed at once and not after
    // the full ten seconds. The next check then tells a started match from one that finished
    // without a HUD.
    ASSERT_TRUE(player->WaitFor([&] { return match.IsCompleted() || Playtester::Find("HUD"); }, 10));
    ASSERT_FALSE(match.IsCompleted()) << "The match did not start";
    Fight(*player, 300);
    ASSERT_TRUE(player->WaitFor([&] { return match.IsCompleted(); }, 5));

    const GameResultForPlayer& applied = *match.Result().gameResultForPlayer;
    EXPECT_EQ(applied.missionRef, nullptr);
    EXPECT_EQ(rules->playerMatchmaking.GetTotalMatchCount(), matches + 1);
    // The stored rating must have moved by exactly the change that the result reports, which also
    // holds for a loss with a negative change.
    EXPECT_EQ(rules->playerMatchmaking.GetScore(), rating + applied.mmrDelta);
}

TEST_F(DormantScreensTest, TheReviveOfferFollowsTheVideosWithALoaderOfItsOwn) {
    int changes = 0;
    // The subscription has to exist before the ads are resolved, or changes announced in between
    // would be missed. The variable keeps it alive until the end of the test.
    const Disposable count = meta().Resolve<IMetaEvents>()->ObserveChanged().Subscribe([&] { ++changes; });
    meta().Resolve<IGamePlayAds>();
    // A single signal from the ad network must lead to exactly two change events.
    Sdk().adNetwork->availabilityChanged.OnNext(true);
    EXPECT_EQ(changes, 2);
}

TEST_F(DormantScreensTest, ThePermissionForRemindersIsAskedForOnlyAfterTheTutorial) {
    // Resolves the check, calls it, and waits a little over a second before looking for the
    // request in the service log.
    const auto isAskedFor = [this] {
        meta().Resolve<EnsurePushNotificationsAllowed>()();
        player->Wait(1.1);
        return testing::Value(Testing::ServiceLog("notifications"), Contains(HasSubstr("permission")));
    };
    // The refusal has to be tested first, since finishing the step below changes the state of the
    // running game.
    EXPECT_FALSE(isAskedFor());
    TutorialModel& tutorial = meta().Resolve<IMetaModel>()->tutorial();
    tutorial.FinishMetaStep(tutorial.configRef->changeNicknameStepRef);
    EXPECT_TRUE(isAskedFor());
}

TEST_F(DormantScreensTest, AFailedBindingIsLoggedWithEachFailureInside) {
    player->expectsErrors = true;
    // Wraps one failure inside a binding exception. Two errors must come out: one for the
    // exception as a whole, whose text is left open, and one with the text of the failure inside.
    RootScope::LogBindingException(std::make_exception_ptr(ViewBindingException(
        root(), *Playtester::Find(MainMenu), {std::make_exception_ptr(Exception("the caption"))})));
    EXPECT_THAT(player->errors, ElementsAre(testing::_, HasSubstr("the caption")));
}

TEST_F(DormantScreensTest, TheNavigatorClosesTheDialogsAndNamesThePageOfACurrency) {
    const auto navigator = Cast<MetaNavigator>(meta().Resolve<IMetaNavigator>());
    // Attached before the first request, so the recorder holds both pages in order.
    const Recorder<const StoreLayoutRef*> pages(navigator->selectedStoreLayoutRef);
    // Opens a dialog for the navigator to close; without it the wait for its disappearance would
    // prove nothing.
    player->Tap("Perks");
    navigator->ShowStoreForCurrency(Record<CurrencyRef>("sc"));
    // This currency leads to the 'hc' page, so the navigator must map a currency to a page instead
    // of assuming one page for each.
    navigator->ShowStoreForCurrency(Record<CurrencyRef>("scrap"));
    player->UntilGone("PerksDialog", 1);
    EXPECT_THAT(pages.values, ElementsAre(Record<StoreLayoutRef>("id_storelayout_sc"),
                                          Record<StoreLayoutRef>("id_storelayout_hc")));
}

TEST_F(DormantScreensTest, AStoreCategoryListsThePacksOfItsPage) {
    std::vector<std::string> firstRewards;
    for (const StoreLayoutMetaModel& layout : meta().Resolve<IMetaModel>()->store().GetAllActiveLayouts()) {
        const auto category = Make<StoreCategoryItemsViewModel>(
            layout, *meta().Resolve<ILocalization>(), meta().Resolve<StoreHcPackItemViewModelFactory>(),
            meta().Resolve<StoreScPackItemViewModelFactory>(), nullptr, false);
        // An ASSERT, because the next line reads the first item and needs the list to be filled.
        ASSERT_EQ(category->items.Count(), 3);
        // Only the first three characters are kept, so the check covers the leading digits of the
        // amount and ignores whatever follows.
        firstRewards.push_back(category->items[0]->reward.substr(0, 3));
    }
    EXPECT_THAT(firstRewards, ElementsAre("100", "500"));
}

TEST_F(DormantScreensTest, TheUnlockFanfareNamesAPerkOnlyIfTheVehicleHasOne) {
    // The number is how many names the view model should send: one for the vehicle with a perk,
    // and none at all for the other, not an empty name.
    for (const auto& [id, perks] : {std::pair("id_vehicle_hornet", 1u), std::pair("id_vehicle_ranger", 0u)}) {
        const auto fanfare = Make<UnlockScooterFanfareViewModel>(
            meta().Resolve<MetaProperty>(), Record<VehicleRef>(id), *meta().Resolve<IModelUICollection>());
        EXPECT_EQ(Recorder<LocalizedStringId>(fanfare->perkName).values.size(), perks) << id;
    }
}

TEST_F(DormantScreensTest, TheHistoryListsTheNewestFirstWithoutOverdueMatches) {
    const auto rules = meta().Resolve<PlayRules>();
    const DateTime now = rules->timeContext->utcTime();
    // The records are stored oldest first. 'overdue' and 'waiting' both lack a result, but only
    // the one from three days ago should vanish; 'old' is two days old and stays because it has a
    // result.
    rules->gameState.matchRecords = {{"overdue", {}, now.AddDays(-3), {}},
                                     {"old", {}, now.AddDays(-2), PlayerMatchResult()},
                                     {"waiting", {}, now, {}}};
    // The last argument names the match to scroll to. With 'waiting' at 0 and 'old' at 1, the
    // recorder must see the single index 1.
    const auto history = Make<PlayerRaceHistoryViewModel>(
        meta().Resolve<MetaProperty>(),
        [](std::string raceId) { return Make<PlayerRaceHistoryRecordViewModel>(std::move(raceId)); }, "old");
    const Recorder<int> scrolls(history->scrollIndex);
    player->Wait(0.1);

    ASSERT_EQ(history->records.Count(), 2);
    EXPECT_EQ(history->records[0]->raceId, "waiting");
    // Only the bottom entry may be flagged as last, after the reordering and with the overdue
    // match left out.
    EXPECT_TRUE(history->records[1]->isLast.Value() && !history->records[0]->isLast.Value());
    EXPECT_THAT(scrolls.values, ElementsAre(1));
}

TEST_F(DormantScreensTest, TheOptOutSwitchComesAndGoesBehindTheSameFour) {
    const auto settings = meta().Resolve<PersistentSettings>();
    const ReactiveProperty<bool> isOffered(false);
    // Replaced before the settings open, so that the dialog follows a property which the test can
    // flip while it is on screen.
    settings->ccpaDoNotSellVisible = isOffered;
    player->Tap("Settings");
    player->Wait(0.5);
    EXPECT_EQ(Playtester::Find("Switch#10"), nullptr);

    isOffered.SetValue(true);
    player->Wait(0.1);
    Picture("GameSettings_opt_out");
    player->Tap("Switch#10");
    EXPECT_TRUE(settings->ccpaDoNotSell.Value());

    isOffered.SetValue(false);
    player->UntilGone("Switch#10", 1);
    // After the extra switch has gone, an earlier one must still answer to its old number and
    // change its own setting.
    player->Tap("Switch#2");
    EXPECT_FALSE(settings->sound.Value());
}

TEST_F(DormantScreensTest, TheProxyPageBuildsAnAddressButCannotApplyIt) {
    const auto page = Make<CheatsProxyViewModel>("Proxy", meta().Resolve<ShowTextHint>());
    page->ip.SetValue("10.0.0.1");
    page->port.SetValue("8888");
    page->generate.Execute();
    EXPECT_EQ(page->address.Value(), "http://10.0.0.1:8888");
    // Applying must end in a text hint that explains the refusal, although the address above was
    // built correctly.
    page->apply.Execute();
    EXPECT_THAT(TextOf("TextHint#1"), HasSubstr("HTTP client is disabled"));
}

}  // namespace
}  // namespace Tav::Kel
