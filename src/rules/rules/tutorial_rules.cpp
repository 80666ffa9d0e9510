/*
 * Keeps the ids of finished tutorial steps in the game state and answers questions from that list.
 * Finishing a step first refuses a repeat, then pays the rewards if it is a gameplay step, records
 * the id and checks whether the configured steps are all done.
 */
#include "rules/rules/tutorial_rules.h"

#include <algorithm>

#include "content/meta/tutorial.h"
#include "foundation/portable_core/oriel.h"
#include "rules/rules/play_rules.h"

namespace Tav::Kel {

bool TutorialRules::HasFinishedStep(const EntityRef* stepRef) const {
    return std::ranges::count(playRules_.gameState.tutorial->finishedTutorials, Require(stepRef).id) > 0;
}

bool TutorialRules::HasFinishedGameplayStep(const TutorialGameplayStepRef* stepRef) const {
    return HasFinishedStep(stepRef);
}

bool TutorialRules::HasFinishedMetaStep(const TutorialMetaStepRef* stepRef) const {
    return HasFinishedStep(stepRef);
}

bool TutorialRules::HasFinishedAllGameplaySteps() const {
    // An empty list of steps counts as finished, since all_of is true for an empty range.
    return std::ranges::all_of(Require(configRef_).GetAllGameplaySteps(),
                               [this](const EntityRef* step) { return HasFinishedStep(step); });
}

bool TutorialRules::HasFinishedAllMetaSteps() const {
    return std::ranges::all_of(Require(configRef_).GetAllMetaSteps(),
                               [this](const EntityRef* step) { return HasFinishedStep(step); });
}

bool TutorialRules::HasFinishedTutorial() const {
    return HasFinishedStep(Require(configRef_).changeNicknameStepRef);
}

void TutorialRules::FinishGameplayStep(const TutorialGameplayStepRef* stepRef) {
    // Refusing a repeat keeps the rewards from being paid twice. The call also passes stepRef
    // through Require before it is dereferenced below.
    if (HasFinishedStep(stepRef)) {
        throw RuntimeException(Format("Tutorial gameplay step '{0}' is already finished", stepRef->id));
    }
    playRules_.inventory.Apply(stepRef->tutorialReward);
    playRules_.inventory.Apply(stepRef->hiddenTutorialReward);
    // Recorded last, so a step whose reward throws stays unfinished.
    FinishStep(*stepRef);
}

void TutorialRules::FinishMetaStep(const TutorialMetaStepRef* stepRef) {
    if (HasFinishedStep(stepRef)) {
        throw RuntimeException(Format("Tutorial meta step '{0}' is already finished", stepRef->id));
    }
    FinishStep(*stepRef);
}

void TutorialRules::FinishStep(const EntityRef& step) {
    // The id must be in the list before the check, which reads the same list; otherwise the last
    // step would not complete the set.
    playRules_.gameState.tutorial->finishedTutorials.push_back(step.id);
    FinishTutorialCheck();
}

void TutorialRules::FinishTutorialCheck() {
    if (HasFinishedAllGameplaySteps() && HasFinishedAllMetaSteps()) {
        playRules_.gameState.tutorial->finishTime = playRules_.timeContext->utcTime();
    }
}

}  // namespace Tav::Kel
