// The pick-ups that fall into an arena: what they give, and when and where they land.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// One kind of supply. The menus list these as the perks that the campaign unlocks.
struct SupplyRef : EntityRef {
    const SupplyDropRef* dropRef = nullptr;  ///< Must be a card drop or an effect drop.
    bool isUltimate = false;
    float catchRadius = 0;  ///< Added to the vehicle's radius.

    std::string lidName;
    std::string lidDescription;
    std::string lidUnlockDescription;  ///< Shown while it is locked.
    std::string icon;
    int order = 0;  ///< Sort key of the menus.
    /// Falls, outside versus play, once a mission beyond this index is complete; 0: always. The menus
    /// show it as unlocked from this index on, and hide it when negative.
    int unlockMission = 0;

    int weight = 0;         ///< Relative chance among timer and scripted drops.
    int weightRespawn = 0;  ///< Relative chance of being the drop at a respawn.
    std::string tag;        ///< What scripts ask for.
    std::string groupTag;   ///< Timer drops land only on points of the same group.

    // A timer drop lands after a delay drawn from this range, and then the next one starts.
    float spawnDelayMin = 0;
    float spawnDelayMax = 0;
    float firstSpawnDelay = 0;        ///< Added for the first drop of a match.
    float spawnMarkerAppearTime = 0;  ///< How long before the landing its marker shows.

    // Views under "VFX/ObjectsOnArena/".
    std::string templateOnSpawn;  ///< Of a timer or scripted drop.
    std::string templateOnDeath;  ///< Of a drop where a unit died.
    std::string templateOnKill;   ///< Of a drop where a unit respawns.

    // Unused.
    float fallSpeed = 0;
    float spawnHeightShift = 0;
};

/// What a supply gives.
struct SupplyDropRef : EntityRef {
    std::string lidOnPickedUp;  ///< A format that takes the card's name or the effect's numbers.
};

struct CardSupplyDropRef : SupplyDropRef {
    const CardRef* cardRef = nullptr;  ///< Joins the deck at level 1.
};

struct EffectSupplyDropRef : SupplyDropRef {
    const EffectRef* effectRef = nullptr;  ///< Applied on the unit that collects it.
};

/// A place in an arena where supplies land.
struct SupplyPointRef : EntityRef {
    std::string ldSceneName;  ///< The arena's level scene.
    std::string ldName;       ///< Id of the drop point in the level data.
    std::string tag;          ///< What scripts ask for.
    std::string groupTag;
    int weight = 0;
    int teamIndex = 0;  ///< Unused.
};

}  // namespace Tav::Kel
