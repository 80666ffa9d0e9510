/*
 * Registers the components of a level scene, with their enums, under the names by which the
 * registry knows them. RegisterSimulationSceneTypes first has the path types registered, then adds
 * the layout markers, the gate, element and geometry components, and the way point tools. It
 * covers fields and, for two components, a method that can be reached by name.
 */
#include "simulation/scene/scene_types.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/scene/level_components.h"
#include "simulation/scene/level_markers.h"
#include "simulation/scene/way_points.h"

namespace Tav::Kel {

void RegisterSimulationSceneTypes(TypeRegistry& types) {
    // Comes first because LevelAreaMarker below has a field of type LevelData::AreaType, which
    // this call registers.
    RegisterPathTypes(types);

    types.Class<LevelSpawnPointMarker, Component>("LevelSpawnPointMarker")
        .Member<&LevelSpawnPointMarker::teamIndex>("teamIndex")
        .Member<&LevelSpawnPointMarker::pointTag>("pointTag");
    // `pointId` is registered for both drop point markers, although BuildLevelData takes the id
    // from the name of the node.
    types.Class<SupplyDropPointMarker, Component>("SupplyDropPointMarker")
        .Member<&SupplyDropPointMarker::pointId>("pointId");
    types.Class<StarDropPointMarker, Component>("StarDropPointMarker")
        .Member<&StarDropPointMarker::pointId>("pointId");
    types.Class<LevelAreaMarker, Component>("LevelAreaMarker").Member<&LevelAreaMarker::areaType>("areaType");

    // The private `isOpen_` is not listed, so the registered fields do not tell whether a gate is
    // open; a new gate starts closed until OpenGate runs.
    types.Class<GateInfo, Component>("GateInfo")
        .Member<&GateInfo::gameAnimator>("gameAnimator")
        .Member<&GateInfo::gateCollider>("gateCollider")
        .Member<&GateInfo::activationFx>("activationFx")
        .Member<&GateInfo::layerMask>("layerMask")
        .Member<&GateInfo::onTriggerStay>("onTriggerStay")
        .Method<&GateInfo::OpenGate>("OpenGate");
    types.Class<LevelElement, Component>("LevelElement")
        .Member<&LevelElement::elementTag>("elementTag")
        .Member<&LevelElement::content>("content");
    // Each enumerator is listed by hand, so a new surface type needs an entry here as well as in
    // the enum.
    types.Enum<TrackSurfaceType>("TrackSurfaceType", {{"Sand", TrackSurfaceType::Sand},
                                                      {"Snow", TrackSurfaceType::Snow},
                                                      {"Oil", TrackSurfaceType::Oil},
                                                      {"Unknown", TrackSurfaceType::Unknown}});
    types.Class<TrackSurfaceTypeSelector, Component>("TrackSurfaceTypeSelector")
        .Member<&TrackSurfaceTypeSelector::SurfaceType>("SurfaceType");
    types.Class<GeometrySceneInfo, Component>("GeometrySceneInfo")
        .Member<&GeometrySceneInfo::rootGeometry>("rootGeometry");

    // A nested type is named with its outer type and a dot, as in the path types.
    types.Enum<WayPointMarker::Type>("WayPointMarker.Type", {{"Stop", WayPointMarker::Type::Stop}});
    types.Class<WayPointMarker, Component>("WayPointMarker").Member<&WayPointMarker::type>("type");
    types.Class<WayPointManager, Component>("WayPointManager")
        .Member<&WayPointManager::obstacles>("obstacles")
        .Member<&WayPointManager::level>("level");
    types.Class<WayPointBuilder, Component>("WayPointBuilder")
        .Member<&WayPointBuilder::from>("from")
        .Member<&WayPointBuilder::distance>("distance")
        .Member<&WayPointBuilder::raycastTarget>("raycastTarget")
        .Member<&WayPointBuilder::pointParent>("pointParent")
        .Member<&WayPointBuilder::raycastStep>("raycastStep")
        .Method<&WayPointBuilder::Rebuild>("Rebuild");
}

}  // namespace Tav::Kel
