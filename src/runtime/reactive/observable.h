// `Observable<T>`: a stream of values, as a small copyable handle whose type never depends on its operators.
// Delivery is synchronous, in subscription order and re-entrant. An exception in a handler reaches the
// emitter and leaves the subscription in place; one in a selector or predicate is an error of the stream.
// Derived streams are cold: their operators run once per subscriber. See docs/reactive.md.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "runtime/reactive/operators.h"
#include "runtime/tasks/task.h"

namespace Tav {

template <class T>
class Observable;
template <class T>
class ReadOnlyReactiveProperty;
template <class T>
class ReactiveProperty;
template <class T>
class ReactiveCommand;

/// Every handler, selector and predicate may take the value or no argument at all.
template <class F, class T>
concept HandlerOf = std::is_invocable_v<F&> || std::is_invocable_v<F&, const T&>;

template <class T>
struct Pair {
    T previous;
    T current;
};

namespace Erased {

template <class T, class F>
decltype(auto) Call(F& function, [[maybe_unused]] const void* value) {
    if constexpr (std::is_invocable_v<F&>) {
        return function();
    } else {
        return function(Unbox<T>(value));
    }
}

template <class T, class F>
using ResultOf = std::decay_t<decltype(Call<T>(std::declval<F&>(), nullptr))>;

template <class T, class F>
NextHandler HandlerFor(F function) {
    static_assert(!std::is_base_of_v<Task<>, ResultOf<T, F>>, "End the flow with .Forget() or .Ignore()");
    return [function = std::move(function)](const void* value) mutable { Call<T>(function, value); };
}

}  // namespace Erased

/// The receiving end of a stream. Copies share one state; nothing is delivered after an error or completion.
template <class T>
class Observer {
public:
    /// Ignores all it is told.
    Observer() : sink_(Erased::MakeSink({}, [](std::exception_ptr) {})) {}
    explicit Observer(Erased::SinkPtr sink) : sink_(std::move(sink)) {}

    template <HandlerOf<T> F>
    explicit Observer(F onNext, ErrorHandler onError = {}, std::function<void()> onCompleted = {})
        : sink_(Erased::MakeSink(Erased::HandlerFor<T>(std::move(onNext)), std::move(onError),
                                 std::move(onCompleted))) {}

    // Each works on a copy of the pointer: the handler may destroy this observer.
    void OnNext(const T& value) const { Erased::SinkPtr(sink_)->OnNext(&value); }
    void OnError(std::exception_ptr error) const { Erased::SinkPtr(sink_)->OnError(std::move(error)); }
    void OnCompleted() const { Erased::SinkPtr(sink_)->OnCompleted(); }

    const Erased::SinkPtr& sink() const { return sink_; }

private:
    Erased::SinkPtr sink_;
};

template <class T>
class Observable {
public:
    using Element = T;

    /// No stream at all: subscribing to it throws an argument-null error.
    Observable() = default;
    /// `source` must carry values of exactly `T`.
    explicit Observable(Erased::SourcePtr source) : source_(std::move(source)) {}

    /// A stream of pointers serves as a stream of pointers to a base.
    template <class U>
        requires(!std::is_same_v<T, U> && std::is_convertible_v<U, T> &&
                 requires { typename T::element_type; })
    Observable(const Observable<U>& other)
        : Observable(other.IsNull() ? Observable() : other.template Cast<T>()) {}

    bool IsNull() const { return !source_; }
    const Erased::SourcePtr& source() const { return source_; }

    /// The subscription ends when the result is disposed or dropped. Without `onError`, an error is rethrown.
    template <HandlerOf<T> F>
    [[nodiscard]] Disposable Subscribe(F onNext) const {
        return Erased::Subscribe(source_, Erased::HandlerFor<T>(std::move(onNext)));
    }

    template <HandlerOf<T> F, class E>
    [[nodiscard]] Disposable Subscribe(F onNext, E onError, std::function<void()> onCompleted = {}) const {
        return Erased::Subscribe(source_, Erased::HandlerFor<T>(std::move(onNext)), std::move(onError),
                                 std::move(onCompleted));
    }

    [[nodiscard]] Disposable Subscribe(const Observer<T>& observer) const {
        return Erased::Forward(source_, observer.sink());
    }

    /// Subscribes for as long as `owner` (anything `AddTo` accepts) lasts.
    template <class Owner, class F>
        requires(!HandlerOf<Owner, T>)
    void Subscribe(Owner&& owner, F onNext) const {
        AddTo(Subscribe(std::move(onNext)), owner);
    }

    /// The first value. Fails with an invalid-operation error when the stream completes without one.
    Task<T> FirstAsync(const CancellationToken& token = {}) const {
        return Task<T>(Erased::AwaitFirst(Erased::First(source_), &Erased::opsOf<T>, token));
    }

    /// Completes with the first value or with the stream's completion, whichever comes first.
    Task<> WaitAsync(const CancellationToken& token = {}) const {
        return Task<>(Erased::AwaitFirst(source_, nullptr, token));
    }

    template <class F>
    Observable<Erased::ResultOf<T, F>> Select(F selector) const {
        using Result = Erased::ResultOf<T, F>;
        return Transform<Result>(
            [selector = std::move(selector)](const void* value, Erased::Output& out) mutable {
                const Result result = Erased::Call<T>(selector, value);
                out.Send(&result);
            });
    }

    template <class F>
    Observable Where(F predicate) const {
        return Transform<T>(
            [predicate = std::move(predicate)](const void* value, Erased::Output& out) mutable {
                if (Erased::Call<T>(predicate, value)) {
                    out.Send(value);
                }
            });
    }

    /// Runs `action` before each value is passed on.
    template <class F>
    Observable Do(F action) const {
        return Transform<T>([action = std::move(action)](const void* value, Erased::Output& out) mutable {
            Erased::Call<T>(action, value);
            out.Send(value);
        });
    }

    Observable DoOnSubscribe(std::function<void()> action) const {
        return Observable(Erased::DoOnSubscribe(source_, std::move(action)));
    }

    template <class U>
    Observable<U> Cast() const {
        return Select([](const T& value) { return static_cast<U>(value); });
    }

    Observable<Unit> AsUnitObservable() const { return Observable<Unit>(Erased::AsUnit(source_)); }

    /// Of a stream of `Ptr`s, those that point to a `U`.
    template <class U>
    Observable<Ptr<U>> OfType() const {
        return Transform<Ptr<U>>([](const void* value, Erased::Output& out) {
            if (const Ptr<U> match = std::dynamic_pointer_cast<U>(Erased::Unbox<T>(value))) {
                out.Send(&match);
            }
        });
    }

    Observable DistinctUntilChanged() const {
        return DistinctUntilChanged([](const T& value) { return value; });
    }

    template <class F>
    Observable DistinctUntilChanged(F keySelector) const {
        using Key = Erased::ResultOf<T, F>;
        return Where(
            [keySelector = std::move(keySelector), last = std::optional<Key>()](const T& value) mutable {
                Key key = keySelector(value);
                if (last && Erased::Repeats(*last, key)) {
                    return false;
                }
                last.emplace(std::move(key));
                return true;
            });
    }

    /// Each value from the second on, with the one before it.
    Observable<Pair<T>> Pairwise() const {
        return Transform<Pair<T>>(
            [last = std::optional<T>()](const void* value, Erased::Output& out) mutable {
                if (std::optional<T> previous =
                        std::exchange(last, std::make_optional<T>(Erased::Unbox<T>(value)))) {
                    const Pair<T> pair{std::move(*previous), Erased::Unbox<T>(value)};
                    out.Send(&pair);
                }
            });
    }

    Observable StartWith(const T& value) const {
        return Observable(Erased::Concat(Erased::Return(Erased::opsOf<T>, &value), source_));
    }

    Observable Skip(int count) const { return Observable(Erased::Skip(source_, count)); }
    Observable Take(int count) const { return Observable(Erased::Take(source_, count)); }

    /// Like `Take(1)`, but a stream that completes empty is an error.
    Observable First() const { return Observable(Erased::First(source_)); }

    template <class F>
    Observable First(F predicate) const {
        return Where(std::move(predicate)).First();
    }

    template <class U>
    Observable TakeUntil(const Observable<U>& other) const {
        return Observable(Erased::TakeUntil(source_, other.source()));
    }

    /// Subscribes to this stream, then to the others in order.
    template <class... Others>
    Observable Merge(const Others&... others) const {
        return Observable(Erased::Merge({source_, Observable(others).source()...}));
    }

    Observable Concat(const Observable& next) const {
        return Observable(Erased::Concat(source_, next.source_));
    }

    /// Resubscribes on each completion; after a pass that completes at once, only in the next frame.
    Observable Repeat() const { return Observable(Erased::Repeat(source_, std::nullopt)); }
    Observable Repeat(int passes) const { return Observable(Erased::Repeat(source_, passes)); }

    /// One subscription to this stream for all subscribers: made for the first, ended with the last.
    Observable Share() const { return Observable(Erased::Share(source_)); }

    /// Merges the streams that `selector` gives for the values.
    template <class F>
    auto SelectMany(F selector) const {
        return Flatten(std::move(selector), false);
    }

    /// Of a stream of streams, follows the latest; the one before is left first.
    auto Switch() const {
        return Flatten([](const T& inner) { return inner; }, true);
    }

    /// Silent until every input has emitted; a completed input keeps its last value.
    /// For more than two inputs see `Observables::CombineLatest`.
    template <class U, class F>
    auto CombineLatest(const Observable<U>& other, F selector) const;

    /// Values and the completion come later; an error comes at once.
    Observable Delay(TimeSpan time, Ptr<IScheduler> scheduler = {}) const {
        return Observable(
            Erased::DelayUntil(source_, Erased::opsOf<T>, Erased::Timer(time, std::move(scheduler))));
    }

    Observable DelayFrame(int frames) const {
        return Observable(Erased::DelayUntil(source_, Erased::opsOf<T>, Erased::AfterFrames(frames)));
    }

    /// Delivers from the frame loop instead of from inside the emitter's call.
    Observable ObserveOnMainThread() const { return DelayFrame(1); }

    /// Once per period, the latest value, if one came since the last sample.
    Observable Sample(TimeSpan period, Ptr<IScheduler> scheduler = {}) const {
        return Observable(
            Erased::Sample(source_, Erased::opsOf<T>, Erased::Timer(period, period, std::move(scheduler))));
    }

    /// Passes a value, then drops all others for `period`.
    Observable ThrottleFirst(TimeSpan period, Ptr<IScheduler> scheduler = {}) const {
        return Observable(Erased::ThrottleFirst(source_, Erased::Timer(period, std::move(scheduler))));
    }

    /// The last value of each frame, at the end of that frame.
    Observable ThrottleToEndOfFrame() const {
        return Observable(Erased::ThrottleToEndOfFrame(source_, Erased::opsOf<T>));
    }

    // These subscribe at once and are defined in reactive_property.h.
    ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty() const;
    ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty(const T& initial) const;
    /// Like `ToReadOnlyReactiveProperty`, but equal values are published too.
    ReadOnlyReactiveProperty<T> ToSequentialReadOnlyReactiveProperty() const;
    ReactiveProperty<T> ToReactiveProperty() const;

    /// A command that can execute while this stream of bool says so.
    template <class Parameter = Unit>
    ReactiveCommand<Parameter> ToReactiveCommand(bool initially = true) const {
        return ReactiveCommand<Parameter>(*this, initially);
    }

private:
    template <class Result>
    Observable<Result> Transform(Erased::Step step) const {
        return Observable<Result>(Erased::Transform(source_, std::move(step)));
    }

    template <class F>
    auto Flatten(F selector, bool latestOnly) const {
        auto inner = [selector = std::move(selector)](const void* value) mutable -> Erased::SourcePtr {
            return Erased::Call<T>(selector, value).source();
        };
        using Result = typename Erased::ResultOf<T, F>::Element;
        return Observable<Result>(Erased::Flatten(source_, std::move(inner), latestOnly));
    }

    Erased::SourcePtr source_;
};

namespace Erased {

template <class... Ts, class F, size_t... Index>
auto Combine(std::index_sequence<Index...>, F selector, const Observable<Ts>&... inputs) {
    using Result = std::decay_t<std::invoke_result_t<F&, const Ts&...>>;
    auto step = [selector = std::move(selector)](const void* values, Output& out) mutable {
        const Result result = selector(Unbox<Ts>(static_cast<const void* const*>(values)[Index])...);
        out.Send(&result);
    };
    return Observable<Result>(CombineLatest({{inputs.source(), opsOf<Ts>}...}, std::move(step)));
}

}  // namespace Erased

template <class T>
template <class U, class F>
auto Observable<T>::CombineLatest(const Observable<U>& other, F selector) const {
    return Erased::Combine(std::make_index_sequence<2>(), std::move(selector), *this, other);
}

/// Where streams come from.
namespace Observables {

/// Calls `subscribe` for each subscriber; what it returns (may be null) is disposed when that one leaves.
template <class T, class F>
Observable<T> Create(F subscribe) {
    return Observable<T>(
        Erased::Create([subscribe = std::move(subscribe)](const Erased::SinkPtr& sink) -> Disposable {
            return subscribe(Observer<T>(sink));
        }));
}

/// Makes the stream anew for each subscriber.
template <class F>
auto Defer(F factory) {
    const Unit unit;
    return Observable<Unit>(Erased::Return(Erased::opsOf<Unit>, &unit)).SelectMany(std::move(factory));
}

template <class T>
Observable<T> Return(const T& value) {
    return Observable<T>(Erased::Return(Erased::opsOf<T>, &value));
}

template <class T>
Observable<T> Empty() {
    return Observable<T>(Erased::Empty());
}

template <class T>
Observable<T> Never() {
    return Observable<T>(Erased::Never());
}

template <class T>
Observable<T> Merge(const std::vector<Observable<T>>& streams) {
    std::vector<Erased::SourcePtr> sources;
    for (const Observable<T>& stream : streams) {
        sources.push_back(stream.source());
    }
    return Observable<T>(Erased::Merge(std::move(sources)));
}

template <class T, class... Others>
Observable<T> Merge(const Observable<T>& first, const Others&... others) {
    return first.Merge(others...);
}

template <class A, class B, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, F selector) {
    return a.CombineLatest(b, std::move(selector));
}

template <class A, class B, class C, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c, F selector) {
    return Erased::Combine(std::make_index_sequence<3>(), std::move(selector), a, b, c);
}

template <class A, class B, class C, class D, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c,
                   const Observable<D>& d, F selector) {
    return Erased::Combine(std::make_index_sequence<4>(), std::move(selector), a, b, c, d);
}

template <class A, class B, class C, class D, class E, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c,
                   const Observable<D>& d, const Observable<E>& e, F selector) {
    return Erased::Combine(std::make_index_sequence<5>(), std::move(selector), a, b, c, d, e);
}

/// The task's result and then completion, or its failure (a cancellation included) as an error.
template <class T>
auto FromTask(const Task<T>& task) {
    return Observable<std::conditional_t<std::is_void_v<T>, Unit, T>>(
        Erased::SourceOf(task.state(), !std::is_void_v<T>));
}

// These count their ticks from 0, starting in the frame after the subscription at the earliest.
Observable<int64_t> EveryUpdate();
Observable<int64_t> EveryLateUpdate();
Observable<int64_t> EveryEndOfFrame();
Observable<int64_t> Timer(TimeSpan dueTime, Ptr<IScheduler> scheduler = {});
Observable<int64_t> Timer(TimeSpan dueTime, TimeSpan period, Ptr<IScheduler> scheduler = {});
Observable<int64_t> Interval(TimeSpan period, Ptr<IScheduler> scheduler = {});

Observable<Unit> NextFrame();

/// Reads `getter` on subscribing and in every frame, and emits the first value and each change.
template <class F>
auto EveryValueChanged(F getter) {
    return EveryUpdate().StartWith(0).Select(std::move(getter)).DistinctUntilChanged();
}

}  // namespace Observables

}  // namespace Tav
