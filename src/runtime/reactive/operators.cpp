/*
 * Builds cold streams out of other streams: nearly every function returns a source whose lambda
 * runs once per subscriber and wires upstream sources to that subscriber's sink through Relay.
 * Counters and latest values are created inside that lambda, so subscribers don't disturb each
 * other; sharing one upstream subscription is the exception and has its own source class.
 * Caller-supplied steps go through RunStep, which restores the flow scope captured at build time
 * and sorts out exceptions. Sources may emit or complete while still being subscribed, so counters
 * are set up before the first Relay call.
 */
#include "runtime/reactive/operators.h"

#include <algorithm>

#include "runtime/base/exceptions.h"

namespace Tav::Erased {
namespace {

/// The caller's code runs in the flow scope where the chain was built, whoever subscribes to it.
void RunStep(const Step& step, FlowScopeId scope, const void* value, Sink& out) {
    Output output(out);
    try {
        const FlowScopeEntry entry(scope);
        step(value, output);
    } catch (...) {
        // Once a value has been sent, the exception may come from downstream, so it goes back to
        // the emitter instead of becoming a stream error.
        if (output.hasSent()) {
            throw;
        }
        out.OnError(std::current_exception());
    }
}

// Holds one subscriber's repeat state. It must be owned by a shared_ptr, because Run hands shared
// ownership to the completion callbacks that start later passes.
class Repetition : public std::enable_shared_from_this<Repetition> {
public:
    Repetition(SourcePtr source, SinkPtr out, std::optional<int> count)
        : source_(std::move(source)), out_(std::move(out)), passesLeft_(count) {}

    /// A loop rather than recursion, for passes that complete as they are subscribed.
    void Run() {
        const auto self = shared_from_this();
        while (!out_->IsClosed()) {
            // With a count of 2, the checks see 2, 1 and 0: two passes run, then the output
            // completes. Zero or a negative count completes without subscribing; no count means
            // endless.
            if (passesLeft_ && (*passesLeft_)-- <= 0) {
                out_->OnCompleted();
                return;
            }
            subscribing_ = true;
            Relay(source_, out_, {}, [self] { self->OnPassCompleted(); });
            // OnPassCompleted clears the flag if the pass ends inside Relay, and then the loop
            // goes on. A flag still set means the pass is pending, and its later completion calls
            // Run again.
            if (std::exchange(subscribing_, false)) {
                return;
            }
            if (!passesLeft_) {
                // Endless instant passes would freeze the game.
                Relay(AfterFrames(1), out_, [](const void*) {}, [self] { self->Run(); });
                return;
            }
        }
    }

private:
    void OnPassCompleted() {
        if (!std::exchange(subscribing_, false)) {
            Run();
        }
    }

    SourcePtr source_;
    SinkPtr out_;
    std::optional<int> passesLeft_;
    bool subscribing_ = false;
};

class SharedSource final : public Source {
public:
    explicit SharedSource(SourcePtr source) : source_(std::move(source)) {}

    void Attach(const SinkPtr& sink) override {
        // A closed feed can't be reused, so the next subscriber starts a new round with a fresh
        // hub and feed.
        const bool isFirst = !feed_ || feed_->IsClosed();
        if (isFirst) {
            hub_ = MakeHub();
            feed_ = SinkInto(hub_);
        }
        // The local copy ties this call to its own round, even if attaching or closing sinks
        // replaces the member meanwhile.
        const SinkPtr feed = feed_;
        hub_->Attach(sink);
        sink->WhenClosed([hub = hub_, feed] {
            if (!hub->HasSinks()) {
                feed->Close();
            }
        });
        // The source is attached last, so values it emits at once already reach the first sink.
        if (isFirst) {
            Erased::Attach(source_, feed);
        }
    }

private:
    SourcePtr source_;
    std::shared_ptr<Hub> hub_;
    SinkPtr feed_;
};

// One subscriber's state. An entry in `values` stays null until its input has emitted, and
// afterwards points into the matching box in `latest`.
struct Combination {
    Step step;
    std::vector<Box> latest;
    std::vector<const void*> values;
    size_t completed = 0;
};

}  // namespace

SourcePtr Create(std::function<Disposable(const SinkPtr&)> subscribe) {
    return MakeSource([subscribe = std::move(subscribe), scope = CurrentFlowScopeId()](const SinkPtr& out) {
        const FlowScopeEntry entry(scope);
        out->Own(subscribe(out));
    });
}

SourcePtr Return(const ValueOps& ops, const void* value) {
    Box box(ops);
    box.Set(value);
    return MakeSource([box](const SinkPtr& out) {
        out->OnNext(box.Get());
        out->OnCompleted();
    });
}

SourcePtr Empty() {
    return MakeSource([](const SinkPtr& out) { out->OnCompleted(); });
}

SourcePtr Never() {
    return MakeSource([](const SinkPtr&) {});
}

SourcePtr Transform(SourcePtr source, Step step) {
    return MakeSource([source, step = std::move(step), scope = CurrentFlowScopeId()](const SinkPtr& out) {
        // Each subscription copies the step, which gives stateful steps such as the one in Skip
        // their own counter.
        Relay(source, out, [out, step, scope](const void* value) { RunStep(step, scope, value, *out); });
    });
}

SourcePtr AsUnit(SourcePtr source) {
    return Transform(std::move(source), [](const void*, Output& out) {
        const Unit unit;
        out.Send(&unit);
    });
}

SourcePtr DoOnSubscribe(SourcePtr source, std::function<void()> action) {
    return MakeSource([source, action = std::move(action)](const SinkPtr& out) {
        action();
        Attach(source, out);
    });
}

SourcePtr Skip(SourcePtr source, int count) {
    return Transform(std::move(source), [count](const void* value, Output& out) mutable {
        if (count > 0) {
            --count;
        } else {
            out.Send(value);
        }
    });
}

SourcePtr Take(SourcePtr source, int count) {
    if (count <= 0) {
        return Empty();
    }
    return MakeSource([source, count](const SinkPtr& out) {
        Relay(source, out, [out, left = count](const void* value) mutable {
            if (left == 0) {
                return;
            }
            // Counting down before sending keeps the limit when the value makes the source emit
            // again from within OnNext; such extra values find zero left and are dropped.
            const bool isLast = --left == 0;
            out->OnNext(value);
            if (isLast) {
                out->OnCompleted();
            }
        });
    });
}

SourcePtr First(SourcePtr source) {
    const SourcePtr failure = MakeSource([](const SinkPtr& out) {
        out->OnError(std::make_exception_ptr(InvalidOperationException("Sequence contains no elements")));
    });
    // A first value completes Take before the failure is reached, so only a source that completes
    // empty gets the error.
    return Take(Concat(std::move(source), failure), 1);
}

SourcePtr TakeUntil(SourcePtr source, SourcePtr other) {
    return MakeSource([source, other](const SinkPtr& out) {
        // The empty completion handler lets `other` finish without ending the output. Relaying it
        // first lets an immediate signal complete the output before the source can send.
        Relay(other, out, [out](const void*) { out->OnCompleted(); }, [] {});
        Relay(source, out);
    });
}

SourcePtr Merge(std::vector<SourcePtr> sources) {
    if (sources.empty()) {
        return Empty();
    }
    return MakeSource([sources = std::move(sources)](const SinkPtr& out) {
        // Starting at the full number keeps an instantly completing source from ending the merge
        // early: with two sources, the first only brings it from 2 to 1.
        const auto running = std::make_shared<size_t>(sources.size());
        for (const SourcePtr& source : sources) {
            Relay(source, out, {}, [out, running] {
                if (--*running == 0) {
                    out->OnCompleted();
                }
            });
        }
    });
}

SourcePtr Concat(SourcePtr first, SourcePtr second) {
    return MakeSource([first, second](const SinkPtr& out) {
        Relay(first, out, {}, [second, out] { Relay(second, out); });
    });
}

SourcePtr Repeat(SourcePtr source, std::optional<int> count) {
    return MakeSource(
        [source, count](const SinkPtr& out) { std::make_shared<Repetition>(source, out, count)->Run(); });
}

SourcePtr Share(SourcePtr source) {
    return std::make_shared<SharedSource>(std::move(source));
}

SourcePtr Flatten(SourcePtr source, Inner inner, bool latestOnly) {
    struct State {
        int running = 1;  ///< The outer stream and the live inner ones.
        int64_t generation = 0;
        std::weak_ptr<Sink> latest;
    };
    // Going through Transform runs `inner` in the captured scope and turns its exceptions into
    // stream errors.
    const SourcePtr inners =
        Transform(std::move(source), [inner = std::move(inner)](const void* value, Output& out) {
            const SourcePtr stream = inner(value);
            out.Send(&stream);
        });
    return MakeSource([inners, latestOnly](const SinkPtr& out) {
        const auto state = std::make_shared<State>();
        const auto onOneCompleted = [out, state] {
            if (--state->running == 0) {
                out->OnCompleted();
            }
        };
        const auto onInner = [out, state, latestOnly, onOneCompleted](const void* stream) {
            const int64_t generation = ++state->generation;
            // Counted before the previous stream is closed, so the total can't drop to zero during
            // the switch.
            ++state->running;
            if (const SinkPtr previous = state->latest.lock();
                latestOnly && previous && !previous->IsClosed()) {
                // The replaced stream's share is given back here by hand, since it is closed
                // rather than completed.
                --state->running;
                previous->Close();
                // Closing may re-enter this handler with a newer value. The older stream is then
                // never subscribed, and its share of `running` is returned.
                if (generation != state->generation) {
                    // Leaving the previous stream has brought a newer one.
                    onOneCompleted();
                    return;
                }
            }
            Relay(Unbox<SourcePtr>(stream), out, {}, onOneCompleted, &state->latest);
        };
        Relay(inners, out, onInner, onOneCompleted);
    });
}

SourcePtr CombineLatest(std::initializer_list<CombineInput> inputs, Step step) {
    std::vector<SourcePtr> sources;
    Combination blank{std::move(step), {}, std::vector<const void*>(inputs.size()), 0};
    for (const CombineInput& input : inputs) {
        sources.push_back(input.source);
        blank.latest.emplace_back(input.ops);
    }
    return MakeSource([sources, blank, scope = CurrentFlowScopeId()](const SinkPtr& out) {
        const auto state = std::make_shared<Combination>(blank);
        const auto onCompleted = [out, state] {
            if (++state->completed == state->latest.size()) {
                out->OnCompleted();
            }
        };
        for (size_t i = 0; i < sources.size(); ++i) {
            const auto onNext = [out, state, scope, i](const void* value) {
                state->latest[i].Set(value);
                state->values[i] = state->latest[i].Get();
                // The step waits until every input has a value. If A sends 1, B sends 2 and A
                // sends 3, it runs with (1, 2) and then (3, 2).
                if (std::ranges::find(state->values, nullptr) == state->values.end()) {
                    RunStep(state->step, scope, state->values.data(), *out);
                }
            };
            Relay(sources[i], out, onNext, onCompleted);
        }
    });
}

}  // namespace Tav::Erased
