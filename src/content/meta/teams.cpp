/*
 * Registers the records of teams, badges and the card exchange, and derives two lookup values for
 * the team settings. The loader fills the plain members; CacheReference then builds the sorted
 * badge list and the UTF-16 form of the prohibited symbols from them and from the record store.
 * Until it has run, both getters return empty collections.
 */
#include "content/meta/teams.h"

#include <algorithm>

#include "content/combat/cards.h"
#include "content/meta/config.h"
#include "content/meta/progression.h"
#include "content/registration/record_class.h"
#include "reference/reference.h"
#include "runtime/base/text.h"

namespace Tav::Kel {

// Needs the badges to be in the store already. Both results are assigned, not appended, so a
// repeated call replaces them and leaves no duplicates.
void TeamsConfigRef::CacheReference(const IReference& reference) {
    // Without this, a missing attribute would leave the optional empty, and dereferencing it below
    // would be undefined behaviour.
    if (!prohibitedSymbols) prohibitedSymbols.emplace();
    badgeRefs_ = reference.GetAll<TeamBadgeRef>();
    // Badges with the same order keep the sequence GetAll gave them: A, B, C with orders 2, 1, 2
    // become B, A, C. A badge without the attribute counts as order 0.
    std::ranges::stable_sort(badgeRefs_, {}, &TeamBadgeRef::order);
    // A character beyond U+FFFF becomes two units, so U+1F600 adds D83D and DE00 as separate
    // entries.
    prohibitedChars_ = ToUtf16(*prohibitedSymbols);
}

void RegisterTeamRecords(TypeRegistry& types) {
    // The last two entries are properties, because their fields are private and computed by
    // CacheReference; only the getters can be named here.
    RecordClass<TeamsConfigRef>(types, "TeamsConfigRef")
        .Member<&TeamsConfigRef::teamSize>("teamSize")
        .Member<&TeamsConfigRef::createPrice>("createPrice")
        .Member<&TeamsConfigRef::nameMinLength>("nameMinLength")
        .Member<&TeamsConfigRef::nameMaxLength>("nameMaxLength")
        .Member<&TeamsConfigRef::descriptionMinLength>("descriptionMinLength")
        .Member<&TeamsConfigRef::descriptionMaxLength>("descriptionMaxLength")
        .Member<&TeamsConfigRef::chatReplayDescriptionMaxLength>("chatReplayDescriptionMaxLength")
        .Member<&TeamsConfigRef::prohibitedSymbols>("prohibitedSymbols")
        .Member<&TeamsConfigRef::joinPolicyOrder>("joinPolicyOrder")
        .Member<&TeamsConfigRef::searchPageSize>("searchPageSize")
        .Member<&TeamsConfigRef::searchMinRatingStep>("searchMinRatingStep")
        .Member<&TeamsConfigRef::searchMinRatingMaxValue>("searchMinRatingMaxValue")
        .Member<&TeamsConfigRef::settingsMinRatingStep>("settingsMinRatingStep")
        .Member<&TeamsConfigRef::settingsMinRatingMaxValue>("settingsMinRatingMaxValue")
        .Property<&TeamsConfigRef::badgeRefs>("badgeRefs")
        .Property<&TeamsConfigRef::prohibitedChars>("prohibitedChars");
    RecordClass<TeamBadgeRef>(types, "TeamBadgeRef")
        .Member<&TeamBadgeRef::iconPath>("iconPath")
        .Member<&TeamBadgeRef::order>("order");
    // The three times are links to CommonRef records, not numbers. A missing enableEpicRequest
    // list stays distinct from an empty one in the stored forms.
    RecordClass<ExchangerRef>(types, "ExchangerRef")
        .Member<&ExchangerRef::commonRarityRef>("commonRarityRef")
        .Member<&ExchangerRef::rareRarityRef>("rareRarityRef")
        .Member<&ExchangerRef::epicRarityRef>("epicRarityRef")
        .Member<&ExchangerRef::commonMultiplier>("commonMultiplier")
        .Member<&ExchangerRef::rareMultiplier>("rareMultiplier")
        .Member<&ExchangerRef::epicMultiplier>("epicMultiplier")
        .Member<&ExchangerRef::enableEpicRequest>("enableEpicRequest")
        .Member<&ExchangerRef::lifeTime>("lifeTime")
        .Member<&ExchangerRef::cooldownTime>("cooldownTime")
        .Member<&ExchangerRef::cooldownTimeNewMember>("cooldownTimeNewMember");
    RecordClass<ExchangeArenaRef>(types, "ExchangeArenaRef")
        .Member<&ExchangeArenaRef::arena>("arena")
        .Member<&ExchangeArenaRef::commonRequestLimit>("commonRequestLimit")
        .Member<&ExchangeArenaRef::rareRequestLimit>("rareRequestLimit")
        .Member<&ExchangeArenaRef::epicRequestLimit>("epicRequestLimit")
        .Member<&ExchangeArenaRef::commonDonateLimit>("commonDonateLimit")
        .Member<&ExchangeArenaRef::rareDonateLimit>("rareDonateLimit")
        .Member<&ExchangeArenaRef::epicDonateLimit>("epicDonateLimit")
        .Member<&ExchangeArenaRef::dailyDonationLimit>("dailyDonationLimit");
}

}  // namespace Tav::Kel
