#include "rules/rules/support_bonuses_rules.h"

#include "rules/rules/play_rules.h"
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

}  // namespace

SupportBonusesRules::SupportBonusesRules(Ptr<IServerDataSource> plxn, PlayRules& playRules)
    : plxn_(std::move(plxn)),
      playRules_(playRules),
      subscription_(
          plxn_->serverData().Subscribe([this](const ServerData& message) { ParseServerData(message); })) {}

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
    if (item) playRules_.inventory.Give(*item, count);
    playRules_.serialization.SaveGameState(playRules_.gameState);
    if (item) plxn_->ConsumeBonus(*id);
}

void SupportBonusesRules::Dispose() {
    subscription_->Dispose();
}

}  // namespace Tav::Kel
