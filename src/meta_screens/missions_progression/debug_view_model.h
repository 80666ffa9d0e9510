// The frame rate, for the debug slot of the screen stack. It shows only while its preference is set.
#pragma once

#include "runtime/reactive/reactive_property.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

class LocalClientPersistentSettings;

class DebugViewModel final : public WithCompositeDisposable {
public:
    static constexpr double UPDATE_INTERVAL_SEC = 1;

    explicit DebugViewModel(const Ptr<LocalClientPersistentSettings>& settings);

    ReactiveCommand<> toggle;  ///< Does nothing.
    Observable<std::string> toggleText;
    Observable<bool> buttonEnabled;
};

void RegisterDebugViewModel(TypeRegistry& types);

}  // namespace Tav::Kel
