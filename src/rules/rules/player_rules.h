// The player as a person: level, nickname and country.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/fwd.h"
#include "reference/entity_ref.h"

namespace Tav::Kel {

class PlayRules;

enum class NicknameChangeError {
    None,
    TooShort,
    TooLong,
    ProhibitedWords,
    ProhibitedSymbols,
    Whitespaces,
    AlreadyChanged,
    TheSame,
    TooLowLevel
};

class PlayerRules {
public:
    // Lengths are in UTF-16 units.
    static constexpr int NICKNAME_LENGTH_MIN = 2;
    static constexpr int NICKNAME_LENGTH_MAX = 15;
    static constexpr int NICKNAME_CHANGE_MIN_LEVEL = 1;

    explicit PlayerRules(PlayRules& playRules);

    int64_t GetExp() const;
    /// One less than the level's number; -1 below the first level.
    int FindLevelIndex(int64_t experience) const;
    int GetCurrentLevelIndex() const { return FindLevelIndex(GetExp()); }
    int GetLevelCount() const { return static_cast<int>(levelRefs_.size()); }
    /// Throws outside the list.
    const PlayerLvlRef* GetLevelAt(int levelIndex) const;
    /// Throws below the first level.
    const PlayerLvlRef* GetCurrentLevelRef() const { return GetLevelAt(GetCurrentLevelIndex()); }
    int64_t GetRating() const;

    const std::string& GetNickname() const;
    int GetNicknameChangesRemaining() const;
    int GetTotalNicknameChangeCount() const;
    int GetMinLevelToChangeNickname() const { return NICKNAME_CHANGE_MIN_LEVEL; }
    NicknameChangeError CheckNicknameChange(const std::string& newName) const;
    /// Changes nothing unless the result is None. The first change does not use up a remaining one.
    NicknameChangeError ChangeNickname(const std::string& newName);

private:
    bool HasProhibitedSymbol(const std::u16string& name) const;

    PlayRules& playRules_;
    std::vector<const PlayerLvlRef*> levelRefs_;  ///< In ascending experience.
};

class CountryRules {
public:
    static constexpr const char* DEFAULT_COUNTRY_CODE = "O1";

    explicit CountryRules(const IReference& reference);

    /// Ignores case. An unknown or empty code gives the default country, or null when there is none.
    const CountryCodeRef* GetCountryByCode(std::string_view code) const;

private:
    const IReference& reference_;
    const CountryCodeRef* defaultCountryRef_ = nullptr;
};

}  // namespace Tav::Kel
