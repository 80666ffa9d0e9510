/*
 * Builds a text that holds the frames per second while the debug preference is on and is empty
 * while it is off.
 */
#include "meta_screens/missions_progression/debug_view_model.h"

#include "engine/system/time.h"
#include "rules/client/local_client_prefs.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

DebugViewModel::DebugViewModel(const Ptr<LocalClientPersistentSettings>& settings)
    : buttonEnabled(settings->DebugDisplayEnabled) {
    const ReactiveProperty<bool> isOn = settings->DebugDisplayEnabled;
    // Merging in the preference changes the text at the switch itself, not up to a second later. A
    // smoothed frame time of 0.02 s gives 50.
    toggleText =
        Observables::Interval(TimeSpan::FromSeconds(UPDATE_INTERVAL_SEC))
            .AsUnitObservable()
            .Merge(isOn.AsUnitObservable())
            .Select([isOn] { return isOn.Value() ? ToText(1 / Time::smoothDeltaTime()) : std::string(); });
}

void RegisterDebugViewModel(TypeRegistry& types) {
    types.Class<DebugViewModel>("DebugViewModel")
        .Member<&DebugViewModel::toggle>("toggle")
        .Member<&DebugViewModel::toggleText>("toggleText")
        .Member<&DebugViewModel::buttonEnabled>("buttonEnabled");
}

}  // namespace Tav::Kel
