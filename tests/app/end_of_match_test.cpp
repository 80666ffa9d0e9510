/*
 * Plays a campaign stage up to the player's death and checks what the revive offer does to gems,
 * saved state, time and the result screen. Tests start a stage from the menu, set the player's
 * health to zero and answer the offer through the player's taps; ExpectBackInPlay then confirms a
 * revival, or the defeat screen confirms a refusal. The last test reuses the same fixture for the
 * stored input mode.
 */
#include "engine/system/preferences.h"
#include "engine/system/time.h"
#include "meta_screens/starters/mission_gameplay_starter.h"
#include "playtest/fighter.h"
#include "simulation/world/world.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;

constexpr const char* Offer = "GamePlayReviveDialog";
constexpr const char* Defeat = "GameResultPve";

class StageTest : public Testing::GameTest {
protected:
    void SetUp() override { StartInMenu(); }

    void StartStage() {
        // The fixture's SetUp has to have reached the menu, because the starter is resolved from
        // the menu's scope.
        meta().Resolve<MissionGameplayStarter>()->Start(Record<MissionRef>("id_mission_campaign_1"));
        player->Until("HUD");
        player->Wait(2);
    }

    // Writes the health directly, so death does not depend on opponents, and gives the game a
    // moment to notice it.
    void Die() {
        Self().state().health = 0;
        player->Wait(0.1);
    }

    void ExpectBackInPlay() {
        player->UntilGone(Offer, 1);
        // The wait also ends if the match has gone, and the order of the two conditions keeps Self
        // from being looked up in that case. The next line then tells the two outcomes apart.
        ASSERT_TRUE(player->WaitFor([] { return !Match::IsReady() || Self().isRunning(); }, 10));
        ASSERT_TRUE(Match::IsReady());
        player->Wait(0.1);
        EXPECT_GT(Self().state().health, 0);
    }

    // Looks the player up anew on each call, so it refers to the match now running and must not be
    // called outside one.
    static Player& Self() { return Match::DIScope()->Resolve<WorldProperty>().Value()->self(); }
    PlayRules& rules() const { return *meta().Resolve<PlayRules>(); }
    int64_t Gems() const { return rules().currencyRules.GetQuantity("hc"); }
};

using EndOfMatchTest = StageTest;

TEST_F(EndOfMatchTest, GemsReviveOnceAndTheNextDeathEndsTheMatch) {
    const int64_t gems = Gems();
    StartStage();
    Die();
    player->Until(Offer, 5);
    // The simulation gets time to come to rest first. Two readings a second apart must then be
    // equal, which shows that the match stands still during the offer.
    player->Wait(1.5);
    const int32_t stoppedAt = Match::World().Value()->timestampSimMS();
    player->Wait(1);
    EXPECT_EQ(Match::World().Value()->timestampSimMS(), stoppedAt);

    player->Tap("GamePlayReviveDialog/Buy");
    ExpectBackInPlay();
    EXPECT_EQ(Gems(), gems - 25);

    Die();
    player->Until(Defeat, 5);  // Sooner than another offer would run out.
}

TEST_F(EndOfMatchTest, AVideoRevivesForFreeAndTheStageCanStillBeWon) {
    const int64_t gems = Gems();
    StartStage();
    Die();
    player->Tap("GamePlayReviveDialog/WatchVideo");
    player->Until("VideoDialog");
    player->UntilGone("VideoDialog");
    ExpectBackInPlay();
    EXPECT_EQ(Gems(), gems);

    // The match goes on after the revival and must still end in first place, with the revival
    // noted in its statistics.
    const GameResultForPlayer result = Fight(*player, 200);
    EXPECT_EQ(result.place, 1);
    EXPECT_TRUE(result.statistics->reviveUsed);
}

TEST_F(EndOfMatchTest, PremiumTimeRevivesWithoutGems) {
    // All gems are taken away, so the revival cannot have been paid for with them.
    rules().inventory.Take("hc", Gems());
    rules().gameState.mode->StartPremium(rules().timeContext->utcTime(), 1);
    StartStage();
    Die();
    player->Until(Offer, 5);
    EXPECT_THAT(TextOf("GamePlayReviveDialog/Buy"), testing::HasSubstr("Revive 5/5"));
    player->Tap("GamePlayReviveDialog/Buy");
    ExpectBackInPlay();

    // Read back from storage and not from memory: of the five revivals, four must remain in the
    // saved state.
    const GameState saved = rules().serialization.LoadGameState();
    EXPECT_EQ(saved.mode->RevivesAvailable(rules().timeContext->utcTime()), 4);
}

TEST_F(EndOfMatchTest, EveryWayOfDecliningLeadsToTheDefeatAndCostsNothing) {
    // Each entry answers the same offer in a different way, and the loop holds all of them to one
    // outcome.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"button", [this] { player->Tap("GamePlayReviveDialog/Skip"); }},
        {"back key", [this] { player->Key(KeyCode::Escape); }},
        {"waiting", [this] { player->Wait(9); }},
        {"video cut short",
         [this] {
             player->Tap("GamePlayReviveDialog/WatchVideo");
             player->Tap("AbortVideo");
         }},
        {"minimising",
         [this] {
             player->Background(5);
             player->Wait(0.5);
         }},
    };
    const int64_t gems = Gems();
    for (const auto& [name, decline] : ways) {
        SCOPED_TRACE(name);
        StartStage();
        Die();
        player->Until(Offer, 5);
        player->Wait(1.5);
        decline();
        player->Until(Defeat, 3);
        player->Wait(1);
        // Neither dialog may linger, and time must run at normal speed again, or the next screen
        // would inherit the halt.
        EXPECT_EQ(Playtester::Find(Offer), nullptr);
        EXPECT_EQ(Playtester::Find("GamePlayPause"), nullptr);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Gems(), gems);
        // Starts the game afresh, so that each way of declining begins from the menu with no match
        // left over.
        Restart();
        player->Until(MainMenu);
    }
}

TEST_F(EndOfMatchTest, GivingUpOffersNoReviveAndNeitherGivesNorListsRewards) {
    const int64_t coins = rules().currencyRules.GetQuantity("sc");
    StartStage();
    player->Tap("HUD/Pause");
    player->Wait(1);
    player->Tap("GamePlayPause/Exit");
    player->Until(Defeat, 3);
    player->Wait(1);
    EXPECT_EQ(Playtester::Find("MissionRewardItem"), nullptr);
    EXPECT_EQ(rules().currencyRules.GetQuantity("sc"), coins);
}

TEST_F(EndOfMatchTest, ARestartDuringTheVideoFreesTheMatch) {
    StartStage();
    // Taken while the match runs and held weakly, so the test itself does not keep the scope
    // alive. It can expire only when the game has let go of it.
    const WeakPtr<IScope> match = Match::DIScope();
    Die();
    player->Tap("GamePlayReviveDialog/WatchVideo");
    player->Until("VideoDialog");
    Restart();
    player->UntilGone("VideoDialog");
    player->Until(MainMenu);
    player->Wait(2);
    EXPECT_TRUE(match.expired());
    EXPECT_EQ(Playtester::Find(Offer), nullptr);
}

using StoredControlsTest = StageTest;

TEST_F(StoredControlsTest, TheArrowsModeGetsTheJoystickAndStaysStored) {
    // Stored before the relaunch, so that the new run finds the mode already there.
    Preferences::SetString("hudInputMode", "Arrows");
    player->Relaunch();
    player->Until(MainMenu);
    StartStage();

    const float before = Self().state().position.z;
    player->Drag("MovePad", {0, 200}, 1);
    // The pad must move the player forward even in this mode, and the stored value must not be
    // overwritten on the way.
    EXPECT_GT(Self().state().position.z, before + 1);
    EXPECT_EQ(Preferences::GetString("hudInputMode"), "Arrows");
}

}  // namespace
}  // namespace Tav::Kel
