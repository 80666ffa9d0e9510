// An ability tunes one card at one level. Only a LaunchProjectileAbilityRef can be cast.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

struct AbilityRef : EntityRef {
    const CardRef* cardRef = nullptr;
    int level = 0;  ///< 0 or less: not among the card's abilities.

    // Unused.
    float castTime = 0;
    float duration = 0;
    float ui_field1 = 0;
    float ui_field2 = 0;
    float ui_field3 = 0;
    float ui_field4 = 0;
    float ui_field5 = 0;
    float ui_field6 = 0;
    float ui_field7 = 0;
    float ui_field8 = 0;
};

/// Launches a projectile at the aimed point or at the automatic target.
struct LaunchProjectileAbilityRef : AbilityRef {
    const LaunchProjectileEffectRef* effectRef = nullptr;
    std::string hudTemplate;         ///< Resource path of the aiming overlay.
    bool launchImmediately = false;  ///< Unused.
};

/// Unused.
struct MovementTanksAbilityRef : AbilityRef {
    float limitDistance = 0;
};

/// Unused.
struct AbilityVisualDataRef : EntityRef {
    std::string locName;
    std::string locDescription;
    std::string icon;
    std::string iconType;
    std::string field_name;
    std::string locNumberFormat;
    std::string locDeltaFormat;
    bool gameplayHudTip = false;
    int order = 0;
    const CardRef* cardId = nullptr;
};

}  // namespace Tav::Kel
