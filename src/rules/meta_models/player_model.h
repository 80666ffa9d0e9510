// The player's profile: level, nickname and the records of the latest matches.
#pragma once

#include <string>

#include "foundation/portable_core/query.h"
#include "rules/meta_models/meta_events.h"
#include "rules/rules/player_rules.h"
#include "rules/state/game_state.h"

namespace Tav::Kel {

class IMetaModel;

class PlayerModel {
public:
    PlayerModel(IMetaModel& metaModel, MetaContext context, std::string playerId,
                const SystemConfigRef* systemConfigRef);

    const std::string id;
    bool isUpdatingMatchRecords = false;

    int64_t exp() const;
    /// Counted from 1.
    int64_t level() const;
    int64_t maxLevel() const;
    const PlayerLvlRef* levelRef() const;
    /// Null at the first level.
    const PlayerLvlRef* prevLevelRef() const;
    /// Null at the last level.
    const PlayerLvlRef* nextLevelRef() const;

    const std::string& nickname() const;
    int nicknameChangesRemaining() const;
    int totalNicknameChangeCount() const;
    int minLevelToChangeNickname() const;
    NicknameChangeError CheckNicknameChange(const std::string& newName) const;
    /// Has ended when it is returned. Changes nothing unless the result is None.
    Task<NicknameChangeError> ChangeNicknameTask(std::string newName);

    /// Throws when there is none.
    const PlayerMatchRecord& GetMatchRecord(const std::string& raceId) const;
    QueryEnumerable<PlayerMatchRecord> GetMatchRecords() const;
    /// Whether any record lacks its result.
    bool HasMatchRecordsToUpdate() const;
    bool AwaitMatchResultTimeHasExpired(const std::string& raceId) const;
    /// Keeps a failure silent.
    void UpdateMatchRecords() { UpdateMatchRecordsAsync().Ignore(); }
    Task<> UpdateMatchRecordsAsync();

private:
    IMetaModel& metaModel_;
    MetaContext context_;
    TimeSpan awaitMatchResultTimeout_;
};

namespace PlayersModel {

bool IsSelf(std::string_view playerId);

}  // namespace PlayersModel

}  // namespace Tav::Kel
