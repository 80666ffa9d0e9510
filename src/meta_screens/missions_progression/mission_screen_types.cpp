/*
 * Gathers the type registrations of the mission, progression and settings screens behind one call.
 * Each function called here enters the types of its own screen into the one registry passed
 * through, so a screen's types come in by this route once its function is listed. Nothing is kept
 * here between calls.
 */
#include "meta_screens/missions_progression/mission_flows.h"

#include "meta_screens/missions_progression/afk_rewards.h"
#include "meta_screens/missions_progression/animate_item_reward_view.h"
#include "meta_screens/missions_progression/battle_selection.h"
#include "meta_screens/missions_progression/cheat_panel.h"
#include "meta_screens/missions_progression/debug_view_model.h"
#include "meta_screens/missions_progression/info_pages.h"
#include "meta_screens/missions_progression/level_up.h"
#include "meta_screens/missions_progression/milestones_screen.h"
#include "meta_screens/missions_progression/mission_description.h"
#include "meta_screens/missions_progression/mission_reward_item.h"
#include "meta_screens/missions_progression/missions_screen.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/missions_progression/path_node.h"
#include "meta_screens/missions_progression/progression_list.h"
#include "meta_screens/missions_progression/progression_map.h"
#include "meta_screens/missions_progression/rating_screens.h"
#include "meta_screens/missions_progression/settings_dialogs.h"
#include "meta_screens/missions_progression/tutorial_dialogs.h"

namespace Tav::Kel {

// The calls follow the alphabet, not the dependencies. RegisterMissionsScreen names
// PathNodeViewModel as a base class two calls before RegisterPathNode enters it, so this order
// relies on the registry accepting a base that comes later in the list.
void RegisterMissionScreenTypes(TypeRegistry& types) {
    RegisterAfkRewards(types);
    RegisterAnimateItemRewardView(types);
    RegisterBattleSelection(types);
    RegisterCheatPanel(types);
    RegisterDebugViewModel(types);
    RegisterInfoPages(types);
    RegisterLevelUp(types);
    RegisterMilestonesScreen(types);
    RegisterMissionDescription(types);
    RegisterMissionRewardItem(types);
    RegisterMissionsScreen(types);
    RegisterNotifications(types);
    RegisterPathNode(types);
    RegisterProgressionList(types);
    RegisterProgressionMap(types);
    RegisterRatingScreens(types);
    RegisterSettingsDialogs(types);
    RegisterTutorialDialogs(types);
}

}  // namespace Tav::Kel
