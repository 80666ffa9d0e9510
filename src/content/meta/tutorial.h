// The steps of the tutorial, in matches and in the menus. The saved game lists the finished ones by id.
#pragma once

#include <array>

#include "content/record.h"

namespace Tav::Kel {

/// Every step link must be present.
struct TutorialConfigRef : EntityRef {
    const TutorialGameplayStepRef* gameplay1StepRef = nullptr;  ///< Its mission is the very first match.
    const TutorialGameplayStepRef* gameplay2StepRef = nullptr;
    const TutorialGameplayStepRef* gameplay3StepRef = nullptr;

    const TutorialMetaStepRef* useCardStepRef = nullptr;
    const TutorialMetaStepRef* changeNicknameStepRef = nullptr;  ///< Finishing it finishes the tutorial.
    const TutorialMetaStepRef* leagueProgressionStepRef = nullptr;
    const TutorialMetaStepRef* selectScooterStepRef = nullptr;

    int leagueProgression = 0;                     ///< The score from which the league prompt applies.
    const VehicleRef* selectScooterRef = nullptr;  ///< Equipping it finishes `selectScooterStepRef`.
    const CardRef* useCardRef = nullptr;           ///< Unused.

    std::array<const TutorialGameplayStepRef*, 3> GetAllGameplaySteps() const {
        return {gameplay1StepRef, gameplay2StepRef, gameplay3StepRef};
    }

    /// The steps that the tutorial's finish time waits for; the league and vehicle steps are not.
    std::array<const TutorialMetaStepRef*, 2> GetAllMetaSteps() const {
        return {useCardStepRef, changeNicknameStepRef};
    }
};

struct TutorialMetaStepRef : EntityRef {};

/// One match of the tutorial.
struct TutorialGameplayStepRef : EntityRef {
    EntityRefId trackID;  ///< Despite its name, the id of a MissionRef.
    Nullable<Amounts> tutorialReward;
    Nullable<Amounts> hiddenTutorialReward;

    // Unused.
    bool isWinRequired = false;
    int prestartAnimationSkipIntervalMS = 0;
    NullableList<EntityRefId> playerAbilitiesOrdered;
    int playerPlaceOnStart = 0;
    EntityRefId playerScooterUpgradeID;
    NullableList<EntityRefId> firstEnemyAbilitiesOrdered;
    EntityRefId firstEnemyAIRef;
    std::string firstEnemyName;
    int firstEnemyPlaceOnStart = 0;
    EntityRefId firstEnemyScooterUpgradeID;
    NullableList<EntityRefId> secondEnemyAbilitiesOrdered;
    EntityRefId secondEnemyAIRef;
    std::string secondEnemyName;
    int secondEnemyPlaceOnStart = 0;
    EntityRefId secondEnemyScooterUpgradeID;
};

/// Not a record, and unused.
struct TutorialStepRef {};

}  // namespace Tav::Kel
