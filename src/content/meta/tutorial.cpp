/*
 * Registers the tutorial's configuration and its two kinds of step with the type registry. The
 * configuration is the root: it links to three match steps and four menu steps, and a match step
 * names its mission by id. The array getters of the configuration are not listed, since they only
 * regroup links that are registered already.
 */
#include "content/meta/tutorial.h"

#include "content/combat/cards.h"
#include "content/combat/vehicles.h"
#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterTutorialRecords(TypeRegistry& types) {
    // Several names differ only by "Step" and must not be swapped: useCardStepRef links to a step
    // but useCardRef to a card, selectScooterStepRef to a step but selectScooterRef to a vehicle,
    // and leagueProgression is a score, not a link.
    RecordClass<TutorialConfigRef>(types, "TutorialConfigRef")
        .Member<&TutorialConfigRef::gameplay1StepRef>("gameplay1StepRef")
        .Member<&TutorialConfigRef::gameplay2StepRef>("gameplay2StepRef")
        .Member<&TutorialConfigRef::gameplay3StepRef>("gameplay3StepRef")
        .Member<&TutorialConfigRef::useCardStepRef>("useCardStepRef")
        .Member<&TutorialConfigRef::changeNicknameStepRef>("changeNicknameStepRef")
        .Member<&TutorialConfigRef::leagueProgressionStepRef>("leagueProgressionStepRef")
        .Member<&TutorialConfigRef::selectScooterStepRef>("selectScooterStepRef")
        .Member<&TutorialConfigRef::leagueProgression>("leagueProgression")
        .Member<&TutorialConfigRef::selectScooterRef>("selectScooterRef")
        .Member<&TutorialConfigRef::useCardRef>("useCardRef");
    // It adds no members to EntityRef, yet it must be registered: the type id table has a row for
    // it, and the configuration links to four such steps.
    RecordClass<TutorialMetaStepRef>(types, "TutorialMetaStepRef");
    // The first and second enemy have the same five members each, so a change to one set usually
    // belongs in both. The two AIRef members are ids despite their suffix, not links.
    RecordClass<TutorialGameplayStepRef>(types, "TutorialGameplayStepRef")
        .Member<&TutorialGameplayStepRef::trackID>("trackID")
        .Member<&TutorialGameplayStepRef::tutorialReward>("tutorialReward")
        .Member<&TutorialGameplayStepRef::hiddenTutorialReward>("hiddenTutorialReward")
        .Member<&TutorialGameplayStepRef::isWinRequired>("isWinRequired")
        .Member<&TutorialGameplayStepRef::prestartAnimationSkipIntervalMS>("prestartAnimationSkipIntervalMS")
        .Member<&TutorialGameplayStepRef::playerAbilitiesOrdered>("playerAbilitiesOrdered")
        .Member<&TutorialGameplayStepRef::playerPlaceOnStart>("playerPlaceOnStart")
        .Member<&TutorialGameplayStepRef::playerScooterUpgradeID>("playerScooterUpgradeID")
        .Member<&TutorialGameplayStepRef::firstEnemyAbilitiesOrdered>("firstEnemyAbilitiesOrdered")
        .Member<&TutorialGameplayStepRef::firstEnemyAIRef>("firstEnemyAIRef")
        .Member<&TutorialGameplayStepRef::firstEnemyName>("firstEnemyName")
        .Member<&TutorialGameplayStepRef::firstEnemyPlaceOnStart>("firstEnemyPlaceOnStart")
        .Member<&TutorialGameplayStepRef::firstEnemyScooterUpgradeID>("firstEnemyScooterUpgradeID")
        .Member<&TutorialGameplayStepRef::secondEnemyAbilitiesOrdered>("secondEnemyAbilitiesOrdered")
        .Member<&TutorialGameplayStepRef::secondEnemyAIRef>("secondEnemyAIRef")
        .Member<&TutorialGameplayStepRef::secondEnemyName>("secondEnemyName")
        .Member<&TutorialGameplayStepRef::secondEnemyPlaceOnStart>("secondEnemyPlaceOnStart")
        .Member<&TutorialGameplayStepRef::secondEnemyScooterUpgradeID>("secondEnemyScooterUpgradeID");
}

}  // namespace Tav::Kel
