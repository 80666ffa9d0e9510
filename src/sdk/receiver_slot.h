// Where an outside service keeps the one object that it calls back.
#pragma once

#include "runtime/base/disposable.h"

namespace Tav {

template <class Receiver>
class ReceiverSlot {
public:
    /// Replaces the receiver. Disposing the result empties the slot, unless a later receiver has taken it.
    [[nodiscard]] Disposable Set(Receiver& receiver) {
        *current_ = &receiver;
        return MakeDisposable([current = current_, own = &receiver] {
            if (*current == own) *current = nullptr;
        });
    }

    /// Null when nobody listens.
    Receiver* Get() const { return *current_; }

private:
    Ptr<Receiver*> current_ = Make<Receiver*>(nullptr);
};

}  // namespace Tav
