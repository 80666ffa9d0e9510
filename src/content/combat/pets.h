// The companions that float beside the player and cast an effect at a fixed interval.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// Every pet also needs an entry under its id in the vehicle geometry, which says where its casts start.
struct PetRef : EntityRef {
    std::string lidName;
    std::string lidDescription;
    std::string lidPerk;
    PetUIMode displayMode = PetUIMode::Stats;
    std::string uiModel;          ///< Resource path of the model shown in the menus.
    std::string uiModelSettings;  ///< Name of the render settings for `uiModel`.
    float uiDamage = 0;           ///< Shown scaled by the vehicle's damage multiplier.
    float uiDPS = 0;              ///< Shown scaled by the vehicle's damage multiplier.
    float uiAttackSpeed = 0;
    int order = 0;  ///< Sort key of the shop.
    Amounts price;  ///< Empty: free.

    const EffectRef* castEffectRef = nullptr;
    float castInterval = 0;
    PetCastTarget castTarget = PetCastTarget::AutoTarget;
    bool castAtBody = false;                      ///< Aim at the target's body instead of the ground.
    const SupplyRef* passiveSupplyRef = nullptr;  ///< Its effect drop is applied on the owner at the start.

    float centerOffsetZ = 0;  ///< Of the followed point from the owner, along the world's z axis.
    float minFollowDist = 0;
    float maxFollowDist = 0;
    float minFollowSpeed = 0;
    float maxFollowSpeed = 0;
    float arrivalDist = 0;  ///< Over this distance the pet slows from its greatest to its least speed.

    float turnSpeed = 0;                    ///< Degrees per second.
    float rotateTowardsNextTargetTime = 0;  ///< How long before a cast at its owner it faces the owner.
    float lookAtTargetAfterCastTime = 0;    ///< How long after such a cast it keeps facing the owner.

    std::string model;     ///< Resource path of the match view template.
    float offsetY = 0;     ///< Height at which it floats.
    float amplitudeY = 0;  ///< Of its bobbing.
    float frequencyY = 0;  ///< Of its bobbing, cycles per second.

    std::string icon;  ///< Unused.
};

}  // namespace Tav::Kel
