/*
 * Passes one type registry through the registration functions of the HUD's parts, so that a single
 * call makes their views and view models known by name. A HUD type that templates look up by name
 * must be reached from here.
 */
#include "hud/hud_types.h"

#include "hud/debug/log_viewer.h"
#include "hud/dialogs/pause_menu.h"
#include "hud/dialogs/revive_offer.h"
#include "hud/events/event_views.h"
#include "hud/hud_view_model.h"
#include "hud/input/aiming_views.h"
#include "hud/units/follow_simulation_object_view.h"

namespace Tav::Kel {

void RegisterHudTypes(TypeRegistry& types) {
    RegisterHudViewModel(types);
    RegisterTrackPad(types);
    RegisterMoveInput(types);
    RegisterLaunchProjectileInput(types);
    RegisterAimingViews(types);
    RegisterFollowSimulationObjectView(types);
    RegisterHealthBar(types);
    RegisterSupplyViewModels(types);
    RegisterEventViewModels(types);
    RegisterEventViews(types);
    RegisterHudElements(types);
    RegisterPauseMenu(types);
    RegisterReviveOffer(types);
    RegisterPrototypeSettings(types);
    RegisterLogViewer(types);
}

}  // namespace Tav::Kel
