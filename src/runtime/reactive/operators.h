// The operators behind the members of `Observable<T>`, compiled once for all value types.
// observable.h says what each of them does.
#pragma once

#include <initializer_list>
#include <optional>

#include "runtime/reactive/scheduler.h"
#include "runtime/reactive/sink.h"

namespace Tav::Erased {

/// Where a step puts its result. What a step throws before that is an error of the stream;
/// what is thrown from downstream travels on to the emitter.
class Output {
public:
    explicit Output(Sink& sink) : sink_(sink) {}

    void Send(const void* value) {
        hasSent_ = true;
        sink_.OnNext(value);
    }
    bool hasSent() const { return hasSent_; }

private:
    Sink& sink_;
    bool hasSent_ = false;
};

/// Copied for each subscriber, so a step may keep state in its captures.
using Step = std::function<void(const void* value, Output& out)>;
using Inner = std::function<SourcePtr(const void* value)>;

SourcePtr Create(std::function<Disposable(const SinkPtr&)> subscribe);
SourcePtr Return(const ValueOps& ops, const void* value);
SourcePtr Empty();
SourcePtr Never();

SourcePtr Transform(SourcePtr source, Step step);
SourcePtr AsUnit(SourcePtr source);
SourcePtr DoOnSubscribe(SourcePtr source, std::function<void()> action);
SourcePtr Skip(SourcePtr source, int count);
SourcePtr Take(SourcePtr source, int count);
SourcePtr First(SourcePtr source);
SourcePtr TakeUntil(SourcePtr source, SourcePtr other);
SourcePtr Merge(std::vector<SourcePtr> sources);
SourcePtr Concat(SourcePtr first, SourcePtr second);
SourcePtr Repeat(SourcePtr source, std::optional<int> count);
SourcePtr Share(SourcePtr source);

/// Subscribes to the inner stream of each value; with `latestOnly`, after leaving the one before.
SourcePtr Flatten(SourcePtr source, Inner inner, bool latestOnly);

struct CombineInput {
    const SourcePtr& source;
    const ValueOps& ops;
};

/// `step` gets an array with one `const void*` per input.
SourcePtr CombineLatest(std::initializer_list<CombineInput> inputs, Step step);

SourcePtr Timer(TimeSpan dueTime, Ptr<IScheduler> scheduler);
SourcePtr Timer(TimeSpan dueTime, TimeSpan period, Ptr<IScheduler> scheduler);
SourcePtr AfterFrames(int frames);

/// Holds back each value, and the completion, until a fresh subscription to `signal` emits.
SourcePtr DelayUntil(SourcePtr source, const ValueOps& ops, SourcePtr signal);
SourcePtr Sample(SourcePtr source, const ValueOps& ops, SourcePtr ticks);
SourcePtr ThrottleFirst(SourcePtr source, SourcePtr reopen);
SourcePtr ThrottleToEndOfFrame(SourcePtr source, const ValueOps& ops);

}  // namespace Tav::Erased
