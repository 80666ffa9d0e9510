#include "meta_screens/starters/match_outcome.h"

#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/meta/progression.h"
#include "engine/system/preferences.h"
#include "rules/client/local_client_prefs.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

std::optional<LastGameProgressState> LastGameProgression::progress() const {
    return prefs_->GetValue<std::optional<LastGameProgressState>>(FileNameProgression);
}

void LastGameProgression::SetProgress(const std::optional<LastGameProgressState>& state) {
    prefs_->SetValue(FileNameProgression, state);
    Preferences::Save();
}

void RegisterLastGameProgressState(TypeRegistry& types) {
    types.Class<LastGameProgressState>("LastGameProgressState")
        .Member<&LastGameProgressState::region>("region")
        .Member<&LastGameProgressState::mission>("mission")
        .Member<&LastGameProgressState::perks>("perks")
        .Member<&LastGameProgressState::actions>("actions")
        .Member<&LastGameProgressState::health>("health")
        .Member<&LastGameProgressState::restored>("restored")
        .Member<&LastGameProgressState::reviveUsed>("reviveUsed");
}

}  // namespace Tav::Kel
