/*
 * Fills a type registry with the components of the match views, under the names by which assets
 * refer to them. RegisterMatchViewsTypes is the single way in: two local helpers list the unit and
 * supply views, a few classes are listed in its body, and the rest is handed to registration
 * functions declared with the types concerned. It all writes to the one registry that is passed
 * along by reference, and nothing is returned.
 */
#include "match_views/match_views_types.h"

#include "match_views/audio/sound_components.h"
#include "match_views/camera/gameplay_camera_view.h"
#include "match_views/camera/ui_camera_preposition_view.h"
#include "match_views/hostile_variant.h"
#include "match_views/supplies/supply_drop_view.h"
#include "match_views/units/pet_view.h"
#include "match_views/units/player_view.h"
#include "match_views/units/tank_marker_view_controller.h"
#include "match_views/units/vfx_view.h"
#include "match_views/vfx/fire_wall_views.h"
#include "match_views/vfx/moving_behaviours.h"
#include "match_views/vfx/road_behaviours.h"
#include "match_views/vfx/template_parts.h"
#include "match_views/vfx/unit_behaviours.h"
#include "match_views/vfx/vfx_controllers_factory.h"
#include "match_views/vfx/world_behaviours.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {
namespace {

// Each member is given twice, as a pointer and as a string. The compiler checks only the pointer,
// so a misspelt string still builds, and renaming a field in C++ leaves the name that assets use
// as it was.
void RegisterUnitViews(TypeRegistry& types) {
    // Index and playerViewAnim are left out because they are set at run time, by
    // PlayerViewFactory::Create and by OnAwake.
    types.Class<PlayerView, Component>("PlayerView")
        .Member<&PlayerView::Turret>("Turret")
        .Member<&PlayerView::GunHole>("GunHole")
        .Member<&PlayerView::Chassis>("Chassis")
        .Member<&PlayerView::FrontWheels>("FrontWheels")
        .Member<&PlayerView::BackWheels>("BackWheels")
        .Member<&PlayerView::DeadStateFX>("DeadStateFX");
    types.Class<TankMarkerViewController, Component>("TankMarkerViewController")
        .Member<&TankMarkerViewController::animator>("animator")
        .Member<&TankMarkerViewController::sceneNodeCommon>("sceneNodeCommon")
        .Member<&TankMarkerViewController::sceneNodeSimple>("sceneNodeSimple")
        .Member<&TankMarkerViewController::sceneNodeVfxPowered>("sceneNodeVfxPowered");
    // A muzzleFlashDuration that no asset sets stays 0, and the timer of each flash is then due at
    // once.
    types.Class<PetView, Component>("PetView")
        .Member<&PetView::muzzle>("muzzle")
        .Member<&PetView::muzzleFlashTemplate>("muzzleFlashTemplate")
        .Member<&PetView::muzzleFlashDuration>("muzzleFlashDuration")
        .Member<&PetView::attachFlashToMuzzle>("attachFlashToMuzzle");
    types.Class<VfxView, Component>("VfxView")
        .Member<&VfxView::vfxRun>("vfxRun")
        .Member<&VfxView::vfxIdle>("vfxIdle")
        .Member<&VfxView::vfxStart>("vfxStart")
        .Method<&VfxView::StartIdle>("StartIdle")
        .Method<&VfxView::StartMoving>("StartMoving")
        .Method<&VfxView::DoStart>("DoStart")
        .Method<&VfxView::StopAll>("StopAll");
}

void RegisterSupplyViews(TypeRegistry& types) {
    types.Class<AnimatorSupplyDropView, Component>("AnimatorSupplyDropView")
        .Member<&AnimatorSupplyDropView::animator>("animator");
    // The two end points and the time of appearing are run-time state and stay unregistered. An
    // animDuration left at 0 puts the drop at the end of its curve without a flight.
    types.Class<OnDeathSupplyDropView, Component>("OnDeathSupplyDropView")
        .Member<&OnDeathSupplyDropView::animator>("animator")
        .Member<&OnDeathSupplyDropView::animDuration>("animDuration")
        .Member<&OnDeathSupplyDropView::animCurve>("animCurve");
}

}  // namespace

void RegisterMatchViewsTypes(TypeRegistry& types) {
    RegisterUnitViews(types);
    RegisterSupplyViews(types);
    RegisterMatchAudioTypes(types);

    GameplayCameraView::Register(types);
    types.Class<UICameraPrepositionView, Component>("UICameraPrepositionView")
        .Member<&UICameraPrepositionView::mainCamera>("mainCamera")
        .Member<&UICameraPrepositionView::views>("views");

    // PlayerViewController::CreateWithView depends on this link when it picks the model of a unit.
    types.Class<HostileVariant, Component>("HostileVariant").Member<&HostileVariant::prototype>("prototype");
    RegisterUnitBehaviours(types);
    RegisterWorldBehaviours(types);
    RegisterMovingBehaviours(types);
    RegisterRoadBehaviours(types);
    RegisterTemplateParts(types);
    RegisterFireWallViews(types);
}

}  // namespace Tav::Kel
