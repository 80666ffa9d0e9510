// What the screen stack needs of a dialog and of a hint.
#pragma once

#include "runtime/reactive/reactive_property.h"

namespace Tav::Kel {

enum class DialogLayer { Background, Foreground };

class IRootDialogViewModel : public virtual Object {
public:
    /// Executing it closes the dialog, as the back key does. So does disposing it: `AddTo(close, *this)`
    /// makes a dialog that leaves the screen when it is disposed.
    ReactiveCommand<> close;
};

class IHintViewModel : public virtual Object {
public:
    virtual void Hide() = 0;
    virtual Observable<Unit> ObserveHide() = 0;
};

}  // namespace Tav::Kel
