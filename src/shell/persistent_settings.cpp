/*
 * Keeps the player's switches and the two control modes in step with the preferences. The
 * constructor builds each stored setting's property from its saved value and subscribes a writer
 * to it, so from then on setting a value is enough to save it. `ReadStored` pushes freshly read
 * values into those same properties, so their subscribers stay attached. Switches are stored as 0
 * or 1 and modes by name, with tables that pair a switch with its key. The CCPA choice goes to the
 * consent service instead.
 */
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

// The pointer to member lets one loop serve all rows of a table, so a switch added to a table is
// handled by both the constructor and `ReadStored`.
struct StoredSwitch {
    ReactiveProperty<bool> PersistentSettings::* setting;
    const char* key;
    bool defaultValue;
};

/// In the order of reading.
constexpr StoredSwitch SoundSwitches[] = {
    {&PersistentSettings::sound, "sound", true},
    {&PersistentSettings::music, "music", true},
    {&PersistentSettings::isAutoPlay, "autoPlay", false},
};
// A key need not match its member: `simpleHud` is kept under "simpleHealthBars". Under a changed
// key the saved value would no longer be found and the default would apply.
constexpr StoredSwitch PlaySwitches[] = {
    {&PersistentSettings::shootInputInversed, "shootInputInversed", false},
    {&PersistentSettings::cameraFollows, "cameraFollows", true},
    {&PersistentSettings::enemyIndicators, "enemyIndicators", false},
    {&PersistentSettings::simpleHud, "simpleHealthBars", false},
    {&PersistentSettings::alternativeHealthNumbers, "alternativeHealthNumbers", false},
};

constexpr const char* InputModeKey = "hudInputMode";
// A name's place is the enum's number: "Arrows" is 0 and "Rogatka" is 1, as in `HUDInputMode`.
// Reordering only one of the two would swap the modes.
constexpr ModeNames InputModeNames = {"Arrows", "Rogatka"};
constexpr const char* ShootModeKey = "hudShootMode";
constexpr ModeNames ShootModeNames = {"Rogatka", "Cursor"};

// The default applies when the key is missing. A stored 0 or a negative number reads as off, any
// positive number as on.
bool ReadSwitch(const StoredSwitch& stored) {
    return Preferences::GetInt(stored.key, stored.defaultValue ? 1 : 0) > 0;
}

/// The setting is written back as it changes: so also at once, with the value just read.
void MakeStored(WithCompositeDisposable& owner, ReactiveProperty<bool>& setting, const StoredSwitch& stored) {
    setting = ReactiveProperty<bool>(ReadSwitch(stored));
    setting.Subscribe(owner, [key = stored.key](bool isOn) { Preferences::SetInt(key, isOn ? 1 : 0); });
}

// "Cursor" stands at place 1 of `ShootModeNames` and so becomes `HUDShootMode::Cursor`. A missing
// or unknown name gives `Rogatka`, a member that each enum used here must therefore have.
template <class Mode>
Mode ReadMode(const char* key, ModeNames names) {
    const auto found = std::ranges::find(names, Preferences::GetString(key));
    return found == names.end() ? Mode::Rogatka : static_cast<Mode>(found - names.begin());
}

template <class Mode>
void WriteMode(const char* key, ModeNames names, Mode mode) {
    Preferences::SetString(key, At(names, static_cast<int>(mode)));
}

template <class Mode>
void MakeStored(WithCompositeDisposable& owner, ReactiveProperty<Mode>& setting, const char* key,
                ModeNames names) {
    // This replaces the property itself, so it belongs in the constructor, before anyone can have
    // subscribed to the setting.
    setting = ReactiveProperty<Mode>(ReadMode<Mode>(key, names));
    setting.Subscribe(owner, [key, names](Mode mode) { WriteMode(key, names, mode); });
}

}  // namespace

PersistentSettings::PersistentSettings() {
    for (const StoredSwitch& stored : SoundSwitches) MakeStored(*this, this->*stored.setting, stored);
    MakeStored(*this, inputMode, InputModeKey, InputModeNames);
    MakeStored(*this, shootMode, ShootModeKey, ShootModeNames);
    for (const StoredSwitch& stored : PlaySwitches) MakeStored(*this, this->*stored.setting, stored);

    const Ptr<IConsentSdk> consent = Sdk().consent;
    // `StartWith(true)` has the service asked once at construction, without waiting for a focus
    // change. Losing the focus asks nothing.
    ccpaDoNotSellVisible = AddTo(Application::focusChanges()
                                     .StartWith(true)
                                     .Where([](bool hasFocus) { return hasFocus; })
                                     .Select([consent] { return consent->ShouldShowCcpaOption(); })
                                     .ToReadOnlyReactiveProperty(),
                                 *this);
    // Set before the subscription, which passes the current value on at once. The other way round,
    // the property's initial value would reach the service before its own choice had been read.
    ccpaDoNotSell.SetValue(consent->ccpaChoice() == 1);
    ccpaDoNotSell.Subscribe(*this, [consent](bool doNotSell) { consent->SetCcpaChoice(doNotSell); });
}

void PersistentSettings::ReadStored() {
    const auto readAgain = [](const ReactiveProperty<bool>& setting, const StoredSwitch& stored) {
        setting.SetValue(ReadSwitch(stored));
        // An unchanged value is not written back, and the store may lack the key or hold another number.
        Preferences::SetInt(stored.key, setting.Value() ? 1 : 0);
    };
    for (const StoredSwitch& stored : SoundSwitches) readAgain(this->*stored.setting, stored);
    // Written back by hand for the same reason as the switches: with an unknown name in the store
    // and `Rogatka` already set, nothing is announced and the unknown name would stay.
    inputMode.SetValue(ReadMode<HUDInputMode>(InputModeKey, InputModeNames));
    WriteMode(InputModeKey, InputModeNames, inputMode.Value());
    shootMode.SetValue(ReadMode<HUDShootMode>(ShootModeKey, ShootModeNames));
    WriteMode(ShootModeKey, ShootModeNames, shootMode.Value());
    for (const StoredSwitch& stored : PlaySwitches) readAgain(this->*stored.setting, stored);
}

void RegisterPersistentSettings(TypeRegistry& types) {
    types.Enum<HUDInputMode>("HUDInputMode",
                             {{"Arrows", HUDInputMode::Arrows}, {"Rogatka", HUDInputMode::Rogatka}});
    types.Enum<HUDShootMode>("HUDShootMode",
                             {{"Rogatka", HUDShootMode::Rogatka}, {"Cursor", HUDShootMode::Cursor}});
}

}  // namespace Tav::Kel
