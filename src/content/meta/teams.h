// The settings of player teams and of their card exchange. They are loaded and stored, and the game reads
// none of them.
#pragma once

#include <optional>

#include "content/record.h"
#include "runtime/base/date_time.h"

namespace Tav::Kel {

struct TeamsConfigRef : EntityRef {
    int teamSize = 0;
    Amounts createPrice;
    int nameMinLength = 0;
    int nameMaxLength = 0;
    int descriptionMinLength = 0;
    int descriptionMaxLength = 0;
    int chatReplayDescriptionMaxLength = 0;
    std::optional<std::string> prohibitedSymbols;  ///< Empty rather than missing once loaded.
    std::vector<std::string> joinPolicyOrder;
    int searchPageSize = 0;
    int searchMinRatingStep = 0;
    int searchMinRatingMaxValue = 0;
    int settingsMinRatingStep = 0;
    int settingsMinRatingMaxValue = 0;

    void CacheReference(const IReference& reference) override;

    /// Every badge, in ascending `order`.
    const std::vector<const TeamBadgeRef*>& badgeRefs() const { return badgeRefs_; }
    /// The UTF-16 code units of `prohibitedSymbols`, repeats included.
    const std::u16string& prohibitedChars() const { return prohibitedChars_; }

private:
    std::vector<const TeamBadgeRef*> badgeRefs_;
    std::u16string prohibitedChars_;
};

struct TeamBadgeRef : EntityRef {
    std::string iconPath;
    int order = 0;
};

/// The rules of the card exchange.
struct ExchangerRef : EntityRef {
    const CardRarityRef* commonRarityRef = nullptr;
    const CardRarityRef* rareRarityRef = nullptr;
    const CardRarityRef* epicRarityRef = nullptr;
    int commonMultiplier = 0;
    int rareMultiplier = 0;
    int epicMultiplier = 0;
    NullableList<DayOfWeek> enableEpicRequest;
    const CommonRef* lifeTime = nullptr;
    const CommonRef* cooldownTime = nullptr;
    const CommonRef* cooldownTimeNewMember = nullptr;
};

/// The limits of the card exchange in one arena.
struct ExchangeArenaRef : EntityRef {
    const ArenaRef* arena = nullptr;
    int commonRequestLimit = 0;
    int rareRequestLimit = 0;
    int epicRequestLimit = 0;
    int commonDonateLimit = 0;
    int rareDonateLimit = 0;
    int epicDonateLimit = 0;
    int dailyDonationLimit = 0;
};

}  // namespace Tav::Kel
