/*
 * Presents the player's level, name and match records as the rules hold them at the time of each
 * call; the id and the timeout for match results are fixed at construction. The rules count levels
 * by index from 0, and the methods here turn that into a number from 1 and into the neighbouring
 * levels. Two actions write: a name change through Save and a change signal, and a match record
 * update through Commit.
 */
#include "rules/meta_models/player_model.h"

#include "content/meta/config.h"
#include "rules/meta_models/meta_model.h"
#include "rules/meta_models/tutorial_model.h"
#include "rules/rules/play_rules.h"

namespace Tav::Kel {

PlayerModel::PlayerModel(IMetaModel& metaModel, MetaContext context, std::string playerId,
                         const SystemConfigRef* systemConfigRef)
    : id(std::move(playerId)),
      metaModel_(metaModel),
      context_(context),
      awaitMatchResultTimeout_(
          TimeSpan::FromSeconds(static_cast<double>(Require(systemConfigRef).awaitMatchResultTimeout))) {}

int64_t PlayerModel::exp() const {
    return context_.rules.player.GetExp();
}

int64_t PlayerModel::level() const {
    return context_.rules.player.GetCurrentLevelIndex() + 1;
}

int64_t PlayerModel::maxLevel() const {
    return context_.rules.player.GetLevelCount();
}

const PlayerLvlRef* PlayerModel::levelRef() const {
    return context_.rules.player.GetCurrentLevelRef();
}

const PlayerLvlRef* PlayerModel::prevLevelRef() const {
    const int index = context_.rules.player.GetCurrentLevelIndex();
    return index == 0 ? nullptr : context_.rules.player.GetLevelAt(index - 1);
}

const PlayerLvlRef* PlayerModel::nextLevelRef() const {
    const int index = context_.rules.player.GetCurrentLevelIndex() + 1;
    // maxLevel() is a count, so the last valid index is one less. With 30 levels, index 28 leads
    // to level 29 by index, while index 29 would lead to 30 and gives null.
    return index < maxLevel() ? context_.rules.player.GetLevelAt(index) : nullptr;
}

const std::string& PlayerModel::nickname() const {
    return context_.rules.player.GetNickname();
}

int PlayerModel::nicknameChangesRemaining() const {
    return context_.rules.player.GetNicknameChangesRemaining();
}

int PlayerModel::totalNicknameChangeCount() const {
    return context_.rules.player.GetTotalNicknameChangeCount();
}

int PlayerModel::minLevelToChangeNickname() const {
    return context_.rules.player.GetMinLevelToChangeNickname();
}

NicknameChangeError PlayerModel::CheckNicknameChange(const std::string& newName) const {
    return context_.rules.player.CheckNicknameChange(newName);
}

Task<NicknameChangeError> PlayerModel::ChangeNicknameTask(std::string newName) {
    const NicknameChangeError result = context_.rules.player.ChangeNickname(newName);
    if (result == NicknameChangeError::None) {
        // The name is saved before anyone hears of it, and the tutorial is told before the general
        // signal goes out.
        context_.Save();
        metaModel_.tutorial().OnNicknameChanged();
        context_.callbacks.NotifyChanged();
    }
    co_return result;
}

const PlayerMatchRecord& PlayerModel::GetMatchRecord(const std::string& raceId) const {
    return context_.rules.playerMatchmaking.GetMatchRecord(raceId);
}

QueryEnumerable<PlayerMatchRecord> PlayerModel::GetMatchRecords() const {
    return context_.rules.playerMatchmaking.GetMatchRecords();
}

bool PlayerModel::HasMatchRecordsToUpdate() const {
    // With no records all_of is true, so an empty list needs no update.
    return !std::ranges::all_of(context_.rules.gameState.matchRecords, &PlayerMatchRecord::hasResult);
}

bool PlayerModel::AwaitMatchResultTimeHasExpired(const std::string& raceId) const {
    const PlayerMatchRecord& record = GetMatchRecord(raceId);
    // A record that has its result never expires. For the others the limit is exclusive: with a
    // timeout of 60 seconds, an age of exactly 60 has not expired yet.
    return !record.hasResult() &&
           context_.rules.timeContext->utcTime() - record.creationTime > awaitMatchResultTimeout_;
}

Task<> PlayerModel::UpdateMatchRecordsAsync() {
    // The flag is read here but not set, so it is up to the code that runs an update to raise and
    // lower it.
    if (!isUpdatingMatchRecords && HasMatchRecordsToUpdate()) context_.Commit();
    co_return;
}

bool PlayersModel::IsSelf(std::string_view playerId) {
    return playerId == PlayRules::playerId();
}

}  // namespace Tav::Kel
