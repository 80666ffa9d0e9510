/*
 * Answers whether tutorial steps are finished by asking the tutorial rules, and finishes steps
 * when the player does what they ask for. The event handlers take their step from the config and
 * pass it to FinishIfOpen, which goes on to FinishMetaStep only for an open step. Both Finish
 * methods change the rules first, then commit, then log, so a throw from the rules leaves nothing
 * committed or logged for that step.
 */
#include "rules/meta_models/tutorial_model.h"

#include "content/meta/tutorial.h"
#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"

namespace Tav::Kel {

TutorialModel::TutorialModel(MetaContext context, const TutorialConfigRef* config,
                             Ptr<GameAnalytics> gameAnalytics)
    : configRef(&Require(config)), context_(context), gameAnalytics_(std::move(gameAnalytics)) {}

bool TutorialModel::HasFinishedGameplayStep(const TutorialGameplayStepRef* step) const {
    return context_.rules.tutorial.HasFinishedGameplayStep(step);
}

bool TutorialModel::HasFinishedMetaStep(const TutorialMetaStepRef* step) const {
    return context_.rules.tutorial.HasFinishedMetaStep(step);
}

bool TutorialModel::HasFinishedTutorial() const {
    return context_.rules.tutorial.HasFinishedTutorial();
}

bool TutorialModel::HasUsedCard() const {
    return HasFinishedMetaStep(configRef->useCardStepRef);
}

bool TutorialModel::HasChangedNickname() const {
    return HasFinishedMetaStep(configRef->changeNicknameStepRef);
}

void TutorialModel::FinishGameplayStep(const TutorialGameplayStepRef* step) {
    context_.rules.tutorial.FinishGameplayStep(step);
    context_.Commit();
    gameAnalytics_->LogTutorialEvent(context_.rules, "TutorialGameplayStepCompleted", step->id.ToString());
}

void TutorialModel::FinishMetaStep(const TutorialMetaStepRef* step) {
    context_.rules.tutorial.FinishMetaStep(step);
    context_.Commit();
    gameAnalytics_->LogTutorialEvent(context_.rules, "TutorialMetaStepCompleted", step->id.ToString());
}

void TutorialModel::OnCardUsed() {
    FinishIfOpen(configRef->useCardStepRef);
}

void TutorialModel::OnNicknameChanged() {
    FinishIfOpen(configRef->changeNicknameStepRef);
}

void TutorialModel::OnLeagueProgression() {
    FinishIfOpen(configRef->leagueProgressionStepRef);
}

void TutorialModel::OnScooterSelected(const VehicleRef* vehicle) {
    // Records are compared by address, so only the very record the config points to counts. Any
    // other vehicle leaves the step open.
    if (vehicle == configRef->selectScooterRef) FinishIfOpen(configRef->selectScooterStepRef);
}

void TutorialModel::FinishIfOpen(const TutorialMetaStepRef* step) {
    // Cards are used again and again, but finishing a finished step throws, so repeats must stop
    // here.
    if (!HasFinishedMetaStep(step)) FinishMetaStep(step);
}

}  // namespace Tav::Kel
