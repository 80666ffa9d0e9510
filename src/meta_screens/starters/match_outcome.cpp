#include "meta_screens/starters/match_outcome.h"

#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/meta/progression.h"
#include "engine/system/preferences.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/meta_model.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

LastGameProgression::LastGameProgression(Ptr<ILocalClientPrefs> prefs, Ptr<IMetaModel> meta)
    : prefs_(std::move(prefs)), meta_(std::move(meta)) {
    const auto pending = prefs_->GetValue<std::optional<PendingProgress>>(PendingKey);
    if (!pending) return;
    if (MatchCount() > pending->matchesBefore) {
        SetProgress(pending->state);
    } else {
        prefs_->SetValue(PendingKey, std::optional<PendingProgress>());
        Preferences::Save();
    }
}

std::optional<LastGameProgressState> LastGameProgression::progress() const {
    return prefs_->GetValue<std::optional<LastGameProgressState>>(FileNameProgression);
}

void LastGameProgression::SetProgress(const std::optional<LastGameProgressState>& state) {
    prefs_->SetValue(FileNameProgression, state);
    prefs_->SetValue(PendingKey, std::optional<PendingProgress>());
    Preferences::Save();
}

void LastGameProgression::SetProgressOnceSaved(const std::optional<LastGameProgressState>& state) {
    prefs_->SetValue(PendingKey, PendingProgress{.matchesBefore = MatchCount(), .state = state});
    Preferences::Save();
}

int64_t LastGameProgression::MatchCount() const {
    return meta_->matchmaking().totalMatchCount();
}

void RegisterLastGameProgressState(TypeRegistry& types) {
    types.Class<LastGameProgressState>("LastGameProgressState")
        .Member<&LastGameProgressState::region>("region")
        .Member<&LastGameProgressState::mission>("mission")
        .Member<&LastGameProgressState::perks>("perks")
        .Member<&LastGameProgressState::actions>("actions")
        .Member<&LastGameProgressState::health>("health")
        .Member<&LastGameProgressState::restored>("restored")
        .Member<&LastGameProgressState::reviveUsed>("reviveUsed")
        .Member<&LastGameProgressState::regionBestBefore>("regionBestBefore");
    types.Class<PendingProgress>("PendingProgress")
        .Member<&PendingProgress::matchesBefore>("matchesBefore")
        .Member<&PendingProgress::state>("state");
}

}  // namespace Tav::Kel
