// Emitting must not allocate: each benchmark shows its heap allocations per emission.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "runtime/reactive/frame_clock.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {
namespace {

// Callers subscribe before they call this, so the count covers emissions alone. The emissions must
// stay on this thread, because the counter belongs to the thread. The value rises with each call,
// so no emission repeats the one before it and gets swallowed as unchanged.
template <class Emit>
void Measure(benchmark::State& state, Emit emit) {
    int value = 0;
    emit(++value);  // An operator makes room for its stored value on the first emission.
    const std::size_t before = AllocationCount();
    for (auto _ : state) emit(++value);
    const auto allocations = static_cast<double>(AllocationCount() - before);
    // The total is divided by the iterations: 50 allocations in 1000 emissions show as 0.05.
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

// The wide parameter lets the same function take the int values of the subjects and properties by
// conversion.
void Consume(int64_t value) {
    benchmark::DoNotOptimize(value);
}

void SubjectEmit(benchmark::State& state) {
    const Subject<int> subject;
    CompositeDisposable subscriptions;
    for (int i = 0; i < state.range(); ++i) subject.Subscribe(subscriptions, Consume);
    Measure(state, [&](int value) { subject.OnNext(value); });
}
BENCHMARK(SubjectEmit)->Arg(1)->Arg(100);

void PropertyEmitThroughOperators(benchmark::State& state) {
    const ReactiveProperty<int> property;
    const ReactiveProperty<int> bonus(3);
    // Values start at 1 and so pass the filter. The xor with 3 maps different values to different
    // results (1, 2, 3 become 2, 1, 0), so DistinctUntilChanged lets each one through and the
    // whole chain is measured.
    const Disposable subscription =
        property.Where([](int value) { return value != 0; })
            .CombineLatest(bonus, [](int value, int extra) { return value ^ extra; })
            .DistinctUntilChanged()
            .ToReadOnlyReactiveProperty()
            .Subscribe(Consume);
    Measure(state, [&](int value) { property.SetValue(value); });
}
BENCHMARK(PropertyEmitThroughOperators);

void EveryUpdateEmit(benchmark::State& state) {
    // Declared before the subscriptions, so that it outlives them.
    FrameClock clock;
    CompositeDisposable subscriptions;
    for (int i = 0; i < state.range(); ++i) Observables::EveryUpdate().Subscribe(subscriptions, Consume);
    const TimeSpan delta = TimeSpan::FromMilliseconds(8);
    // The value is ignored: here one emission is one frame, begun first and then updated, which
    // calls all the subscribers.
    Measure(state, [&](int) {
        clock.BeginFrame(delta, delta);
        clock.RunUpdate();
    });
}
BENCHMARK(EveryUpdateEmit)->Arg(100);

}  // namespace
}  // namespace Tav
