/*
 * Tells a type registry the names under which scene objects, assets, colliders and the battery
 * state can be reached as data. One function makes all the registrations on the registry it is
 * given. An entry made with Property goes through a getter and a setter, so a write runs the
 * setter's logic, while Member points straight at the field.
 */
#include "engine/scene/scene_types.h"

#include "engine/physics/collider.h"
#include "engine/resources/asset.h"
#include "engine/resources/field_reader.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/transform.h"
#include "engine/system/system_info.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

// Each base is registered above the types that name it, such as Component before Transform and
// Collider; new types should keep to that order.
void RegisterSceneTypes(TypeRegistry& types) {
    types.Class<SceneObject>("SceneObject");
    types.Class<SceneNode, SceneObject>("SceneNode")
        .Property<&SceneNode::name, &SceneNode::SetName>("name")
        .Property<&SceneNode::activeSelf, &SceneNode::SetActive>("active")
        .Method<&SceneNode::SetActive>("SetActive");
    types.Class<Component, SceneObject>("Component")
        .Property<&Component::enabled, &Component::SetEnabled>("enabled");
    // Assets only ever speak of the local pose.
    types.Class<Transform, Component>("Transform")
        .Property<&Transform::localPosition, &Transform::SetLocalPosition>("position")
        .Property<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>("rotation")
        .Property<&Transform::localScale, &Transform::SetLocalScale>("scale");

    types.Class<LayerMask>("LayerMask").Member<&LayerMask::value>("bits");
    types.Class<SceneCall>("SceneCall")
        .Member<&SceneCall::target>("target")
        .Member<&SceneCall::method>("method")
        .Member<&SceneCall::argument>("argument");
    // Static, because the registration is handed the reader's address, which must outlast this
    // call. The cast from void* holds only for a SceneEvent, so the reader cannot be shared with
    // another type.
    static constexpr CustomElementReader readsCalls{
        [](void* event, const AssetElement& element, const FieldReader& reader) {
            // The element is read straight into the list, so an event can be given as its calls
            // alone.
            reader.Read(element, TypedPtrTo(static_cast<SceneEvent*>(event)->calls));
        }};
    types.Class<SceneEvent>("SceneEvent").Member<&SceneEvent::calls>("calls").Extension(&readsCalls);

    types.Class<Asset>("Asset");
    types.Class<TextAsset, Asset>("TextAsset").Member<&TextAsset::text>("text");

    types.Class<Collider, Component>("Collider")
        .Member<&Collider::center>("center")
        .Member<&Collider::isTrigger>("isTrigger");
    types.Class<BoxCollider, Collider>("BoxCollider").Member<&BoxCollider::size>("size");
    types.Class<SphereCollider, Collider>("SphereCollider").Member<&SphereCollider::radius>("radius");

    // The names are spelled out by hand: a new enumerator needs its own pair here.
    types.Enum<BatteryStatus>("BatteryStatus", {{"Unknown", BatteryStatus::Unknown},
                                                {"Charging", BatteryStatus::Charging},
                                                {"Discharging", BatteryStatus::Discharging},
                                                {"NotCharging", BatteryStatus::NotCharging},
                                                {"Full", BatteryStatus::Full}});
}

}  // namespace Tav
