/*
 * Derives the player's level from the experience currency, checks and applies nickname changes,
 * and looks up countries by code. No level is stored: it is searched anew in the sorted level list
 * at each request. Nickname data is read from and written to the shared game state, in memory
 * only.
 */
#include "rules/rules/player_rules.h"

#include <algorithm>

#include "content/meta/config.h"
#include "content/meta/progression.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/saturating.h"
#include "runtime/base/text.h"

namespace Tav::Kel {

PlayerRules::PlayerRules(PlayRules& playRules)
    : playRules_(playRules), levelRefs_(playRules.reference->GetAll<PlayerLvlRef>()) {
    // The binary search in FindLevelIndex needs this order. Levels with equal experience keep the
    // order of the reference data.
    std::ranges::stable_sort(levelRefs_, {}, &PlayerLvlRef::experience);
}

int64_t PlayerRules::GetExp() const {
    return playRules_.currencyRules.GetQuantity(CurrencyRules::CurrencyExp);
}

// Finds the first level that needs more than `experience` and steps back one. With levels at 0,
// 100 and 250, 99 gives index 0, 100 gives 1, and 250 or more gives 2.
int PlayerRules::FindLevelIndex(int64_t experience) const {
    const auto notReached = std::ranges::upper_bound(levelRefs_, experience, {}, &PlayerLvlRef::experience);
    return static_cast<int>(notReached - levelRefs_.begin()) - 1;
}

const PlayerLvlRef* PlayerRules::GetLevelAt(int levelIndex) const {
    return At(levelRefs_, levelIndex);
}

int64_t PlayerRules::GetRating() const {
    return playRules_.playerMatchmaking.GetScore();
}

const std::string& PlayerRules::GetNickname() const {
    return playRules_.gameState.player->nickName;
}

int PlayerRules::GetNicknameChangesRemaining() const {
    return playRules_.gameState.player->nicknameChangesRemaining;
}

int PlayerRules::GetTotalNicknameChangeCount() const {
    return playRules_.gameState.player->totalNicknameChangeCount;
}

// The first check that fails decides the result. A remaining change is required even for the first
// one, though that does not use it up.
NicknameChangeError PlayerRules::CheckNicknameChange(const std::string& newName) const {
    using enum NicknameChangeError;
    if (GetNicknameChangesRemaining() <= 0) return AlreadyChanged;
    // Index plus one is the level's number. A player who has never changed the name is exempt from
    // the minimum.
    if (GetCurrentLevelIndex() + 1 < NICKNAME_CHANGE_MIN_LEVEL && GetTotalNicknameChangeCount() >= 1)
        return TooLowLevel;
    if (newName == GetNickname()) return TheSame;

    const std::u16string units = ToUtf16(newName);
    if (std::ssize(units) < NICKNAME_LENGTH_MIN) return TooShort;
    if (std::ssize(units) > NICKNAME_LENGTH_MAX) return TooLong;
    // Comes after the length check, so one space is TooShort while two are Whitespaces.
    if (Trim(newName).empty()) return Whitespaces;
    return HasProhibitedSymbol(units) ? ProhibitedSymbols : None;
}

bool PlayerRules::HasProhibitedSymbol(const std::u16string& name) const {
    const CommonRef* prohibited = playRules_.reference->Find<CommonRef>("id_nickname_chars");
    // Each unit of the record's value is forbidden by itself. Without the record nothing is.
    return prohibited && name.find_first_of(ToUtf16(prohibited->value)) != std::u16string::npos;
}

NicknameChangeError PlayerRules::ChangeNickname(const std::string& newName) {
    const NicknameChangeError error = CheckNicknameChange(newName);
    if (error != NicknameChangeError::None) return error;

    Portable::PlayerState& player = *playRules_.gameState.player;
    player.nickName = newName;
    // Tested before the total grows. From 1 remaining and 0 made, the first change leaves 1 and 1,
    // the second 0 and 2, and a third is refused.
    if (player.totalNicknameChangeCount > 0) --player.nicknameChangesRemaining;
    player.totalNicknameChangeCount = SaturatingAdd(player.totalNicknameChangeCount, 1);
    return NicknameChangeError::None;
}

CountryRules::CountryRules(const IReference& reference) : reference_(reference) {
    // The field is still null during this lookup, so a missing default country leaves it null.
    defaultCountryRef_ = GetCountryByCode(DEFAULT_COUNTRY_CODE);
}

const CountryCodeRef* CountryRules::GetCountryByCode(std::string_view code) const {
    if (code.empty()) return defaultCountryRef_;
    const std::string wanted = ToLower(code);
    for (const CountryCodeRef* country : reference_.GetAll<CountryCodeRef>()) {
        if (ToLower(country->code) == wanted) return country;
    }
    return defaultCountryRef_;
}

}  // namespace Tav::Kel
