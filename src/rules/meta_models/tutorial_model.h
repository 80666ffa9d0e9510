// The steps of the tutorial. A finished step is saved, signalled and reported to the analytics, in this
// order.
#pragma once

#include "content/fwd.h"
#include "rules/meta_models/meta_events.h"

namespace Tav {
class GameAnalytics;
}

namespace Tav::Kel {

class TutorialModel {
public:
    TutorialModel(MetaContext context, const TutorialConfigRef* config, Ptr<GameAnalytics> gameAnalytics);

    const TutorialConfigRef* const configRef;

    bool HasFinishedGameplayStep(const TutorialGameplayStepRef* step) const;
    bool HasFinishedMetaStep(const TutorialMetaStepRef* step) const;
    bool HasFinishedTutorial() const;
    bool HasUsedCard() const;
    bool HasChangedNickname() const;

    // These throw for a step that is finished already.
    void FinishGameplayStep(const TutorialGameplayStepRef* step);
    void FinishMetaStep(const TutorialMetaStepRef* step);

    // Each finishes its step if that is still open.
    void OnCardUsed();
    void OnNicknameChanged();
    void OnLeagueProgression();
    /// Only for the vehicle that the tutorial asks for.
    void OnScooterSelected(const VehicleRef* vehicle);

private:
    void FinishIfOpen(const TutorialMetaStepRef* step);

    MetaContext context_;
    Ptr<GameAnalytics> gameAnalytics_;
};

}  // namespace Tav::Kel
