/*
 * Draws the buttons and handles their clicks in the same pass over a fixed list of actions.
 * OnStart has to find the animator first, because a click goes straight to it.
 */
#include "rendering/scene_effects/edit_animations.h"

#include "engine/animation/animator.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Pairs a trigger with a value for the shared "Cruise_blend" parameter: -1 for left, 1 for right
// and 0 for forward.
AnimTrigger Turn(const char* trigger, float blend) {
    return {trigger, AnimValue{"Cruise_blend", blend}};
}

}  // namespace

void AnimValue::Apply(Animator& animator) const {
    animator.SetFloat(valueBlendId, valueBlend);
}

void AnimTrigger::Apply(Animator& animator) const {
    animator.SetTrigger(valueNameId);
    // Plain triggers carry no value and leave the animator's floats as they are.
    if (animValue) animValue->Apply(animator);
}

void editAnimations::OnStart() {
    animator_ = GetComponentInChildren<Animator>();
}

void editAnimations::OnGui() {
    // Built once, on the first call. Bare strings become actions through the converting
    // constructor, with no value attached.
    static const AnimTrigger kActions[] = {"Wait",
                                           "Acceleration",
                                           "Cruise_random",
                                           "Deceleration",
                                           "Stop",
                                           "Struggle",
                                           Turn("TurnLeft", -1),
                                           Turn("TurnRight", 1),
                                           Turn("TurnForward", 0),
                                           "EatMyDust",
                                           "FinishFirst",
                                           "FinishSecond",
                                           "FinishThird",
                                           "DamageTaken",
                                           "DamageDeceleration",
                                           "DamageAcceleration",
                                           "Death",
                                           "KillAll",
                                           "Danger",
                                           "Overtaking",
                                           "DeathSoClose",
                                           "Heal"};
    Rect button(10, 10, 100, 25);
    for (const AnimTrigger& action : kActions) {
        // The trigger's name doubles as the label, so changing a string changes both. The animator
        // is dereferenced only on a click.
        if (Gui::Button(button, action.valueNameId)) action.Apply(*animator_);
        // Buttons start 30 pixels apart, at 10, 40, 70 and so on; the last of the 22 ends at 665.
        button.y += button.height + 5;
    }
}

void RegisterEditAnimations(TypeRegistry& types) {
    types.Class<editAnimations, Component>("editAnimations");
}

}  // namespace Tav
