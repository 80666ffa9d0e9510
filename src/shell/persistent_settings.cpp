#include "shell/persistent_settings.h"

#include <array>

#include "engine/system/application.h"
#include "engine/system/preferences.h"
#include "runtime/reflection/type_registry.h"
#include "sdk/publisher_sdk.h"
#include "sdk/sdk.h"

namespace Tav::Kel {

namespace {

/// The names of a mode's values, in their order.
using ModeNames = std::array<const char*, 2>;

ReactiveProperty<bool> StoredSwitch(WithCompositeDisposable& owner, const char* key, bool defaultValue) {
    const ReactiveProperty<bool> setting(Preferences::GetInt(key, defaultValue ? 1 : 0) > 0);
    setting.Subscribe(owner, [key](bool isOn) { Preferences::SetInt(key, isOn ? 1 : 0); });
    return setting;
}

template <class Mode>
ReactiveProperty<Mode> StoredMode(WithCompositeDisposable& owner, const char* key, ModeNames names) {
    const auto found = std::ranges::find(names, Preferences::GetString(key));
    const ReactiveProperty<Mode> setting(found == names.end() ? Mode::Rogatka
                                                              : static_cast<Mode>(found - names.begin()));
    setting.Subscribe(
        owner, [key, names](Mode mode) { Preferences::SetString(key, At(names, static_cast<int>(mode))); });
    return setting;
}

}  // namespace

PersistentSettings::PersistentSettings() {
    sound = StoredSwitch(*this, "sound", true);
    music = StoredSwitch(*this, "music", true);
    isAutoPlay = StoredSwitch(*this, "autoPlay", false);
    inputMode = StoredMode<HUDInputMode>(*this, "hudInputMode", {"Arrows", "Rogatka"});
    shootMode = StoredMode<HUDShootMode>(*this, "hudShootMode", {"Rogatka", "Cursor"});
    shootInputInversed = StoredSwitch(*this, "shootInputInversed", false);
    cameraFollows = StoredSwitch(*this, "cameraFollows", true);
    enemyIndicators = StoredSwitch(*this, "enemyIndicators", false);
    simpleHud = StoredSwitch(*this, "simpleHealthBars", false);
    alternativeHealthNumbers = StoredSwitch(*this, "alternativeHealthNumbers", false);

    const Ptr<IConsentSdk> consent = Sdk().consent;
    ccpaDoNotSellVisible = AddTo(Application::focusChanges()
                                     .StartWith(true)
                                     .Where([](bool hasFocus) { return hasFocus; })
                                     .Select([consent] { return consent->ShouldShowCcpaOption(); })
                                     .ToReadOnlyReactiveProperty(),
                                 *this);
    ccpaDoNotSell.SetValue(consent->ccpaChoice() == 1);
    ccpaDoNotSell.Subscribe(*this, [consent](bool doNotSell) { consent->SetCcpaChoice(doNotSell); });
}

void RegisterPersistentSettings(TypeRegistry& types) {
    types.Enum<HUDInputMode>("HUDInputMode",
                             {{"Arrows", HUDInputMode::Arrows}, {"Rogatka", HUDInputMode::Rogatka}});
    types.Enum<HUDShootMode>("HUDShootMode",
                             {{"Rogatka", HUDShootMode::Rogatka}, {"Cursor", HUDShootMode::Cursor}});
}

}  // namespace Tav::Kel
