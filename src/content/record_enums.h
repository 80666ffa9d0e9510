// The fixed choices of the records. The XML gives a value by its name, the binary form by its number, so
// neither names nor order may change.
#pragma once

namespace Tav::Kel {

enum class CardCastType { None, Movement, Projectile };

enum class ConeBulletsDistributeType {
    FromCenter,  ///< The arc is split into count + 1 equal parts; neither edge gets a projectile.
    FromEdges,   ///< The projectiles alternate between the two edges and move inwards.
};

enum class MissionType { Campaign, Versus, Arc };

enum class PetCastTarget {
    AutoTarget,  ///< The owner's automatic target; no cast while there is none.
    Caster,      ///< The owner.
};

/// What a pet's card in the shop shows.
enum class PetUIMode { Stats, Perk };

enum class ReturnScreenAfterMission { MainMenu, Map, MapRegion, Raid, Training };

enum class StageActionTrigger { OnMissionComplete, OnTimer };

/// The moment from which a resource recovers while it has no stored start time.
enum class StartRecoveryType { OnCreation, OnTutorialFinished };

enum class EffectType { Attack };

enum class Rarity { Common, Rare, Epic, Legendary };

}  // namespace Tav::Kel
