/*
 * Checks the screens that follow a match by showing them a result made by hand, tapping their
 * buttons and reading the answer they give, such as a retry or the way back to the menu. The
 * fixture holds one result for the player, which a test adjusts before it calls Show. The task
 * that Show returns stays open until a button or a cancelled token settles it, so it is read only
 * after that. The last two tests need no result screen: they win campaign missions and check that
 * new modes and supplies are announced once.
 */
#include "content/meta/progression.h"
#include "meta_screens/results/result_screens.h"
#include "meta_screens/results/unlock_dialogs.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "meta_screens/starters/match_outcome.h"
#include "rules/client/local_client_prefs.h"
#include "runtime/base/format.h"
#include "runtime/base/text.h"
#include "shell/screens/root_view_model.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

using enum GamePlayResultRequest;
using testing::HasSubstr;

class ResultsTest : public Testing::GameTest {
protected:
    void SetUp() override {
        StartInMenu();
        // Nothing of the menu is to announce anything meanwhile.
        meta().Resolve<IRootViewModel>()->CloseAllDialogs();
        meta().Resolve<ShowLoadingMission>()();
        own->statistics = Make<GameStatisticsForPlayer>();
        // The currency with an amount of zero is there to be left out: the list of rewards reads
        // "10 5".
        own->rewardsRecieved = Amounts{{"sc", 10}, {"hc", 0}, {"scrap", 5}};
    }

    // Place 1 is a win and place 2 a defeat. The place is written into the shared result before
    // the screen is built from it, and that result is also the only record of the match. The task
    // is returned unfinished, for the caller to read once it has tapped a button.
    Task<GamePlayResultRequest> Show(const std::string& mission, int place, const RegionRef* region = nullptr,
                                     CancellationToken token = {}) {
        own->place = place;
        const Result result{.gameResultForPlayer = own, .gameResult = {.resultRecords = {own}}};
        auto answer =
            meta().Resolve<ShowGameResultPve>()(region, Record<MissionRef>(mission), result, false, token);
        player->Wait(1.5);
        return answer;
    }

    // Ends the video offer without playing one, by calling the command that the button's view
    // model would get. It takes the view model from the background, so the full result screen has
    // to be open there.
    void EndVideo(bool watched) {
        const auto stack = Cast<RootViewModel>(meta().Resolve<IRootViewModel>());
        const auto screen = Cast<GameResultPveViewModel>(stack->background().Value());
        screen->cvaButton.FirstAsync().Result()->endWatch.Execute(watched);
        player->Wait(0.1);
    }

    static bool IsShown(const std::string& node) { return Playtester::Find(node) != nullptr; }
    static std::string Rewards() { return std::string(Trim(TextOf("RewardList"))); }
    int64_t Energy() const { return meta().Resolve<PlayRules>()->currencyRules.GetQuantity("energy"); }
    // Starts at mission 1 on every call, so a second call wins the earlier ones again. An index of
    // 0 wins nothing.
    void CompleteCampaignUpTo(int index) {
        for (int n = 1; n <= index; ++n) {
            Win(Format("id_mission_campaign_{0}", n));
        }
    }

    const Ptr<GameResultForPlayer> own = Make<GameResultForPlayer>();
};

TEST_F(ResultsTest, AWonStageShowsTheShortDialogWhoseRetryIsFree) {
    const int64_t energy = Energy();
    auto answer = Show("id_mission_campaign_1", 1);
    EXPECT_EQ(TextOf("GameResult/Ribbon"), "VICTORY!");
    EXPECT_EQ(Rewards(), "10 5");
    player->Tap("GameResult/Retry");
    EXPECT_EQ(answer.Result(), RetryMission);
    EXPECT_EQ(Energy(), energy);

    answer = Show("id_mission_campaign_1", 1);
    player->Tap("GameResult/Continue");
    EXPECT_EQ(answer.Result(), ExitToMenu);
    player->UntilGone("GameResult");
}

TEST_F(ResultsTest, ALostStageShowsTheBestStarsAndChargesForARetry) {
    own->stars = 2;
    const int64_t energy = Energy();
    const auto answer = Show("id_mission_campaign_1", 2);
    EXPECT_EQ(TextOf("GameResultPve/Ribbon"), "DEFEAT");
    EXPECT_THAT(TextOf("GameResultPve/Stage"), HasSubstr("1"));
    EXPECT_TRUE(IsShown("Star2/Shine"));
    EXPECT_FALSE(IsShown("Star3/Shine"));
    EXPECT_FALSE(IsShown("GameResultPve/Next"));
    EndVideo(true);
    EXPECT_EQ(Rewards(), "10 5") << "The video after a defeat is for damage.";
    // Clears whatever the end of the video may have put over the screen, so that the tap reaches
    // the button.
    meta().Resolve<IRootViewModel>()->CloseAllDialogs();

    player->Tap("GameResultPve/Retry");
    EXPECT_EQ(answer.Result(), RetryMission);
    EXPECT_EQ(Energy(), energy - Record<MissionRef>("id_mission_campaign_1")->startPrice.at("energy"));
}

TEST_F(ResultsTest, ARetryWithoutEnergyOpensTheShopAndStays) {
    meta().Resolve<PlayRules>()->inventory.Take("energy", Energy());
    // Stands for the result screen being left from outside. Cancelling settles the waiting task as
    // a return to the menu, although the screen itself is still shown.
    const CancellationTokenSource leaving;
    const auto answer = Show("id_mission_campaign_1", 2, nullptr, leaving.token());
    player->Tap("GameResultPve/Retry");
    player->Until("BuyEnergyDialog");
    // The tap that could not be paid for must not count as an answer, so the player can still
    // choose something else.
    EXPECT_FALSE(answer.IsCompleted());

    leaving.Cancel();
    EXPECT_EQ(answer.Result(), ExitToMenu);
    EXPECT_TRUE(IsShown("GameResultPve"));
}

TEST_F(ResultsTest, AWonTrialDoublesItsRewardsForAWatchedVideoAndLeadsOn) {
    own->statistics->totalKillCount = 7;
    const auto answer = Show("id_mission_versus_1", 1);
    EXPECT_THAT(TextOf("GameResultPve/Record"), HasSubstr("7"));
    EXPECT_FALSE(IsShown("GameResultPve/Stars"));
    EXPECT_EQ(TextOf("RewardsCaption"), "REWARDS");
    // The aborted video comes first, to show that it neither doubles anything nor uses up the
    // offer. Watching one afterwards turns 10 and 5 into 20 and 10.
    EndVideo(false);
    EXPECT_EQ(Rewards(), "10 5");
    EndVideo(true);
    EXPECT_EQ(Rewards(), "20 10");
    player->Tap("GameResultPve/Next");
    EXPECT_EQ(answer.Result(), NextMission);
}

TEST_F(ResultsTest, OnlyAWonArcTrialShowsItsTimeAsTheFastestWin) {
    own->statistics->timeSpentMS = 83'000;
    // The defeat comes first, before a win in this test could leave a time to show.
    for (const int place : {2, 1}) {
        const auto answer = Show("id_mission_arc_1", place);
        Picture(place == 1 ? "GameResultPve_arc_win" : "GameResultPve_arc_defeat");
        const std::string record = TextOf("GameResultPve/Record");
        EXPECT_THAT(record, HasSubstr("Fastest win"));
        // Both sides are truth values: the dash that stands for no time must be there after the
        // defeat and missing after the win.
        EXPECT_EQ(record.find("–") != std::string::npos, place != 1) << record;
        player->Tap("GameResultPve/Back");
        EXPECT_EQ(answer.Result(), ExitToMenu);
    }
}

TEST_F(ResultsTest, AnAbandonedMatchListsNoRewards) {
    // The result still holds the amounts from SetUp, so it is the outcome alone that keeps them
    // off the list.
    own->outcome = RaceOutcome::Abandoned;
    const auto answer = Show("id_mission_campaign_1", 2);
    EXPECT_FALSE(IsShown("MissionRewardItem"));
    EXPECT_EQ(TextOf("RewardsCaption"), "REWARD");
    player->Tap("GameResultPve/Back");
    EXPECT_EQ(answer.Result(), ExitToMenu);
}

TEST_F(ResultsTest, ARegionRunCountsClearedStagesAndChargesTheRegionsPrice) {
    const auto* region = Record<RegionRef>("id_region_2");
    const int64_t energy = Energy();
    // Index 3 is the fourth mission of the region. Losing there means that the three before it
    // were cleared.
    const auto answer = Show(region->missions.at(3)->id.id(), 2, region);
    EXPECT_EQ(TextOf("GameResultPve/Ribbon"), "Rustlands");
    EXPECT_EQ(TextOf("Cleared"), "3");
    EXPECT_TRUE(IsShown("NewBest"));
    player->Tap("GameResultPve/Retry");
    EXPECT_EQ(answer.Result(), RetryMission);
    // A run is charged by the price of its region, not by that of the mission it ended on.
    EXPECT_EQ(Energy(), energy - region->startPrice.at("energy"));
}

TEST_F(ResultsTest, ANewModeIsAnnouncedOnce) {
    int firstGate = INT_MAX;
    for (const BattleModeRef* mode : meta().Resolve<IReference>()->GetAll<BattleModeRef>()) {
        // Modes without a gate are open from the start and are passed over. What remains is the
        // lowest mission that opens a mode.
        firstGate = mode->unlocked ? std::min(firstGate, mode->unlocked->index) : firstGate;
    }
    int cancelCount = 0;
    // Asks for the announcement as the game would, and tells whether a dialog came up. The
    // callback is only counted: it must not run when there is nothing to announce, nor before the
    // dialog is answered.
    const auto announce = [&] {
        meta().Resolve<UnlockNewTrialModeControllerFactory>()()->Show([&] { ++cancelCount; });
        player->Wait(0.4);
        return IsShown("GenericDialog");
    };
    // One mission short of the gate must announce nothing, so that the dialog below is known to
    // come from the gate itself.
    CompleteCampaignUpTo(firstGate - 1);
    EXPECT_FALSE(announce());
    CompleteCampaignUpTo(firstGate);
    ASSERT_TRUE(announce());
    EXPECT_EQ(cancelCount, 0);

    player->Tap("GenericDialogButtonText");
    player->Until("BattleSelection");
    EXPECT_EQ(cancelCount, 1);
    EXPECT_FALSE(announce());
}

TEST_F(ResultsTest, UnlockedSuppliesAreAnnouncedOneAfterAnotherAndOnce) {
    std::vector<Ptr<ProgressionItem>> locked = ProgressionModel(meta().Resolve<IMetaModel>()).items;
    // Items without a mission to wait for can never be announced, so they are dropped before
    // sorting.
    std::erase_if(locked, [](const auto& item) { return item->unlockMission <= 0; });
    std::ranges::sort(locked, {}, &ProgressionItem::unlockMission);
    Disposable watch = meta().Resolve<HandleSupplyUnlock>()();
    player->Wait(0.2);
    EXPECT_FALSE(IsShown("ContentUnlocked"));

    // Winning up to the second item in the order unlocks at least two at once, which is what makes
    // the announcements queue.
    CompleteCampaignUpTo(locked.at(1)->unlockMission);
    player->Wait(0.4);
    const std::string first = TextOf("ContentUnlocked/Name");
    EXPECT_NE(first, "");
    EXPECT_EQ(TextOf("ContentUnlocked/Category"), "Supply Drop")
        << "The category is an entry of the strings.";
    player->Tap("ContentUnlocked/Continue");
    player->Wait(0.4);
    EXPECT_THAT(TextOf("ContentUnlocked/Name"), testing::AllOf(testing::Ne(first), testing::Ne("")));

    // Disposing the watcher also closes its open announcement, although nobody tapped it away. The
    // new watcher must not bring it up again.
    watch->Dispose();
    player->UntilGone("ContentUnlocked");
    watch = meta().Resolve<HandleSupplyUnlock>()();
    player->Wait(0.2);
    EXPECT_FALSE(IsShown("ContentUnlocked")) << "The one that was open counts as announced.";
    watch->Dispose();
}

}  // namespace
}  // namespace Tav::Kel
