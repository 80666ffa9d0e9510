// The player's settings for this device. Each is read once from the preferences and written back as it
// changes, so a screen only sets the value. They outlive a soft restart.
#pragma once

#include "runtime/reactive/reactive_property.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

// Both modes are stored by name.
enum class HUDInputMode { Arrows, Rogatka };
enum class HUDShootMode { Rogatka, Cursor };

class PersistentSettings final : public WithCompositeDisposable {
public:
    PersistentSettings();

    /// Takes each stored setting from the preferences again, as the constructor did: for preferences that
    /// could not be read then. A value that changes is announced.
    void ReadStored();

    ReactiveProperty<bool> sound;
    ReactiveProperty<bool> music;
    ReactiveProperty<bool> isAutoPlay;
    ReactiveProperty<bool> shootInputInversed;
    ReactiveProperty<bool> cameraFollows;
    ReactiveProperty<bool> simpleHud;
    ReactiveProperty<bool> alternativeHealthNumbers;
    ReactiveProperty<bool> enemyIndicators;
    /// These two are the consent service's. The first is asked again whenever the window gains the focus.
    ReadOnlyReactiveProperty<bool> ccpaDoNotSellVisible;
    ReactiveProperty<bool> ccpaDoNotSell;
    ReactiveProperty<HUDInputMode> inputMode;
    ReactiveProperty<HUDShootMode> shootMode;
};

void RegisterPersistentSettings(TypeRegistry& types);

}  // namespace Tav::Kel
