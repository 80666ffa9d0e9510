/*
 * Gives each card a sorted list of its own abilities and answers lookups by level from it.
 * CacheReference builds the list from the whole reference, and GetAbilityByLevel reads it, so the
 * caching must come first.
 */
#include "content/combat/cards.h"

#include <algorithm>

#include "content/abilities/abilities.h"
#include "content/registration/record_class.h"
#include "reference/reference.h"
#include "runtime/base/format.h"

namespace Tav::Kel {

// Matches by pointer, so the abilities' cardRef must already be set. The list borrows the records
// and does not own them.
void CardRef::CacheReference(const IReference& reference) {
    // Without this, a second run would list every ability twice.
    abilities_.clear();
    for (const AbilityRef* ability : reference.GetAll<AbilityRef>()) {
        if (ability->cardRef == this && ability->level > 0) abilities_.push_back(ability);
    }
    // Abilities of equal level keep the order in which GetAll gave them. Levels 2, 0, 1 become 1,
    // 2.
    std::ranges::stable_sort(abilities_, {}, &AbilityRef::level);
}

const AbilityRef* CardRef::GetAbilityByLevel(int level) const {
    // std::ssize is signed, so a negative level is compared correctly. With two abilities, 2
    // yields index 1 and 3 throws.
    if (level < 1 || level > std::ssize(abilities_)) {
        throw ArgumentOutOfRangeException(Format("Card '{0}' has no ability for level {1}", id, level));
    }
    return abilities_[level - 1];
}

// The private abilities_ is not registered, as CacheReference derives it.
void RegisterCardRecords(TypeRegistry& types) {
    RecordClass<CardRef>(types, "CardRef")
        .Member<&CardRef::locName>("locName")
        .Member<&CardRef::iconGame>("iconGame")
        .Member<&CardRef::cost>("cost")
        .Member<&CardRef::arena>("arena")
        .Member<&CardRef::order>("order")
        .Member<&CardRef::rarityRef>("rarityRef")
        .Member<&CardRef::locDescription>("locDescription")
        .Member<&CardRef::iconMenu>("iconMenu")
        .Member<&CardRef::visualCast>("visualCast")
        .Member<&CardRef::visualEffect>("visualEffect")
        .Member<&CardRef::soundCast>("soundCast")
        .Member<&CardRef::soundEffect>("soundEffect")
        .Member<&CardRef::castTime>("castTime")
        .Member<&CardRef::ultimatePointsCost>("ultimatePointsCost")
        .Member<&CardRef::typeRef>("typeRef")
        .Member<&CardRef::pregenerationVFXName>("pregenerationVFXName")
        .Member<&CardRef::castType>("castType")
        .Member<&CardRef::winCount>("winCount");
    RecordClass<CardRarityRef>(types, "CardRarityRef")
        .Member<&CardRarityRef::sortIndex>("sortIndex")
        .Member<&CardRarityRef::locName>("locName")
        .Member<&CardRarityRef::colorRect>("colorRect")
        .Member<&CardRarityRef::colorText>("colorText")
        .Member<&CardRarityRef::icon>("icon")
        .Member<&CardRarityRef::overcap>("overcap")
        .Member<&CardRarityRef::tournamentLevel>("tournamentLevel")
        .Member<&CardRarityRef::cardCost>("cardCost")
        .Member<&CardRarityRef::partsConversionStep>("partsConversionStep")
        .Member<&CardRarityRef::partsConversionReward>("partsConversionReward")
        .Member<&CardRarityRef::donationRewards>("donationRewards");
    RecordClass<CardTypeRef>(types, "CardTypeRef")
        .Member<&CardTypeRef::locName>("locName")
        .Member<&CardTypeRef::sortIndex>("sortIndex");
}

}  // namespace Tav::Kel
