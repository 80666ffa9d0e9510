/*
 * Plays through the menu screens as a player would, tapping nodes by name and checking the texts
 * they show and the quantities the rules hold. Each test starts in the main menu. Tests that need
 * a later state write it straight into the rules, with Grant or the campaign cheat, and then let
 * the screens react. The waits between steps matter, because many checks depend on a screen or
 * dialog having come or gone. The tests of the back key share a derived fixture, which adds the
 * gamepad's B and a dialog to lay over a page.
 */
#include "content/meta/progression.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "meta_screens/missions_progression/level_up.h"
#include "meta_screens/missions_progression/mission_stuck_dialog.h"
#include "rules/meta_models/meta_model_root.h"
#include "shell/persistent_settings.h"
#include "shell/screens/generic_dialog.h"
#include "shell/screens/root_view_model.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

using testing::HasSubstr;

/// Starts in the main menu.
class MissionScreensTest : public Testing::GameTest {
protected:
    void SetUp() override { StartInMenu(); }

    // Resolved from the present meta scope at every call and not kept, because a relaunch or a
    // long absence replaces that scope.
    PlayRules& rules() const { return *meta().Resolve<PlayRules>(); }
    int64_t Owned(const char* currency) const { return rules().currencyRules.GetQuantity(currency); }
    static bool Shows(const std::string& node) { return Playtester::Find(node) != nullptr; }

    // The amounts are changes, not totals. Callers that want a total pass the difference: with 30
    // energy owned, 4 - 30 = -26 leaves 4.
    void Grant(const Amounts& items) {
        rules().inventory.Apply(items);
        meta().Resolve<MetaModel>()->NotifyChanged();
    }

    /// Leaves the main menu first, whose watchers would announce what that unlocks.
    void ChooseBattleAfterStage(int stage) {
        player->Tap("Battle");
        // The progress names the stage to play next, hence the + 1: after stage 7 it is set to 8,
        // and the campaign then reads 7/40.
        rules().missions.CheatMissionsSetProgress(MissionType::Campaign, stage + 1);
        // The screen that the tap opened was built on the old progress, so it is shown once more.
        meta().Resolve<ShowBattleScreen>()();
        player->Wait(0.5);
    }

    // The wait after the screen is found lets it settle, both for the picture and for the caller's
    // next tap. The picture takes the name of the screen.
    void Open(const std::string& button, const std::string& screen) {
        player->Tap(button);
        player->Until(screen, 2);
        player->Wait(0.6);
        Picture(screen);
    }
};

TEST_F(MissionScreensTest, ANewPlayerIsLedToTheFirstRunAndPaysForIt) {
    Open("Battle", "BattleSelection");
    EXPECT_THAT(TextOf("BattleMode_Campaign#1"), HasSubstr("0/40"));
    EXPECT_THAT(TextOf("BattleMode_Versus"), HasSubstr("stage 5 of region 1"));
    EXPECT_TRUE(Shows("BattleMode_Campaign#1/Pointer"));
    // The mode is still locked and names the stage it waits for, so tapping it must lead nowhere.
    player->Tap("BattleMode_Versus");
    EXPECT_FALSE(Shows("Trials"));

    Open("BattleMode_Campaign#1", "Milestone");
    player->Key(KeyCode::Escape);
    player->Wait(0.5);
    // One key press closes one screen only: the selection underneath has to be there still, and it
    // takes a second press to reach the main menu.
    EXPECT_TRUE(Shows("BattleSelection") && !Shows("Milestone"));
    player->Key(KeyCode::Escape);
    player->Until(MainMenu, 2);

    player->Tap("Battle");
    player->Tap("BattleMode_Campaign#1");
    // Read before the tap, because the price is taken at once and not when the match appears.
    const int64_t energy = Owned("energy");
    player->Tap("Play");
    EXPECT_EQ(Owned("energy"), energy - 5);
    player->Until("HUD");
}

TEST_F(MissionScreensTest, AMilestoneIsClaimedOnceAndARunWithoutEnergyOpensTheShop) {
    ChooseBattleAfterStage(7);
    Picture("BattleSelection_later");
    player->Tap("BattleMode_Campaign#1");
    player->Wait(0.6);
    EXPECT_THAT(TextOf("Milestone#1/Progress"), HasSubstr("7/40"));

    // Scrolls the path and lets it come to rest, so that the taps below meet the stations where
    // they stand.
    player->Drag("Path", {0, -300}, 0.3);
    player->Wait(1);
    const int64_t coins = Owned("sc");
    const int64_t gems = Owned("hc");
    // The first station is tapped twice to show that it pays once, and the third must not pay at
    // all. Together the three taps bring 100 coins and no gems.
    for (const char* station : {"Claim#1", "Claim#1", "Claim#3"}) player->Tap(station);
    EXPECT_EQ(Owned("sc"), coins + 100);
    EXPECT_EQ(Owned("hc"), gems);
    player->Wait(0.2);
    Picture("Milestone_claimed");

    // Leaves 4 energy, one less than the 5 that a run costs in the test above. Play must then
    // offer energy for sale and take nothing.
    Grant({{"energy", 4 - Owned("energy")}});
    player->Tap("Play");
    player->Until("BuyEnergyDialog", 2);
    EXPECT_EQ(Owned("energy"), 4);
}

TEST_F(MissionScreensTest, OnlyTheNextTrialOpensAndItCannotStartRightAfterAVideo) {
    // Stage 5 is the one that the locked mode asks for in the first test, so here the mode opens.
    ChooseBattleAfterStage(5);
    Open("BattleMode_Versus", "Trials");
    player->Tap("TrialsItem#2");
    EXPECT_FALSE(Shows("MissionDescription"));
    Open("TrialsItem#1", "MissionDescription");
    EXPECT_THAT(TextOf("MissionDescription"),
                testing::AllOf(HasSubstr("DIFFICULTY 1"), HasSubstr("Most kills: 0")));

    // The first tap on Play comes straight after the aborted video and must be ignored, leaving
    // the energy as it was. The same tap after a pause of 0.6 starts the trial and takes 3.
    const int64_t energy = Owned("energy");
    player->Tap("Watch");
    player->Tap("AbortVideo");
    player->Tap("Play");
    EXPECT_EQ(Owned("energy"), energy);
    player->Wait(0.6);
    player->Tap("Play");
    EXPECT_EQ(Owned("energy"), energy - 3);
    player->Until("HUD");
    EXPECT_FALSE(Shows("MissionDescription"));
}

TEST_F(MissionScreensTest, ThePathOpensOnTheNextStageAndOffersOnlyThoseReached) {
    // With 19 stages done, stage 20 is the next one and 21 is still out of reach, so only the tap
    // on 20 may open a description.
    ChooseBattleAfterStage(19);
    meta().Resolve<ShowMissions>()();
    player->Wait(1);
    // Announcements of unlocks may lie over the path, and closing one can bring up another. Each
    // gets its own key press and a wait, until none follows.
    while (Shows("ContentUnlocked")) {
        player->Key(KeyCode::Escape);
        player->Wait(1);
    }
    Picture("Missions");
    player->Tap("Mission#21/Open");
    EXPECT_FALSE(Shows("MissionDescription"));
    player->Tap("Mission#20/Open");
    player->Wait(0.5);
    Picture("MissionDescription_campaign");
    EXPECT_THAT(TextOf("MissionDescription"), HasSubstr("STAGE 20"));
    player->Tap("Close");
    player->Tap("Back");
    player->Until("BattleSelection", 2);
}

TEST_F(MissionScreensTest, SeveralNewLevelsGiveOneFanfareThatTheFirstTapOnlySkips) {
    Grant({{"exp", 200 - Owned("exp")}});
    player->Until("LevelUpFanfare", 1);
    player->Wait(0.6);
    EXPECT_EQ(TextOf("LevelUpFanfare/Level"), "2");
    // The fanfare is still at level 2 when this tap comes. The first tap jumps to the final state,
    // and only the second closes the fanfare.
    player->Tap("Skip");
    EXPECT_EQ(TextOf("LevelUpFanfare/Level"), "3");
    // Level 3 starts at 150 experience, so a total of 200 leaves 50 towards the 120 that the next
    // level takes.
    EXPECT_EQ(TextOf("LevelUpFanfare/Experience"), "50/120");
    player->Tap("Skip");
    player->Wait(2);
    EXPECT_FALSE(Shows("LevelUpFanfare"));

    Grant({{"exp", 100}});
    // Long enough for the fanfare to play to its end by itself, which is why a single tap closes
    // it below. The total is now 300, and the next level starts at 150 + 120 = 270, so 30 are left
    // towards 150.
    player->Wait(3);
    EXPECT_EQ(TextOf("LevelUpFanfare/Experience"), "30/150");
    Picture("LevelUpFanfare");
    player->Tap("Skip");
    player->UntilGone("LevelUpFanfare", 1);
}

TEST_F(MissionScreensTest, TheLastLevelEndsOnAFullBar) {
    // Tops the experience up to exactly what the record of the last level asks for, whatever the
    // player had before.
    Grant({{"exp", Record<PlayerLvlRef>("id_playerlvl_30")->experience - Owned("exp")}});
    player->Until("LevelUpFanfare", 1);
    player->Wait(0.6);
    player->Tap("Skip");
    EXPECT_EQ(TextOf("LevelUpFanfare/Level"), "30");
    // There is no further level to fill the bar for, so it has to stand full and not empty. The
    // value is read from the view because no text shows it.
    EXPECT_EQ(Scenes::FindFirst<LevelUpFanfareView>()->progressBar->value(), 1);
}

TEST_F(MissionScreensTest, TheUnlocksMarkTheLatest) {
    ChooseBattleAfterStage(15);
    player->Tap("Back");
    // Back in the menu a generic dialog comes first, and the announcements of unlocks are waited
    // for only after it has been closed.
    player->Tap("GenericDialog/Close");
    player->Until("ContentUnlocked");
    while (Shows("ContentUnlocked")) player->Tap("ContentUnlocked/Continue");
    Open("ShowUnlocks", "UnlocksPage");
    // The tap is itself the check: the mark on the latest unlock has to be there to be tapped.
    EXPECT_NO_THROW(player->Tap("UnlocksPage/Latest"));
    player->Tap("UnlocksPage/Close");
    EXPECT_FALSE(Shows("UnlocksPage"));
}

/// The back key, and a gamepad's B, close what is open before they ask to quit, one thing at a time.
class BackKeyTest : public MissionScreensTest {
protected:
    // Looks for the question and not just for the node, because ShowDialogOver puts up a node of
    // the same name.
    static bool AsksToQuit() { return TextOf("GenericDialog").find("Quit the game?") != std::string::npos; }
    int Dialogs() const { return meta().Resolve<IRootViewModel>()->foregroundDialogs().Count(); }

    // Press and release are injected on either side of a step, so that the game sees the button
    // down in one frame before it comes up again.
    void PressB() {
        Input::Inject(GamepadInput{.control = GamepadControl::B, .value = 1});
        player->Step();
        Input::Inject(GamepadInput{.control = GamepadControl::B, .value = 0});
        player->Wait(0.5);
    }

    void Escape() {
        player->Key(KeyCode::Escape);
        player->Wait(0.5);
    }

    /// One that the back key closes.
    void ShowDialogOver() {
        const auto configure = [](GenericDialogViewModel& dialog) {
            dialog.SetBody(std::string("Over the page"));
            dialog.EnableDefaultCloseButton({}, true);
        };
        // Nobody here needs the dialog's answer, so the task is let go and the test carries on
        // with the dialog open.
        meta().Resolve<ShowGenericDialogViewModel>()(configure, {}).Forget();
        player->Until("GenericDialog", 1);
    }
};

TEST_F(BackKeyTest, ClosesTheUnlocksFirst) {
    Open("ShowUnlocks", "UnlocksPage");
    Escape();
    Picture("UnlocksPage_escaped");
    EXPECT_FALSE(Shows("UnlocksPage"));
    EXPECT_FALSE(AsksToQuit());
    EXPECT_EQ(Dialogs(), 0);

    Open("ShowUnlocks", "UnlocksPage");
    // The list rests at its foot, on the last of its entries.
    const std::string entry =
        "UnlocksPage/ListElement#" + std::to_string(Playtester::Find("Unlocks")->children().size());
    const std::string unselected = TextOf(entry);
    player->Tap(entry);
    const std::string selected = TextOf(entry);
    // If selecting an entry did not change its text, the later check that the selection outlived
    // the dialog would prove nothing.
    ASSERT_NE(selected, unselected);
    ShowDialogOver();
    Escape();
    EXPECT_FALSE(Shows("GenericDialog"));
    EXPECT_EQ(TextOf(entry), selected);
    PressB();
    EXPECT_FALSE(Shows("UnlocksPage"));
    EXPECT_FALSE(AsksToQuit());

    Open("ShowUnlocks", "UnlocksPage");
    // Two presses with no wait between them: the first closes the page, and the second must
    // already count for the menu and bring up the question, even while the page is going away.
    player->Key(KeyCode::Escape);
    Escape();
    EXPECT_FALSE(Shows("UnlocksPage"));
    EXPECT_TRUE(AsksToQuit());
    // Pressing B while the question is open must not stack a second one on top of it.
    PressB();
    EXPECT_EQ(Dialogs(), 1);
    player->Tap("GenericDialogButtonText");
    player->Step();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_FALSE(Application::isQuitting());
}

TEST_F(BackKeyTest, HidesATooltipBeforeItAsks) {
    player->Tap("VehiclesTab");
    player->Wait(1);
    player->Tap("Info");
    player->Until("VehicleTooltip", 1);
    ShowDialogOver();
    // Three presses take three layers in turn: the dialog on top, then the tooltip beneath it, and
    // only with both gone does the menu ask to quit.
    Escape();
    EXPECT_FALSE(Shows("GenericDialog"));
    EXPECT_TRUE(Shows("VehicleTooltip"));
    Escape();
    EXPECT_FALSE(Shows("VehicleTooltip"));
    EXPECT_EQ(Dialogs(), 0);
    Escape();
    EXPECT_TRUE(AsksToQuit());

    player->Tap("GenericDialogButtonText");
    player->Tap("Info#2");
    player->Until("VehicleTooltip", 1);
    PressB();
    EXPECT_FALSE(Shows("VehicleTooltip"));
    EXPECT_EQ(Dialogs(), 0);
}

// The announcement of an unlock lies on the lower layer of dialogs, and is closed by the key all the same.
TEST_F(BackKeyTest, ClosesAnUnlockAnnouncedOverTheMenuFirst) {
    // Set while the menu is open, unlike in ChooseBattleAfterStage, because here the menu's
    // watchers are meant to announce the unlock.
    rules().missions.CheatMissionsSetProgress(MissionType::Campaign, 4);
    meta().Resolve<MetaModel>()->NotifyChanged();
    player->Until("ContentUnlocked", 2);
    Escape();
    EXPECT_FALSE(Shows("ContentUnlocked"));
    EXPECT_FALSE(AsksToQuit());
    Escape();
    EXPECT_TRUE(AsksToQuit());
}

// A menu built anew under a dialog that stays open watches the key only after that dialog does.
TEST_F(BackKeyTest, ClosesADialogOpenedBeforeTheMenuFirst) {
    ShowDialogOver();
    meta().Resolve<ShowMainMenu>()();
    player->Wait(1);
    // The dialog has to outlive the rebuilding of the menu, or the order of the two would not be
    // tested at all.
    ASSERT_TRUE(Shows("GenericDialog"));
    Escape();
    EXPECT_FALSE(Shows("GenericDialog"));
    EXPECT_FALSE(AsksToQuit());
    Escape();
    EXPECT_TRUE(AsksToQuit());
}

TEST_F(MissionScreensTest, IdleRewardsAreCollectedSinglyAfterABrokenVideoAndDoublyInPremium) {
    const auto comeBackLater = [this] {
        // 2.5 hours are 9000 seconds, shown as 02:30 and some seconds. The seconds run on, so the
        // test compares only the hours and minutes.
        player->Background(2.5 * 3600);
        player->Until("AfkRewardsDialog", 5);
        player->Wait(0.6);
    };
    comeBackLater();
    Picture("AfkRewardsDialog");
    EXPECT_THAT(TextOf("TimeAway"), testing::StartsWith("02:30:"));
    int64_t coins = Owned("sc");
    player->Tap("Watch");
    // An aborted video still collects the reward, but only once: 120 coins and not 240.
    player->Tap("AbortVideo");
    player->UntilGone("AfkRewardsDialog", 1);
    EXPECT_EQ(Owned("sc"), coins + 120);

    rules().gameState.mode->StartPremium(rules().timeContext->utcTime(), 1);
    // An absence this long reloads the meta scope, so premium has to be in the saved game to count
    // on return.
    rules().serialization.SaveGameState(rules().gameState);
    comeBackLater();
    coins = Owned("sc");
    player->Tap("Collect");
    EXPECT_EQ(Owned("sc"), coins + 240);
}

TEST_F(MissionScreensTest, SettingsFlipSwitchesOpenLinksAndHideThePageForSupport) {
    Open("Settings", "GameSettings");
    // This switch turns the music off. It is checked only at the very end, after a relaunch, so
    // that the check covers the saving too.
    player->Tap("Switches/Switch#4");
    player->Tap("Privacy");
    EXPECT_THAT(openedUrls, testing::ElementsAre(HasSubstr("privacy")));
    Open("Licenses", "LicensePopup");
    player->Tap("Close");

    Open("About", "AboutPopup");
    // These eight taps must leave the page hidden. The ninth, on the lower left again, opens it.
    for (const char* corner : {"LowerLeft", "UpperRight", "UpperRight", "LowerLeft", "LowerRight",
                               "UpperLeft", "UpperLeft", "LowerRight"}) {
        player->Tap(corner);
    }
    EXPECT_FALSE(Shows("SecretPage"));
    Open("LowerLeft", "SecretPage");
    EXPECT_THAT(TextOf("SecretPage"), HasSubstr("CLIENT SECRET KEY:</b> ************\n"));
    EXPECT_THAT(TextOf("SecretPage"), HasSubstr("\n<b>LOCAL SOCIAL NETWORK</b>\n  <b>APP ID:</b> "));

    player->Relaunch();
    player->Until(MainMenu);
    EXPECT_FALSE(meta().Resolve<PersistentSettings>()->music.Value());
}

TEST_F(MissionScreensTest, TheLongSettingsMenuCopiesThePlayerId) {
    meta().Resolve<ShowSettingsMenuDialog>()("ignored", {});
    player->Wait(0.5);
    Picture("SettingsMenu");
    player->Tap("PlayerId");
    EXPECT_EQ(Application::clipboardText(), PlayRules::playerId());
    Open("Credits", "CreditsPopup");
}

TEST_F(MissionScreensTest, ThreeDefeatsInARowOfferAWayOut) {
    int closings = 0;
    const auto finish = [&](const std::string& mission, bool success) {
        meta().Resolve<IMissionStuckDialogController>()->MissionFinished(
            Record<MissionRef>("id_mission_" + mission), success, [&closings] { ++closings; });
        player->Wait(0.4);
    };
    // Two defeats, a win that sets the count back to none, then two defeats again: never three in
    // a row, so no dialog yet. The tutorial won next does not break the run, and the lost trial
    // makes it three, which shows that defeats count across modes.
    for (const bool success : {false, false, true, false, false}) finish("campaign_1", success);
    finish("tutorial", true);
    EXPECT_FALSE(Shows("GenericDialog"));
    finish("versus_1", false);
    Picture("Stuck");
    player->Tap("GenericDialogButtonText");
    player->Wait(0.1);
    // The callback has run once in seven finished missions: finishes that bring up no dialog do
    // not call it.
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(Shows("BattleSelection") && !Shows("GenericDialog"));
}

}  // namespace
}  // namespace Tav::Kel
