/*
 * Maps two enum settings to selectable lists and two boolean settings to toggle commands. Data
 * runs both ways through the settings themselves: the lists start from the stored values, and a
 * new selection or a toggle writes straight back. There is no separate copy to apply or discard.
 */
#include "hud/dialogs/prototype_settings.h"

#include "runtime/reflection/facets.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

// List index and position in `values` must stay equal, since the index is turned back into an enum
// value through `values`. With entries valued 0 and 4, selecting index 1 writes 4.
template <class Mode>
auto PrototypeSettingsViewModel::MakeListForType(const ReactiveProperty<Mode>& setting) -> Modes {
    const auto list = AddTo(Make<SelectionContainer<InputModeViewModel>>(), *this);
    const std::vector<EnumInfo::Entry>& values = TypeOf<Mode>().enumInfo.entries;
    for (const EnumInfo::Entry& entry : values) {
        list->items.Add(AddTo(Make<InputModeViewModel>(entry.name), *this));
        if (static_cast<Mode>(entry.value) == setting.Value())
            list->items.selectionIndex.SetValue(list->items.Count() - 1);
    }
    // Subscribed after the loop, so filling the list cannot write to the setting. `values` refers
    // to the enum's type info, which must outlive this subscription.
    list->items.selectionIndex.Subscribe(*this, [setting, &values](int index) {
        setting.SetValue(
            static_cast<Mode>(index >= 0 && index < std::ssize(values) ? values[index].value : 0));
    });
    return list->items;
}

PrototypeSettingsViewModel::PrototypeSettingsViewModel(const PersistentSettings& persistentSettings)
    : shootInputInversed(persistentSettings.shootInputInversed),
      cameraFollows(persistentSettings.cameraFollows) {
    shootModes = MakeListForType(persistentSettings.shootMode);
    inputModes = MakeListForType(persistentSettings.inputMode);
    // The current value is read when the command runs, so repeated toggles alternate.
    const auto flip = [](const ReactiveProperty<bool>& setting) {
        return [setting] { setting.SetValue(!setting.Value()); };
    };
    toggleShootInputInversed.Subscribe(*this, flip(persistentSettings.shootInputInversed));
    toggleCameraFollows.Subscribe(*this, flip(persistentSettings.cameraFollows));
}

void RegisterPrototypeSettings(TypeRegistry& types) {
    using Dialog = PrototypeSettingsViewModel;
    using Item = Dialog::InputModeViewModel;
    types.Class<Item, ISelectable>("InputModeViewModel").Member<&Item::name>("name");
    types.Class<Dialog, IRootDialogViewModel>("PrototypeSettingsViewModel")
        .Member<&Dialog::inputModes>("inputModes")
        .Member<&Dialog::shootModes>("shootModes")
        .Member<&Dialog::shootInputInversed>("shootInputInversed")
        .Member<&Dialog::toggleShootInputInversed>("toggleShootInputInversed")
        .Member<&Dialog::cameraFollows>("cameraFollows")
        .Member<&Dialog::toggleCameraFollows>("toggleCameraFollows");
}

}  // namespace Tav::Kel
