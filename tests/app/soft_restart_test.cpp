/*
 * Checks that the game can throw away its meta scope and build a new one without keeping anything
 * of the old. The restart is asked for from the menu, in mid match, during a load, after a long
 * absence and from the dialog for fatal errors. Most of these go through ExpectReloadTo, which
 * holds only weak pointers to the old scope and its rules and expects both to have expired
 * afterwards. The last test is about the reminders scheduled while the game is paused.
 */
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/system/application.h"
#include "engine/system/time.h"
#include "sdk/publisher_sdk.h"
#include "shell/screens/root_view_model.h"
#include "support/app/game_test.h"
#include "support/sdk/stand_in_helpers.h"

namespace Tav::Kel {
namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;
using testing::HasSubstr;

class SoftRestartTest : public Testing::GameTest {
protected:
    /// Waits for the next meta scope to show `node`, and checks that the present one has been freed.
    void ExpectReloadTo(const std::string& node, const std::function<void()>& cause) {
        // Weak, because a strong pointer held here would itself keep the old scope alive and fail
        // the checks below.
        const WeakPtr<Object> oldScope = meta().weak_from_this();
        const WeakPtr<PlayRules> oldRules = meta().Resolve<PlayRules>();
        cause();
        // The loading screen has to be seen first. Otherwise the wait for it to go would end at
        // once, with the old screen still there.
        player->Until("Loading", 1);
        player->UntilGone("Loading");
        player->Until(node);
        player->Wait(1);
        EXPECT_TRUE(oldScope.expired());
        EXPECT_TRUE(oldRules.expired());
    }

    static size_t NodeCount() {
        size_t count = 0;
        // Counts transforms and includes those of inactive nodes, so that hidden leftovers are
        // found as well.
        for (const SceneNode* top : Scenes::allRootNodes()) {
            count += top->GetComponentsInChildren<Transform>(true).size();
        }
        return count;
    }
};

TEST_F(SoftRestartTest, FromTheMenuLeavesNothingBehind) {
    StartInMenu();
    ExpectReloadTo(MainMenu, [this] { Restart(); });
    // Counted after a first restart, so that one reloaded menu is compared with another and not
    // with the first launch.
    const size_t nodes = NodeCount();
    const size_t scenes = Scenes::loaded().size();

    // A restart out of a stopped game must still get through its loading and set time running
    // again.
    Time::SetTimeScale(0);
    ExpectReloadTo(MainMenu, [this] { Restart(); });
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(NodeCount(), nodes);
    EXPECT_EQ(Scenes::loaded().size(), scenes);
}

TEST_F(SoftRestartTest, TakesTheQuitPromptAway) {
    StartInMenu();
    player->Key(KeyCode::Escape);
    player->Until("GenericDialog");
    ExpectReloadTo(MainMenu, [this] { Restart(); });
    EXPECT_EQ(Playtester::Find("GenericDialog"), nullptr);
    EXPECT_FALSE(Application::isQuitting());
}

TEST_F(SoftRestartTest, InMidMatchEndsTheMatch) {
    StartTutorial();
    const WeakPtr<IScope> match = Match::DIScope();
    const size_t scenes = Scenes::loaded().size();
    // The tutorial was never finished, so the new scope leads into a match again and not to the
    // menu.
    ExpectReloadTo("HUD", [this] { Restart(); });
    EXPECT_TRUE(match.expired());
    EXPECT_EQ(Scenes::loaded().size(), scenes);
    EXPECT_EQ(meta().Resolve<PlayRules>()->playerMatchmaking.GetTotalMatchCount(), 0);
}

TEST_F(SoftRestartTest, ARequestDuringALoadWaitsItsTurn) {
    StartInMenu();
    Restart();
    player->Step();
    Restart();
    // There is no meta scope while loading, so this waits for the one that the first request
    // builds. The second request came during that load, and this scope must be gone in its turn at
    // the end.
    ASSERT_TRUE(player->WaitFor([this] { return root().rootController().meta() != nullptr; }, 1));
    const WeakPtr<Object> first = meta().weak_from_this();
    player->Wait(1);
    player->Until(MainMenu);
    EXPECT_TRUE(first.expired());
}

TEST_F(SoftRestartTest, OnlyALongAbsenceFromTheMenuReloads) {
    StartInMenu();
    const Disposable before = root().rootController().meta();
    // 239 and 241 lie on either side of the limit of 240 seconds: the shorter absence keeps the
    // very same scope, the longer one brings up the loading screen.
    player->Background(239);
    player->Wait(1);
    EXPECT_EQ(root().rootController().meta(), before);
    player->Background(241);
    EXPECT_NE(Playtester::Find("Loading"), nullptr);
    EXPECT_THAT(Testing::ServiceLog("crash reports"), testing::Not(testing::Contains(HasSubstr("Suspend"))));
}

TEST_F(SoftRestartTest, AnUnhandledExceptionEndsInTheFatalDialogWhoseButtonReloads) {
    StartInMenu();
    player->expectsErrors = true;
    ReportUnhandled(std::make_exception_ptr(Exception("out of the blue")));
    player->Until("FatalError");
    // The key must not close this dialog, since only its button leads on to the reload.
    player->Key(KeyCode::Escape);
    EXPECT_THAT(TextOf("FatalError"), HasSubstr("Something went wrong"));

    ExpectReloadTo(MainMenu, [this] { player->Tap("FatalError/GenericDialogButtonText"); });
    EXPECT_EQ(Playtester::Find("FatalError"), nullptr);
    EXPECT_EQ(player->errors.size(), 1u);
}

TEST_F(SoftRestartTest, AFailureInAMatchIsShownOnceAndThenReloads) {
    StartTutorial();
    player->expectsErrors = true;
    ReportUnhandled(std::make_exception_ptr(Exception("in the match")));
    ExpectReloadTo("HUD", [this] { player->Tap("FatalError/GenericDialogButtonText"); });
    EXPECT_EQ(Playtester::Find("FatalError"), nullptr);
}

TEST_F(SoftRestartTest, AFailedLoadLeavesNoScopeAndTheDialogOverTheLoadingScreen) {
    // Broken JSON makes the load fail, and it has to be written before the launch that reads it.
    WriteAsset("tanks.json", "{");
    Launch();
    player->expectsErrors = true;
    player->Tap("AcceptConsent");
    player->Until("FatalError");
    // With no scope left, nothing may be resolved from it, so the test looks only at the root and
    // at the nodes.
    EXPECT_EQ(root().rootController().meta(), nullptr);
    EXPECT_NE(Playtester::Find("Loading"), nullptr);
}

using RemindersTest = Testing::GameTest;

TEST_F(RemindersTest, AreScheduledInTheBackgroundAndDroppedOnReturn) {
    StartInMenu();
    const auto centre = PLXNNotificationCenter::getInstance();
    Application::InjectPause(true);
    player->Step();

    // The energy is full, so nothing reminds of it.
    const std::vector<PLXNNotification> pending = centre->pendingNotifications();
    // An assertion and not an expectation, because the lines below read the second and the fourth
    // entry.
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_EQ(pending[1].identifier, 2 * 65536 + 1);
    // Three days in seconds, 259200.
    EXPECT_EQ(pending[1].trigger.seconds, 3 * 86400);
    EXPECT_THAT(pending[3].Body, HasSubstr("idle rewards"));

    Application::InjectPause(false);
    player->Step();
    EXPECT_TRUE(centre->pendingNotifications().empty());
}

}  // namespace
}  // namespace Tav::Kel
