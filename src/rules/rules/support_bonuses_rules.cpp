#include "rules/rules/support_bonuses_rules.h"

#include "engine/system/preferences.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"

namespace Tav::Kel {

namespace {

/// Null when the member is missing or of another type.
template <class T>
const T* MemberAs(const ServerData& data, const std::string& name) {
    const Value* member = FindValue(data, Value::From(name));
    return member && member->Is<T>() ? &member->Get<T>() : nullptr;
}

std::optional<EntityRefId> ItemForCode(const std::string& code) {
    if (code == "hard") return "hc";
    if (code == "soft") return "sc";
    if (code == "exp") return CurrencyRules::CurrencyExp;
    return std::nullopt;
}

int64_t StoredCount(const GameState& state, const EntityRefId& item) {
    const auto found = state.persistent.find(item);
    return found == state.persistent.end() ? 0 : found->second.count;
}

/// A note, on the disk from just before a bonus is given until the service has been told of it. The game is
/// saved right before the note, so a run that ends in between leaves a saved game either without the bonus or
/// with it, and the stored count of its item tells which.
namespace OpenBonus {

constexpr const char* kIdKey = "support_bonus_id";
constexpr const char* kItemKey = "support_bonus_item";
constexpr const char* kCountBeforeKey = "support_bonus_count_before";

void Begin(const std::string& bonusId, const EntityRefId& item, const GameState& state) {
    Preferences::SetString(kIdKey, bonusId);
    Preferences::SetString(kItemKey, item.id());
    Preferences::SetString(kCountBeforeKey, ToText(StoredCount(state, item)));
    Preferences::Save();
}

void Forget() {
    for (const char* key : {kIdKey, kItemKey, kCountBeforeKey}) Preferences::DeleteKey(key);
}

/// A bonus whose grant was never saved stays with the service, which sends it again.
void SettleLeftOver(IServerDataSource& plxn, const GameState& loaded) {
    if (!Preferences::HasKey(kIdKey)) return;
    const std::optional<int64_t> countBefore = TryParse<int64_t>(Preferences::GetString(kCountBeforeKey));
    const EntityRefId item(Preferences::GetString(kItemKey));
    if (countBefore && StoredCount(loaded, item) != *countBefore)
        plxn.ConsumeBonus(Preferences::GetString(kIdKey));
    Forget();
    Preferences::Save();
}

}  // namespace OpenBonus

}  // namespace

SupportBonusesRules::SupportBonusesRules(Ptr<IServerDataSource> plxn, PlayRules& playRules)
    : plxn_(std::move(plxn)),
      playRules_(playRules),
      subscription_(
          plxn_->serverData().Subscribe([this](const ServerData& message) { ParseServerData(message); })) {
    OpenBonus::SettleLeftOver(*plxn_, playRules_.gameState);
}

void SupportBonusesRules::ParseServerData(const ServerData& message) {
    const ServerData* bonuses = MemberAs<ServerData>(message, "Bonuses");
    if (!bonuses) return;
    for (const auto& [key, bonus] : *bonuses) {
        if (bonus.Is<ServerData>()) ApplyBonus(bonus.Get<ServerData>());
    }
}

void SupportBonusesRules::ApplyBonus(const ServerData& bonus) {
    const std::string* id = MemberAs<std::string>(bonus, "id");
    const std::string* code = MemberAs<std::string>(bonus, "code");
    const std::string* countText = MemberAs<std::string>(bonus, "cnt");
    const int count = countText ? TryParse<int32_t>(*countText).value_or(0) : 0;
    if (!id || !code || count <= 0) return;

    const std::optional<EntityRefId> item = ItemForCode(*code);
    if (!item) {
        playRules_.serialization.SaveGameState(playRules_.gameState);
        return;
    }
    playRules_.serialization.SaveGameState(playRules_.gameState);
    OpenBonus::Begin(*id, *item, playRules_.gameState);
    playRules_.inventory.Give(*item, count);
    playRules_.serialization.SaveGameState(playRules_.gameState);
    plxn_->ConsumeBonus(*id);
    OpenBonus::Forget();
}

void SupportBonusesRules::Dispose() {
    subscription_->Dispose();
}

}  // namespace Tav::Kel
