// A value together with what must be disposed when it is no longer needed. The value itself is not disposed.
#pragma once

#include "runtime/base/disposable.h"

namespace Tav {

template <class T>
class DisposableHolder final : public WithCompositeDisposable {
public:
    explicit DisposableHolder(T initial) : value(std::move(initial)) {}

    DisposableHolder& DisposedWith(Disposable disposable) {
        Add(std::move(disposable));
        return *this;
    }

    T value;
};

}  // namespace Tav
