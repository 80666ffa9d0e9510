// The tutorial of the menus: the conditions behind its arrows, and what it can do while one of them holds.
// Only the battle-mode flows ever hold: they point at the first mode that is open and was never played.
#pragma once

#include <optional>
#include <unordered_set>

#include "content/record_enums.h"
#include "rules/meta_models/meta_model.h"

namespace Tav {
class GameAnalytics;
}

namespace Tav::Kel {

class IRootViewModel;
class ITutorialEvent;
class MetaTutorialConfiguration;
class PlayRules;
class TutorialMessageContext;

/// The streams emit on every published meta model.
class IMetaTutorialModel : public virtual Object {
public:
    Observable<bool> showRaceFlow1;
    Observable<bool> showRaceFlow2;
    Observable<bool> showCardUseFlow;
    Observable<bool> isTutorialActive;
    Observable<bool> leagueProgression;
    Observable<bool> showSelectScooterFlow;
    /// The first of Campaign, Arc and Versus that is unlocked and was never played.
    Observable<std::optional<MissionType>> battleMode;
    Observable<bool> showCampaignFlow;
    Observable<bool> showArcFlow;
    Observable<bool> showVersusFlow;
    /// While there is such a mode, screens log their back and start buttons.
    Observable<bool> emitBackEvent;

    Observable<bool> PointsAt(MissionType mode) const;
};

class MetaTutorialModel final : public WithCompositeDisposable, public IMetaTutorialModel {
public:
    explicit MetaTutorialModel(const MetaProperty& meta);

    // The game has neither chests nor cards to teach: these are false for good.
    Observable<bool> showChestFlow = Observables::Return(false);
    Observable<bool> showCardUpgradeFlow = Observables::Return(false);
};

/// Whether the mission that opens the mode is still to be completed.
bool IsBattleModeLocked(const BattleModeRef& mode, const IMetaModel& meta);

/// Logs the tutorial step ("meta", `st2`, `st3`) for each press while `gate` holds. Call it before
/// subscribing the press's own action, which may dispose the screen.
[[nodiscard]] Disposable LogTutorialPresses(const Observable<Unit>& presses, const Observable<bool>& gate,
                                            Ptr<GameAnalytics> analytics, Ptr<PlayRules> rules,
                                            std::string st2, std::string st3);

class IMetaTutorialController : public virtual Object {
public:
    /// The tutorial's own dialogs do not count.
    ReadOnlyReactiveProperty<bool> hasNoOpenedDialogs;

    // These nest.
    virtual void LockScreen() = 0;
    virtual void UnlockScreen() = 0;
    /// Shown until the result is disposed. Throws NotSupportedException for a context without a text.
    [[nodiscard]] virtual Disposable ShowMessage(const TutorialMessageContext& context) = 0;
    /// Events are told apart by address, so `event` must outlive the controller.
    virtual void LogEventOnce(const ITutorialEvent& event) = 0;

    /// `AddTo(controller->When(condition), *this)->ShowMessage(context).LogEventOnce(event).LockScreen();`
    [[nodiscard]] Ptr<MetaTutorialConfiguration> When(const Observable<bool>& condition);
};

class MetaTutorialController final : public WithCompositeDisposable, public IMetaTutorialController {
public:
    MetaTutorialController(Ptr<IRootViewModel> root, Ptr<GameAnalytics> analytics, Ptr<PlayRules> rules);

    void LockScreen() override { lockRequests_.SetValue(lockRequests_.Value() + 1); }
    void UnlockScreen() override { lockRequests_.SetValue(lockRequests_.Value() - 1); }
    Disposable ShowMessage(const TutorialMessageContext& context) override;
    void LogEventOnce(const ITutorialEvent& event) override;

private:
    Disposable ShowLockScreen();

    Ptr<IRootViewModel> root_;
    Ptr<GameAnalytics> analytics_;
    Ptr<PlayRules> rules_;
    ReactiveProperty<int> lockRequests_;
    std::unordered_set<const ITutorialEvent*> loggedEvents_;
};

/// Steps that last while a condition holds, and at most until this is disposed. The contexts and events are
/// those of `tutorial_tables.h`, or others that outlive it.
class MetaTutorialConfiguration final : public WithCompositeDisposable {
public:
    MetaTutorialConfiguration(Ptr<IMetaTutorialController> controller, Observable<bool> condition)
        : controller_(std::move(controller)), condition_(std::move(condition)) {}

    MetaTutorialConfiguration& ShowMessage(const TutorialMessageContext& context);
    MetaTutorialConfiguration& LogEventOnce(const ITutorialEvent& event);
    MetaTutorialConfiguration& LockScreen();

private:
    /// `begin` returns what undoes the step, or null.
    MetaTutorialConfiguration& AddStep(std::function<Disposable()> begin);

    Ptr<IMetaTutorialController> controller_;
    Observable<bool> condition_;
};

/// How many of the tutorial's matches have been played.
class TutorialProgressViewModel final : public WithCompositeDisposable {
public:
    explicit TutorialProgressViewModel(const MetaProperty& meta);

    Observable<int> completedGameplayStepCount;
    Observable<int> totalGameplayStepCount;
    Observable<float> gameplayProgressRatio;
};

}  // namespace Tav::Kel
