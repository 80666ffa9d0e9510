// Values that can be watched, and commands: the members of a view model. This header brings in all of
// the stream library but the collections.
// A property replays its value to each new subscriber, publishes only changes, and still answers its value
// once disposed. All are handles, so assigning one to another shares the state instead of copying the value.
#pragma once

#include "runtime/base/exceptions.h"
#include "runtime/reactive/subject.h"

namespace Tav {

namespace Erased {

template <class T>
std::shared_ptr<Cell> MakeCellOf(const T* initial) {
    return MakeCell(
        opsOf<T>, [](const void* a, const void* b) { return Repeats(Unbox<T>(a), Unbox<T>(b)); }, initial);
}

}  // namespace Erased

template <class T>
class ReadOnlyReactiveProperty : public HotObservable<T, Erased::Cell> {
public:
    /// Has no value and never gets one: a placeholder to assign to.
    ReadOnlyReactiveProperty() : ReadOnlyReactiveProperty(Erased::MakeCellOf<T>(nullptr)) {}
    explicit ReadOnlyReactiveProperty(std::shared_ptr<Erased::Cell> cell)
        : HotObservable<T, Erased::Cell>(std::move(cell)) {}

    bool HasValue() const { return this->state_->Get() != nullptr; }

    /// A default-constructed value while there is none yet.
    const T& Value() const {
        if (const void* value = this->state_->Get()) {
            return Erased::Unbox<T>(value);
        }
        if constexpr (std::is_default_constructible_v<T>) {
            static const T none{};
            return none;
        } else {
            throw InvalidOperationException("The property has no value yet");
        }
    }
};

template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(const T& initial)
        : ReadOnlyReactiveProperty<T>(Erased::MakeCellOf<T>(&initial)) {}

    /// Replays nothing until it is first set.
    static ReactiveProperty WithoutValue() {
        return ReactiveProperty(FromCell{}, Erased::MakeCellOf<T>(nullptr));
    }

    void SetValue(T value) const { this->state_->Set(&value); }
    void SetValueAndForceNotify(T value) const { this->state_->Set(&value, true); }

private:
    friend class Observable<T>;
    struct FromCell {};

    ReactiveProperty(FromCell, std::shared_ptr<Erased::Cell> cell)
        : ReadOnlyReactiveProperty<T>(std::move(cell)) {}
};

/// The stream of its own executions. It completes when disposed.
template <class T = Unit>
class ReactiveCommand : public HotObservable<T, Erased::Gate> {
public:
    ReactiveCommand() : HotObservable<T, Erased::Gate>(Erased::MakeGate(nullptr, true)) {}
    explicit ReactiveCommand(const Observable<bool>& canExecute, bool initially = true)
        : HotObservable<T, Erased::Gate>(Erased::MakeGate(canExecute.source(), initially)) {}

    ReadOnlyReactiveProperty<bool> canExecute() const {
        return ReadOnlyReactiveProperty<bool>(this->state_->canExecute());
    }

    /// Does nothing and returns false while the command cannot execute.
    bool Execute(const T& parameter) const { return this->state_->Execute(&parameter); }
    bool Execute() const
        requires std::is_same_v<T, Unit>
    {
        return Execute(Unit{});
    }
};

template <class T>
ReadOnlyReactiveProperty<T> Observable<T>::ToReadOnlyReactiveProperty() const {
    return ToReactiveProperty();
}

template <class T>
ReadOnlyReactiveProperty<T> Observable<T>::ToReadOnlyReactiveProperty(const T& initial) const {
    return StartWith(initial).ToReactiveProperty();
}

template <class T>
ReadOnlyReactiveProperty<T> Observable<T>::ToSequentialReadOnlyReactiveProperty() const {
    const auto cell = Erased::MakeCell(Erased::opsOf<T>, nullptr, nullptr);
    cell->Follow(source_);
    return ReadOnlyReactiveProperty<T>(cell);
}

template <class T>
ReactiveProperty<T> Observable<T>::ToReactiveProperty() const {
    const auto cell = Erased::MakeCellOf<T>(nullptr);
    cell->Follow(source_);
    return ReactiveProperty<T>(typename ReactiveProperty<T>::FromCell{}, cell);
}

}  // namespace Tav
