// One on/off row of a settings page. The flag is shared with whoever owns the setting.
#pragma once

#include "runtime/reactive/reactive_property.h"
#include "services/localization/localized_string_id.h"

namespace Tav::Kel {

class ToggleViewModel final : public WithCompositeDisposable {
public:
    ToggleViewModel(LocalizedStringId headerId, const ReactiveProperty<bool>& flag)
        : header(std::move(headerId)), enable(flag) {
        switchState.Subscribe(*this, [this] { enable.SetValue(!enable.Value()); });
    }

    ReactiveCommand<> switchState;
    LocalizedStringId header;
    ReactiveProperty<bool> enable;
};

}  // namespace Tav::Kel
