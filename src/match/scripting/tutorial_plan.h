// A tutorial as a plan: conditions, each with an action that runs once when it first holds. The game's own
// tutorial is a mission script instead, so no plan is ever loaded.
#pragma once

#include <functional>
#include <vector>

#include "content/fwd.h"
#include "reference/entity_ref_id.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav::Kel {

class IAIManager;

/// Disposing a condition releases what it observes.
class ITutorialGameplayCondition : public WithCompositeDisposable {
public:
    virtual bool Check() = 0;
};

using TutorialConditions = std::vector<Ptr<ITutorialGameplayCondition>>;

/// Checks its parts in order, no further than it must. Without parts it holds.
class CompositeCondition : public ITutorialGameplayCondition {
public:
    explicit CompositeCondition(TutorialConditions conditions);

protected:
    TutorialConditions conditions_;
};

class CompositeConditionAnd final : public CompositeCondition {
public:
    using CompositeCondition::CompositeCondition;
    bool Check() override;
};

class CompositeConditionOr final : public CompositeCondition {
public:
    using CompositeCondition::CompositeCondition;
    bool Check() override;
};

class CompositeConditionNot final : public CompositeCondition {
public:
    explicit CompositeConditionNot(Ptr<ITutorialGameplayCondition> condition)
        : CompositeCondition({std::move(condition)}) {}
    bool Check() override { return !conditions_.front()->Check(); }
};

class ObservableCondition final : public ITutorialGameplayCondition {
public:
    /// The latest value; false before the first.
    explicit ObservableCondition(const Observable<bool>& values);
    /// True from the first signal on.
    explicit ObservableCondition(const Observable<Unit>& signals);

    bool Check() override { return property_.Value(); }

private:
    ReadOnlyReactiveProperty<bool> property_;
};

struct TutorialElement {
    Ptr<ITutorialGameplayCondition> condition;
    std::function<void()> action;
};

class ITutorialGameplayPlan : public virtual Object {
public:
    /// The plan's own list, from which the executor removes what has fired.
    virtual std::vector<Ptr<TutorialElement>>& GetTutorialElements() = 0;
};

/// Checks the plan once a frame. Disposing it undoes any pause that an action left.
class TutorialPlanExecutor final : public WithCompositeDisposable {
public:
    explicit TutorialPlanExecutor(Ptr<ITutorialGameplayPlan> plan);

private:
    void FireDueElements();

    Ptr<ITutorialGameplayPlan> plan_;
};

class ITutorialPlanLoader : public virtual Object {
public:
    virtual Ptr<ITutorialGameplayPlan> LoadGameplayPlan(const TutorialGameplayStepRef* stepRef) = 0;
};

/// Knows no plan for any step, and says so with a `NotImplementedException`.
class TutorialPlanLoader final : public ITutorialPlanLoader {
public:
    Ptr<ITutorialGameplayPlan> LoadGameplayPlan(const TutorialGameplayStepRef* stepRef) override;
};

/// What the actions of a plan may do to the match.
class TutorialGameplayController final : public virtual Object {
public:
    explicit TutorialGameplayController(Ptr<IAIManager> aiManager) : aiManager_(std::move(aiManager)) {}

    void PauseGameplay();
    void UnpauseGameplay();
    void DetachAIFromPlayer(int playerIndex);

    /// These two throw `NotImplementedException`.
    int GetCurrentSimulationTS() const;
    void AttachAItoPlayer(const EntityRefId& aiBotPresetId, int playerIndex);

private:
    Ptr<IAIManager> aiManager_;
};

using ITutorialGameplayController = TutorialGameplayController;

}  // namespace Tav::Kel
