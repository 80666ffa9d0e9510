/*
 * Runs a tutorial plan by polling it. On each update the executor collects the elements whose
 * condition holds, runs their actions and drops them from the plan's list. Conditions can be
 * combined, or can follow an observable, and the gameplay controller lets actions stop and restart
 * time.
 */
#include "match/scripting/tutorial_plan.h"

#include <algorithm>

#include "engine/system/time.h"
#include "simulation/ai/ai_manager.h"

namespace Tav::Kel {

CompositeCondition::CompositeCondition(TutorialConditions conditions) : conditions_(std::move(conditions)) {
    // Walks the member, since the parameter has been moved from. Adding each part ties it to the
    // composite, so disposing the composite disposes its parts.
    for (const Ptr<ITutorialGameplayCondition>& condition : conditions_) {
        Add(condition);
    }
}

bool CompositeConditionAnd::Check() {
    return std::ranges::all_of(conditions_, &ITutorialGameplayCondition::Check);
}

bool CompositeConditionOr::Check() {
    // `any_of` is false for an empty list, so that case needs its own test.
    return conditions_.empty() || std::ranges::any_of(conditions_, &ITutorialGameplayCondition::Check);
}

ObservableCondition::ObservableCondition(const Observable<bool>& values)
    : property_(AddTo(values.ToReadOnlyReactiveProperty(), *this)) {}

// No signal maps to false, so the condition cannot fall back once it holds.
ObservableCondition::ObservableCondition(const Observable<Unit>& signals)
    : ObservableCondition(signals.Select([] { return true; })) {}

TutorialPlanExecutor::TutorialPlanExecutor(Ptr<ITutorialGameplayPlan> plan) : plan_(std::move(plan)) {
    Observables::EveryUpdate().Subscribe(*this, [this] { FireDueElements(); });
    // Sets the scale to 1 whatever it was before the executor started.
    Add([] { Time::SetTimeScale(1); });
}

void TutorialPlanExecutor::FireDueElements() {
    // All are checked before any fires, so that no action disturbs the walk.
    std::vector<Ptr<TutorialElement>> due;
    for (const Ptr<TutorialElement>& element : plan_->GetTutorialElements()) {
        if (element->condition->Check()) {
            due.push_back(element);
        }
    }
    // Everything collected fires, even if an earlier action has made a later condition false.
    // `due` shares ownership, so an element outlives its removal from the plan.
    for (const Ptr<TutorialElement>& element : due) {
        element->action();
        std::erase(plan_->GetTutorialElements(), element);
        element->condition->Dispose();
    }
}

Ptr<ITutorialGameplayPlan> TutorialPlanLoader::LoadGameplayPlan(const TutorialGameplayStepRef* /*stepRef*/) {
    throw NotImplementedException("No tutorial step has a plan");
}

void TutorialGameplayController::PauseGameplay() {
    Time::SetTimeScale(0);
}

void TutorialGameplayController::UnpauseGameplay() {
    Time::SetTimeScale(1);
}

void TutorialGameplayController::DetachAIFromPlayer(int playerIndex) {
    aiManager_->DetachAIfromPlayer(playerIndex);
}

int TutorialGameplayController::GetCurrentSimulationTS() const {
    throw NotImplementedException("A plan cannot read the match time");
}

void TutorialGameplayController::AttachAItoPlayer(const EntityRefId& /*aiBotPresetId*/, int /*playerIndex*/) {
    throw NotImplementedException("A plan cannot attach a bot");
}

}  // namespace Tav::Kel
