/*
 * Registers the one record class that tunes the touch controls, pairing each field with a data
 * name of the same spelling. It has no base class among the records here and links to no other
 * record.
 */
#include "content/combat/hud_config.h"

#include "content/registration/record_class.h"

namespace Tav::Kel {

void RegisterHudConfigRecords(TypeRegistry& types) {
    // The tap limit is inclusive: at 0.2, a touch of exactly 0.2 is still a tap. A
    // `moveMarkerRadius` of 3 puts the marker 5 from the centre of a vehicle of radius 2.
    RecordClass<HUDConfigRef>(types, "HUDConfigRef")
        .Member<&HUDConfigRef::clickTimeThreshold>("clickTimeThreshold")
        .Member<&HUDConfigRef::sensitivityTouchPad>("sensitivityTouchPad")
        .Member<&HUDConfigRef::moveMarkerRadius>("moveMarkerRadius")
        .Member<&HUDConfigRef::moveHintDelay>("moveHintDelay")
        .Member<&HUDConfigRef::shootTapHintDelay>("shootTapHintDelay")
        .Member<&HUDConfigRef::shootDragHintDelay>("shootDragHintDelay")
        .Member<&HUDConfigRef::shootDragOverTapHintDelay>("shootDragOverTapHintDelay")
        .Member<&HUDConfigRef::horizontalAimScrollPercent>("horizontalAimScrollPercent")
        .Member<&HUDConfigRef::horizontalAimScrollSpeed>("horizontalAimScrollSpeed")
        .Member<&HUDConfigRef::verticalAimScrollPercent>("verticalAimScrollPercent")
        .Member<&HUDConfigRef::verticalAimScrollSpeed>("verticalAimScrollSpeed")
        .Member<&HUDConfigRef::tutorialDistanceToMove>("tutorialDistanceToMove");
}

}  // namespace Tav::Kel
