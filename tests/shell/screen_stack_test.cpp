/*
 * Dialogs, hints and single-screen slots of one RootViewModel are opened and closed here by keys,
 * cancellation, replacement and cleanup. A dialog's task completes when the dialog ends, so its
 * status tells whether it is still open. Callbacks write to a shared log, in which enter and exit
 * mark the start and end of the camera's post effect, and the tests compare the order of its
 * entries.
 */
#include "services/localization/localization.h"
#include "shell/screens/generic_dialog.h"
#include "shell/screens/root_view_model.h"
#include "support/binding/view_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

struct Dialog final : IRootDialogViewModel {};

// Hiding and the news of it are one subject: Hide() fires what ObserveHide() hands out, so whoever
// watches the hint hears of it at once.
struct Hint final : IHintViewModel {
    Subject<> hidden;

    void Hide() override { hidden.OnNext(); }
    Observable<Unit> ObserveHide() override { return hidden; }
};

class ScreenStackTest : public Testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        root = Make<RootViewModel>();
        // This has to come first, since the two subscriptions below dereference the effect that
        // the property holds.
        root->EnableUIPostEffect();
        root->cameraPostEffect().Value()->enter.Subscribe(*watches, [this] { log.push_back("enter"); });
        root->cameraPostEffect().Value()->exit.Subscribe(*watches, [this] { log.push_back("exit"); });
    }

    void TearDown() override {
        // The subscriptions go first, so that disposing the root no longer writes to the log.
        watches->Dispose();
        root->Dispose();
        ViewTest::TearDown();
    }

    Task<> ShowGeneric(GenericDialogConfiguration configuration) {
        return ShowGenericDialog(root, localization, std::move(configuration), {});
    }

    Ptr<RootViewModel> root;
    Ptr<CompositeDisposable> watches = Make<CompositeDisposable>();
    std::vector<std::string> log;
};

TEST_F(ScreenStackTest, TheBackKeyClosesTheTopOfEachLayerAndTheBlurOutlastsAllItsUsers) {
    const Task<> lower = root->ShowDialog(Make<Dialog>());
    const Task<> upper = root->ShowDialog(Make<Dialog>());
    const Task<> behind = root->ShowDialog(Make<Dialog>(), DialogLayer::Background);
    Step();

    TapKey(KeyCode::Escape);
    EXPECT_FALSE(lower.IsCompleted());
    // Escape takes one dialog from each layer: the upper of the two in the default layer and the
    // only one in the background. Three dialogs caused a single enter, and exit waits for the
    // lower one.
    EXPECT_TRUE(upper.IsCompleted() && behind.IsCompleted());
    EXPECT_THAT(log, ElementsAre("enter"));

    TapKey(KeyCode::Escape);
    EXPECT_EQ(lower.status(), TaskStatus::Completed);
    EXPECT_THAT(log, ElementsAre("enter", "exit"));
}

TEST_F(ScreenStackTest, CancellingEndsADialogWithoutItsCloseCommandAndFreesTheControls) {
    const auto dialog = Make<Dialog>();
    dialog->close.Subscribe(*watches, [this] { log.push_back("close"); });
    const CancellationTokenSource source;
    const Task<> shown = root->ShowDialog(dialog, source.token());
    // The key stays down throughout. The axis reads 0 while the dialog is open and 1 as soon as it
    // is cancelled, with no new key press.
    SetKey(KeyCode::D, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    source.Cancel();
    EXPECT_EQ(shown.status(), TaskStatus::Completed);
    EXPECT_EQ(root->foregroundDialogs().Count(), 0);
    EXPECT_THAT(log, ElementsAre("enter", "exit"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST_F(ScreenStackTest, AnUnknownLayerChangesNothing) {
    // The failure arrives in the task instead of being thrown, and it comes before the post effect
    // starts, which the empty log shows.
    const Task<> shown = root->ShowDialog(Make<Dialog>(), static_cast<DialogLayer>(7), {}, true);
    EXPECT_EQ(Inspect(shown.exception()).message, "Unhandled enum '7'");
    EXPECT_TRUE(log.empty());
}

TEST_F(ScreenStackTest, ASlotDisposesWhatItGivesUpButNotWhatItIsGivenAgain) {
    const auto first = Make<LoadingViewModel>();
    root->SetDebug(first);
    // Giving a slot the screen it already holds must not dispose it, or the slot would be left
    // with a dead screen.
    root->SetDebug(first);
    EXPECT_FALSE(first->IsDisposed());
    root->SetDebug(nullptr);
    EXPECT_TRUE(first->IsDisposed());

    root->Dispose();
    const auto late = Make<LoadingViewModel>();
    // A disposed root takes nothing in: the late screen is disposed at once and the slot stays
    // null, so the caller leaks nothing.
    root->SetBackground(late);
    EXPECT_TRUE(late->IsDisposed());
    EXPECT_EQ(root->background().Value(), nullptr);
}

TEST_F(ScreenStackTest, AScreenShownInAnswerToADisposalDoesNotOutliveItsPlace) {
    const std::function<void()> replacements[] = {[this] { root->SetBackground(Make<LoadingViewModel>()); },
                                                  [this] { root->Cleanup(); }};
    for (const auto& replace : replacements) {
        const auto result = Make<LoadingViewModel>();
        const auto answer = Make<LoadingViewModel>();
        // This runs while the slot is giving up the result, so the answer is set in the middle of
        // the outer replacement or cleanup. That outer call must still win and dispose the answer.
        result->Add([this, answer] { root->SetBackground(answer); });
        root->SetBackground(result);
        replace();
        EXPECT_NE(root->background().Value(), answer);
        EXPECT_TRUE(answer->IsDisposed());
    }
}

TEST_F(ScreenStackTest, OnlyCleanupEndsAButtonsOnlyDialogAndTheOneThatFollowsIt) {
    const auto buttonsOnly = [](GenericDialogViewModel& dialog) { dialog.AddButtonText(); };
    const Task<> first = ShowGeneric(buttonsOnly);
    // The second dialog opens in the middle of Cleanup, when the first one ends. The count of 0
    // below shows that Cleanup goes on until no dialog is left.
    first.ContinueWith([&] { ShowGeneric(buttonsOnly).Forget(); }).Forget();
    Step();
    TapKey(KeyCode::Escape);
    root->CloseAllDialogs();
    EXPECT_FALSE(first.IsCompleted());

    root->Cleanup();
    EXPECT_EQ(first.status(), TaskStatus::Completed);
    EXPECT_EQ(root->foregroundDialogs().Count(), 0);
}

TEST_F(ScreenStackTest, CleanupHidesTheNewestHintFirst) {
    for (const std::string name : {"old", "new"}) {
        const auto hint = Make<Hint>();
        hint->hidden.Subscribe(*watches, [this, name] { log.push_back(name); });
        root->ShowHint(hint).Forget();
    }
    root->Cleanup();
    EXPECT_THAT(log, ElementsAre("new", "old"));
    EXPECT_EQ(root->hints().Count(), 0);
}

TEST_F(ScreenStackTest, AGenericDialogWithoutACrossStillTakesTheBackKey) {
    const Task<> shown = ShowGeneric([this](GenericDialogViewModel& dialog) {
        // False leaves out the cross but not the closing itself: Escape still runs the callback,
        // and does so before the post effect ends.
        dialog.EnableDefaultCloseButton([this] { log.push_back("onClose"); }, false);
    });
    Step();
    TapKey(KeyCode::Escape);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_THAT(log, ElementsAre("enter", "onClose", "exit"));
}

TEST_F(ScreenStackTest, AFailedConfigurationIsLoggedAndTheCallerGoesOn) {
    const Task<> shown = ShowGeneric([](GenericDialogViewModel&) { throw Exception("no text"); });
    EXPECT_EQ(shown.status(), TaskStatus::Completed);
    // Taking the errors shows that the exception was logged, since the task itself completes
    // without it.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("no text")));
    EXPECT_EQ(root->foregroundDialogs().Count(), 0);
}

}  // namespace
}  // namespace Tav::Kel
