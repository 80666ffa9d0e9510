// The cards of a unit's deck. Casting one spends energy and applies its ability for the card's level.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

struct CardRef : EntityRef {
    std::string locName;
    std::string iconGame;  ///< Shown by the reward particles of the menu.
    int cost = 0;          ///< Energy per cast.
    int arena = 0;         ///< The arena level from which chests hold it.
    int order = 0;         ///< Position among the cards of its rarity.
    const CardRarityRef* rarityRef = nullptr;

    // Unused.
    std::string locDescription;
    std::string iconMenu;
    std::string visualCast;
    std::string visualEffect;
    std::string soundCast;
    std::string soundEffect;
    float castTime = 0;
    float ultimatePointsCost = 0;
    const CardTypeRef* typeRef = nullptr;
    NullableMap<std::string, int> pregenerationVFXName;
    CardCastType castType = CardCastType::None;
    int winCount = 0;

    void CacheReference(const IReference& reference) override;

    /// Goes by position, counted from 1, so a missing or repeated level shifts the ones after it. Throws
    /// outside the list.
    const AbilityRef* GetAbilityByLevel(int level) const;
    /// The card's abilities with a level above 0, in ascending level.
    const std::vector<const AbilityRef*>& GetOrderedAbilities() const { return abilities_; }

private:
    std::vector<const AbilityRef*> abilities_;
};

struct CardRarityRef : EntityRef {
    int sortIndex = 0;  ///< Rank from 0; selects the card amount of a ChestDropRef.

    // Unused.
    std::string locName;
    std::string colorRect;
    std::string colorText;
    std::string icon;
    int overcap = 0;
    int tournamentLevel = 0;
    NullableMap<EntityRefId, int> cardCost;
    int partsConversionStep = 0;
    Nullable<Amounts> partsConversionReward;
    Nullable<Amounts> donationRewards;
};

/// Unused.
struct CardTypeRef : EntityRef {
    std::string locName;
    int sortIndex = 0;
};

}  // namespace Tav::Kel
