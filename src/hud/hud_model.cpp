/*
 * Makes the tutorial flag true only when the match teaches the controls and the player's own unit
 * is running.
 */
#include "hud/hud_model.h"

#include "hud/unit_streams.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {

HUDModel::HUDModel(const Observable<Ptr<IReadOnlyWorld>>& world, bool isActive)
    : isTutorialActive(
          And(Observables::Return(isActive), Watch(GetReactiveSelf(world), &Player::isRunning))) {}

}  // namespace Tav::Kel
