/*
 * Turns the player's progress into streams that say which tutorial hint is due, and runs steps
 * while such a stream is true. A caller passes a condition to When and chains steps on the
 * configuration it gets back; each step begins when the condition turns true and is undone when it
 * turns false. The controller carries the steps out: it shows messages, counts lock requests
 * behind one shared lock screen, and remembers which events it has logged. Dialogs are closed by
 * cancelling their tokens, so disposal drives all the cleanup.
 */
#include "meta_screens/missions_progression/meta_tutorial.h"

#include "content/combat/missions.h"
#include "content/meta/tutorial.h"
#include "meta_screens/missions_progression/tutorial_dialogs.h"
#include "meta_screens/missions_progression/tutorial_tables.h"
#include "reference/reference.h"
#include "rules/client/observable_extensions.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/missions_meta_model.h"
#include "rules/meta_models/tutorial_model.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"
#include "shell/menu_streams.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {
namespace {

Observable<bool> AllOf(Observable<bool> first, std::initializer_list<Observable<bool>> others) {
    for (const Observable<bool>& other : others) first = And(first, other);
    return first;
}

bool HasPlayedTutorialMatches(const Ptr<IMetaModel>& meta) {
    return meta->tutorial().HasFinishedGameplayStep(meta->tutorial().configRef->gameplay3StepRef);
}

// Due between two steps: the nickname step must be finished and the league step not. The score
// counts from the threshold itself, so with a threshold of 300 a score of 300 is enough.
bool IsLeagueStepDue(const Ptr<IMetaModel>& meta) {
    const TutorialModel& tutorial = meta->tutorial();
    return tutorial.HasFinishedMetaStep(tutorial.configRef->changeNicknameStepRef) &&
           !tutorial.HasFinishedMetaStep(tutorial.configRef->leagueProgressionStepRef) &&
           meta->matchmaking().matchmakingScore() >= tutorial.configRef->leagueProgression;
}

bool IsVehicleStepDue(const Ptr<IMetaModel>& meta) {
    const TutorialModel& tutorial = meta->tutorial();
    return tutorial.HasFinishedTutorial() &&
           !tutorial.HasFinishedMetaStep(tutorial.configRef->selectScooterStepRef) &&
           meta->vehicles().IsVehicleUnlocked(tutorial.configRef->selectScooterRef);
}

// The order of the list is the priority, and locked modes are passed over. With campaign missions
// completed, Arc locked and nothing completed in Versus, the result is Versus. Each of the three
// types needs a BattleModeRef, since the one found is dereferenced.
std::optional<MissionType> FirstUntriedMode(const Ptr<IMetaModel>& meta) {
    const auto modes = QueryWrapper::Wrap(meta->reference()->GetAll<BattleModeRef>());
    for (const MissionType type : {MissionType::Campaign, MissionType::Arc, MissionType::Versus}) {
        const BattleModeRef* mode =
            modes.First([type](const BattleModeRef* each) { return each->missionType == type; });
        if (!IsBattleModeLocked(*mode, *meta) && meta->missions().GetLastCompletedMissionIndex(type) <= 0)
            return type;
    }
    return std::nullopt;
}

// An empty layer counts as holding only tutorial dialogs.
bool HoldsOnlyTutorialDialogs(const IRootViewModel::Dialogs& layer) {
    return std::all_of(layer.begin(), layer.end(),
                       [](const auto& dialog) { return As<IMetaTutorialDialog>(dialog) != nullptr; });
}

// The arguments are taken by value because the coroutine outlives the call that starts it. The
// cleanup disposes the dialog however the wait ends, by closing, cancelling or an exception.
Task<> ShowMessageDialog(Ptr<IRootViewModel> root, Ptr<MetaTutorialDialogViewModel> dialog,
                         CancellationToken token) {
    const Disposable cleanup = MakeDisposable([dialog] { dialog->Dispose(); });
    co_await root->ShowDialog(dialog, DialogLayer::Foreground, token, false);
}

}  // namespace

// A mode without an unlock condition is open. With a required index of 5, a last completed mission
// of 4 keeps it locked and 5 opens it.
bool IsBattleModeLocked(const BattleModeRef& mode, const IMetaModel& meta) {
    return mode.unlocked &&
           meta.missions().GetLastCompletedMissionIndex(mode.unlocked->missionType) < mode.unlocked->index;
}

Disposable LogTutorialPresses(const Observable<Unit>& presses, const Observable<bool>& gate,
                              Ptr<GameAnalytics> analytics, Ptr<PlayRules> rules, std::string st2,
                              std::string st3) {
    return Where(presses, gate).Subscribe([=] { analytics->LogTutorialEvent(*rules, "meta", st2, st3, ""); });
}

// Reads battleMode when called, so that must be assigned first. With no untried mode the
// comparison is false for every type.
Observable<bool> IMetaTutorialModel::PointsAt(MissionType mode) const {
    return battleMode.Select([mode](const std::optional<MissionType>& untried) { return untried == mode; });
}

MetaTutorialModel::MetaTutorialModel(const MetaProperty& meta) {
    // This is constantly false, and the two race flows, leagueProgression and
    // showSelectScooterFlow all require it, so they stay false. The flows made from battleMode do
    // not depend on it.
    isTutorialActive = Observables::Return(false);
    showCardUseFlow = Observables::Return(false);

    const Observable<bool> hasPlayed = meta.Select(&HasPlayedTutorialMatches);
    const Observable<bool> isIdle = And(Not(showChestFlow), Not(showCardUpgradeFlow));
    showRaceFlow1 = AllOf(Not(hasPlayed), {isIdle, isTutorialActive});
    // The streams are combined as they are at this point, so showRaceFlow1 and showCardUseFlow
    // have to be set above.
    showRaceFlow2 = AllOf(hasPlayed, {isIdle, Not(showRaceFlow1), Not(showCardUseFlow), isTutorialActive});
    leagueProgression = And(meta.Select(&IsLeagueStepDue), isTutorialActive);
    // The league step goes first: this one waits while leagueProgression holds.
    showSelectScooterFlow = AllOf(meta.Select(&IsVehicleStepDue), {Not(leagueProgression), isTutorialActive});

    battleMode = meta.Select(&FirstUntriedMode);
    showCampaignFlow = PointsAt(MissionType::Campaign);
    showArcFlow = PointsAt(MissionType::Arc);
    showVersusFlow = PointsAt(MissionType::Versus);
    emitBackEvent =
        battleMode.Select([](const std::optional<MissionType>& untried) { return untried.has_value(); });
}

// The configuration holds a reference to this controller and owns the subscriptions of its steps,
// so disposing it ends them.
Ptr<MetaTutorialConfiguration> IMetaTutorialController::When(const Observable<bool>& condition) {
    return Make<MetaTutorialConfiguration>(Share(this), condition);
}

MetaTutorialController::MetaTutorialController(Ptr<IRootViewModel> root, Ptr<GameAnalytics> analytics,
                                               Ptr<PlayRules> rules)
    : root_(std::move(root)), analytics_(std::move(analytics)), rules_(std::move(rules)) {
    const auto foreground = root_->foregroundDialogs();
    const auto background = root_->backgroundDialogs();
    // Passing true sends the current counts at once, so the combined stream has a value before a
    // dialog opens or closes. The counts only trigger the check, which looks at the layers
    // themselves.
    const Observable<bool> isClear = foreground.ObserveCountChanged(true).CombineLatest(
        background.ObserveCountChanged(true), [=](int, int) {
            return HoldsOnlyTutorialDialogs(foreground) && HoldsOnlyTutorialDialogs(background);
        });
    // Must be set before the lock subscription below, because ShowLockScreen hands it to the
    // screen.
    hasNoOpenedDialogs = AddTo(isClear.ToReadOnlyReactiveProperty(), *this);

    // Only the step between zero and some requests matters. Counts of 0, 1, 2, 1, 0 show one
    // screen and hide it once, where a repeated true would replace the screen.
    const auto isLocked =
        lockRequests_.Select([](int requests) { return requests > 0; }).DistinctUntilChanged();
    Add(ToSerialDisposable(isLocked, [this](bool locked) { return locked ? ShowLockScreen() : nullptr; }));
}

Disposable MetaTutorialController::ShowLockScreen() {
    const auto handle = Make<CancellationDisposable>();
    const auto screen = Make<MetaTutorialLockScreenViewModel>(hasNoOpenedDialogs);
    root_->ShowDialog(screen, DialogLayer::Background, handle->token(), false).Forget();
    // Cancelling comes first, so the dialog is told to close before its view model is disposed.
    return MakeDisposable([handle, screen] {
        handle->Dispose();
        screen->Dispose();
    });
}

// Only localized messages are supported; another kind throws before anything is shown. Disposing
// the returned handle cancels the dialog, and ShowMessageDialog then disposes it.
Disposable MetaTutorialController::ShowMessage(const TutorialMessageContext& context) {
    const auto* localized = As<LocalizedTutorialMessageContext>(&context);
    if (!localized) throw NotSupportedException("Specified method is not supported.");

    const auto message = Make<MetaTutorialMessageViewModel>(localized->message);
    const auto handle = Make<CancellationDisposable>();
    ShowMessageDialog(root_, Make<MetaTutorialDialogViewModel>(context.context, message), handle->token())
        .Forget();
    return handle;
}

void MetaTutorialController::LogEventOnce(const ITutorialEvent& event) {
    // Events are told apart by address, not content: two equal objects are both logged, and an
    // event must stay alive for its address to remain its own.
    if (loggedEvents_.insert(&event).second) event.Log(*analytics_, *rules_);
}

// The context is captured by reference and read each time the condition turns true, so it must
// outlive this configuration.
MetaTutorialConfiguration& MetaTutorialConfiguration::ShowMessage(const TutorialMessageContext& context) {
    return AddStep([this, &context] { return controller_->ShowMessage(context); });
}

MetaTutorialConfiguration& MetaTutorialConfiguration::LogEventOnce(const ITutorialEvent& event) {
    return AddStep([this, &event] {
        controller_->LogEventOnce(event);
        // A logged event has nothing to undo, so the step returns an empty disposable.
        return Disposable();
    });
}

MetaTutorialConfiguration& MetaTutorialConfiguration::LockScreen() {
    // Each lock is paired with one unlock, which keeps the count right when several configurations
    // overlap. The undo holds its own copy of the controller and does not reach back into the
    // configuration.
    return AddStep([controller = controller_] {
        controller->LockScreen();
        return MakeDisposable([controller] { controller->UnlockScreen(); });
    });
}

MetaTutorialConfiguration& MetaTutorialConfiguration::AddStep(std::function<Disposable()> begin) {
    // The serial disposable drops the previous step's result on each new value, which is how false
    // undoes a step. Without DistinctUntilChanged a repeated true would undo and restart it.
    Add(ToSerialDisposable(condition_.DistinctUntilChanged(),
                           [begin](bool holds) { return holds ? begin() : nullptr; }));
    return *this;
}

TutorialProgressViewModel::TutorialProgressViewModel(const MetaProperty& meta) {
    const auto steps = meta.Value()->tutorial().configRef->GetAllGameplaySteps();
    const int total = static_cast<int>(steps.size());
    // The list of steps is fixed when the view model is built; each new model only recounts how
    // many of them are finished.
    completedGameplayStepCount = meta.Select([steps](const Ptr<IMetaModel>& model) {
        const auto isFinished = [&](const auto* step) {
            return model->tutorial().HasFinishedGameplayStep(step);
        };
        return static_cast<int>(std::ranges::count_if(steps, isFinished));
    });
    totalGameplayStepCount = Observables::Return(total);
    gameplayProgressRatio = completedGameplayStepCount.Select(
        [](int completed) { return static_cast<float>(completed) / static_cast<float>(total); });
}

}  // namespace Tav::Kel
