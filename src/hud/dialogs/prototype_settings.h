// A developer's dialog for the control options. Every choice is written to the settings at once.
#pragma once

#include "binding/lists/selection_container.h"
#include "foundation/di/delegate.h"
#include "foundation/math/uvector3.h"
#include "runtime/math/vector.h"
#include "shell/persistent_settings.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav::Kel {

class PrototypeSettingsViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    class InputModeViewModel final : public WithCompositeDisposable, public ISelectable {
    public:
        explicit InputModeViewModel(std::string name) : name(std::move(name)) {}

        std::string name;
    };
    using Modes = ISelectionCollectionModel<Ptr<InputModeViewModel>>;

    explicit PrototypeSettingsViewModel(const PersistentSettings& persistentSettings);

    Modes inputModes;
    Modes shootModes;
    Observable<bool> shootInputInversed;
    ReactiveCommand<> toggleShootInputInversed;
    Observable<bool> cameraFollows;
    ReactiveCommand<> toggleCameraFollows;

private:
    /// One item for each value. No selection stands for the value 0.
    template <class Mode>
    Modes MakeListForType(const ReactiveProperty<Mode>& setting);
};

struct ShowPrototypeSettings : Delegate<void(CancellationToken)> {
    using Delegate::Delegate;
};

/// Aiming by a cursor, which no control uses.
struct CastInput {
    ReactiveProperty<Vector3> cursorPos;
    ReactiveProperty<UVector3> casterPos;
    ReactiveCommand<> clearInput;
};

void RegisterPrototypeSettings(TypeRegistry& types);

}  // namespace Tav::Kel
