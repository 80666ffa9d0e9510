/*
 * Keeps a region run's progress in the preferences across the moment when a stage's result is
 * saved elsewhere. The state is first noted under a second key together with the current match
 * count; afterwards it is either stored directly, which drops the note, or settled by comparing
 * that count with the present one. While a note exists, no progress is reported. Every change goes
 * through one helper that saves at once and restores both keys if saving fails.
 */
#include "meta_screens/starters/match_outcome.h"

#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/meta/progression.h"
#include "engine/system/preferences.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/matchmaking_models.h"
#include "rules/meta_models/meta_model.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

// For missions A, B, C: a run that won B has C left, and one that won C has none. Without a won
// mission any stage counts; a mission that is not in the region yields false.
bool HasStageLeft(const LastGameProgressState& run) {
    if (run.region == nullptr) return false;
    const std::vector<const MissionRef*>& all = run.region->missions;
    if (run.mission == nullptr) return !all.empty();
    const auto won = std::ranges::find(all, run.mission);
    return won != all.end() && std::next(won) != all.end();
}

LastGameProgression::LastGameProgression(Ptr<ILocalClientPrefs> prefs, Ptr<IMetaModel> meta)
    : prefs_(std::move(prefs)), meta_(std::move(meta)) {}

std::optional<LastGameProgressState> LastGameProgression::progress() const {
    if (Note()) return std::nullopt;
    return prefs_->GetValue<std::optional<LastGameProgressState>>(FileNameProgression);
}

void LastGameProgression::SetProgress(const std::optional<LastGameProgressState>& state) {
    // Both keys change in one save, so the new progress is never stored beside a note that could
    // later overwrite it.
    Write([&] {
        prefs_->SetValue(FileNameProgression, state);
        prefs_->SetValue(PendingKey, std::optional<PendingProgress>());
    });
}

void LastGameProgression::SetProgressOnceSaved(const std::optional<LastGameProgressState>& state,
                                               bool byTheBoostersEnd) {
    // The count is taken now, so this must run before the result is applied; otherwise the result
    // would already be included and could not be recognised later.
    Write([&] {
        prefs_->SetValue(PendingKey, PendingProgress{
                                         .matchesBefore = MatchCount(),
                                         .state = state,
                                         .byTheBoostersEnd = byTheBoostersEnd,
                                     });
    });
}

void LastGameProgression::SettleNote() {
    const std::optional<PendingProgress> pending = Note();
    if (!pending) return;
    // With 12 matches noted, a count of 13 proves the result was saved, while 12 does not. The
    // booster test applies only to notes that ask for it, as such a result leaves the count
    // unchanged.
    const bool isSaved = MatchCount() > pending->matchesBefore ||
                         (pending->byTheBoostersEnd && !meta_->cva().IsActiveExtraDamage());
    if (isSaved) {
        SetProgress(pending->state);
    } else {
        // Only the note goes; the stored progress stays as it was before the stage.
        Write([&] { prefs_->SetValue(PendingKey, std::optional<PendingProgress>()); });
    }
}

std::optional<PendingProgress> LastGameProgression::Note() const {
    return prefs_->GetValue<std::optional<PendingProgress>>(PendingKey);
}

void LastGameProgression::Write(const std::function<void()>& change) {
    // Taken before the change, as raw strings, so that the restore needs no decoding.
    const std::string progress = prefs_->GetString(FileNameProgression);
    const std::string pending = prefs_->GetString(PendingKey);
    change();
    try {
        Preferences::Save();
    } catch (...) {
        prefs_->SetString(FileNameProgression, progress);
        prefs_->SetString(PendingKey, pending);
        throw;
    }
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
        .Member<&PendingProgress::state>("state")
        .Member<&PendingProgress::byTheBoostersEnd>("byTheBoostersEnd");
}

}  // namespace Tav::Kel
