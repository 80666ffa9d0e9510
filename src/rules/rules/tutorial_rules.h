// Which steps of the tutorial the player has finished. A finished step stays finished.
#pragma once

#include "content/fwd.h"
#include "reference/entity_ref.h"

namespace Tav::Kel {

class PlayRules;

class TutorialRules {
public:
    TutorialRules(PlayRules& playRules, const TutorialConfigRef* configRef)
        : playRules_(playRules), configRef_(configRef) {}

    bool HasFinishedStep(const EntityRef* stepRef) const;
    bool HasFinishedGameplayStep(const TutorialGameplayStepRef* stepRef) const;
    bool HasFinishedMetaStep(const TutorialMetaStepRef* stepRef) const;
    bool HasFinishedAllGameplaySteps() const;
    bool HasFinishedAllMetaSteps() const;
    /// Goes by the nickname step alone, unlike the finish time.
    bool HasFinishedTutorial() const;

    /// Pays the step's rewards. Throws for a step that is finished already.
    void FinishGameplayStep(const TutorialGameplayStepRef* stepRef);
    /// Throws for a step that is finished already.
    void FinishMetaStep(const TutorialMetaStepRef* stepRef);

private:
    void FinishStep(const EntityRef& step);
    /// Stamps the finish time, again and again, once all required steps are finished.
    void FinishTutorialCheck();

    PlayRules& playRules_;
    const TutorialConfigRef* configRef_;
};

}  // namespace Tav::Kel
