/*
 * Sends tutorial steps to analytics and defines the message constants that the header declares.
 * The macro turns one name into a context text and a text id, so the two cannot drift apart.
 */
#include "meta_screens/missions_progression/tutorial_tables.h"

#include "rules/rules/play_rules.h"
#include "services/analytics/game_analytics.h"

namespace Tav::Kel {

void TutorialEvent::Log(GameAnalytics& analytics, const PlayRules& rules) const {
    // "meta" is the same for each step logged here; the step name alone tells them apart.
    analytics.LogTutorialEvent(rules, stepName_, "meta");
}

// Each message has one name: as a member, as a context and among the text ids.
#define KEL_TUTORIAL_MESSAGE(name) \
    const LocalizedTutorialMessageContext TutorialMessageContext::name(#name, TutorialLids::name)

// Becomes the context "ChestFlow1_Locked" with the id `TutorialLids::ChestFlow1_Locked`. A name
// that the class or `TutorialLids` lacks does not compile.
KEL_TUTORIAL_MESSAGE(ChestFlow1_Locked);
KEL_TUTORIAL_MESSAGE(ChestFlow1_StartUnlock);
KEL_TUTORIAL_MESSAGE(ChestFlow1_Unlocked);
KEL_TUTORIAL_MESSAGE(CardUpgradeFlow_GoCards);
KEL_TUTORIAL_MESSAGE(CardUpgradeFlow_Select);
KEL_TUTORIAL_MESSAGE(CardUpgradeFlow_OpenDialog);
KEL_TUTORIAL_MESSAGE(CardUpgradeFlow_Upgrade);
KEL_TUTORIAL_MESSAGE(RaceFlow1_GoHome);
KEL_TUTORIAL_MESSAGE(RaceFlow1_StartRace);
KEL_TUTORIAL_MESSAGE(ChestFlow2_Locked);
KEL_TUTORIAL_MESSAGE(ChestFlow2_StartUnlock);
KEL_TUTORIAL_MESSAGE(ChestFlow2_Unlocked);
KEL_TUTORIAL_MESSAGE(CardUseFlow_GoCards);
KEL_TUTORIAL_MESSAGE(CardUseFlow_Select);
KEL_TUTORIAL_MESSAGE(CardUseFlow_OpenDialog);
KEL_TUTORIAL_MESSAGE(CardUseFlow_Use);
KEL_TUTORIAL_MESSAGE(CardUseFlow_Replace);
KEL_TUTORIAL_MESSAGE(RaceFlow2_GoHome);
KEL_TUTORIAL_MESSAGE(RaceFlow2_StartRace);
KEL_TUTORIAL_MESSAGE(League_Progression);
KEL_TUTORIAL_MESSAGE(SelectScooterFlow_GoVehicles);
KEL_TUTORIAL_MESSAGE(SelectScooterFlow_Select);

#undef KEL_TUTORIAL_MESSAGE

}  // namespace Tav::Kel
