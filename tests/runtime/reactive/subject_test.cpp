/*
 * Checks the sources of streams, namely subjects, properties, commands and observable collections,
 * mostly where a handler interferes with its own source: by subscribing, leaving, emitting,
 * throwing or disposing in mid-delivery. Handlers write to `log`, so the order of its entries
 * shows the order of delivery, while Recorder captures values and completion. Many sources are
 * declared const and still changed, since constness does not cover the state they publish.
 * Subscriptions placed in `owner` last until the fixture goes.
 */
#include <gmock/gmock.h>

#include "runtime/base/release_queue.h"
#include "runtime/reactive/reactive_dictionary.h"
#include "runtime/reactive/reactive_property.h"
#include "support/runtime/frame_clock_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SubjectTest : public FrameClockTest {
protected:
    std::vector<std::string> log;
    CompositeDisposable owner;
};

// OnNext(1) reaches `first`, which removes itself and `second`, adds "late" and emits 2 to "third"
// and "late". Only then does the outer emission go on to "third" with 1. "late" misses that 1
// because it joined after the emission had begun, and `second` gets nothing because it left before
// its turn.
TEST_F(SubjectTest, SubscribingUnsubscribingAndEmittingDuringAnEmission) {
    const Subject<int> subject;
    const auto note = [&](std::string name) {
        return [this, name](int value) { log.push_back(name + std::to_string(value)); };
    };
    Disposable first;
    Disposable second;
    first =
        subject.Subscribe([&, name = std::string("a name too long for the small-string buffer")](int value) {
            // This releases the subscription that holds the running lambda. The closure has to
            // stay alive until the call returns, because `name` is read further down; its length
            // puts the text on the heap, where a premature release would show under a memory
            // checker.
            first = nullptr;
            second = nullptr;
            subject.Subscribe(owner, note("late"));
            subject.OnNext(value + 1);
            log.push_back(name.substr(0, 1));
        });
    second = subject.Subscribe(note("second"));
    subject.Subscribe(owner, note("third"));

    subject.OnNext(1);
    subject.OnNext(3);

    EXPECT_THAT(log, ElementsAre("third2", "late2", "a", "third1", "third3", "late3"));
}

TEST_F(SubjectTest, AnObjectMayDisposeItselfAndDropItsLastOwnerInsideItsOwnCommand) {
    struct Dialog : WithCompositeDisposable {
        // Base classes are constructed before members, so the dialog can already take ownership of
        // the command in this initializer.
        ReactiveCommand<> close = AddTo(ReactiveCommand<>(), *this);
        std::string title = "a title too long for the small-string buffer";
    };
    Ptr<Dialog> slot = Make<Dialog>();
    const WeakPtr<Dialog> watch = slot;
    // A reference and not a second Ptr, so that `slot` stays the only owner and clearing it really
    // drops the last one.
    Dialog& dialog = *slot;
    dialog.close.Subscribe(dialog, [&] {
        // Disposes the command that is executing and the subscription this handler belongs to.
        // `title` must still be readable after `slot` is cleared, so destruction is put off; the
        // weak pointer has expired after RunFrames.
        dialog.Dispose();
        slot = nullptr;
        log.push_back(dialog.title);
    });

    EXPECT_TRUE(dialog.close.Execute());
    // The disposed command refuses to run, and the handler, which would dispose twice, is not
    // entered again.
    EXPECT_FALSE(dialog.close.Execute());
    EXPECT_EQ(log.size(), 1u);
    RunFrames();
    EXPECT_TRUE(watch.expired());
}

// An exception in the final handler passes through to whoever called OnNext and leaves the
// subscription in place, so "got" is logged for 2 and for 3. An exception in a selector ends that
// stream instead, which is why emitting 3 throws nothing.
TEST_F(SubjectTest, AHandlerFailureReachesTheEmitterAndASelectorFailureEndsTheStream) {
    const Subject<int> subject;
    subject.Select([](int value) { return value; }).Subscribe(owner, [&](int value) {
        if (value == 1) throw FormatException("handler");
        log.push_back("got");
    });
    EXPECT_THROW(subject.OnNext(1), FormatException);

    const Observable<int> failing = subject.Select([]() -> int { throw OverflowException("selector"); });
    const Recorder recorder(failing);
    // Without an error handler of its own, this subscription lets the selector's exception surface
    // from OnNext(2). The Recorder takes the same failure as `error`.
    failing.Subscribe(owner, [] {});
    EXPECT_THROW(subject.OnNext(2), OverflowException);
    EXPECT_EQ(recorder.error, "selector");
    EXPECT_NO_THROW(subject.OnNext(3));
    EXPECT_THAT(log, ElementsAre("got", "got"));
    EXPECT_THROW(Observable<int>().Subscribe(owner, [] {}), ArgumentNullException);
}

// The replay gives "a", setting an equal value is ignored, and the forced notification repeats
// "b". Disposal ends publishing but not storage: "c" can be read back, while a new subscriber gets
// not even a replay.
TEST_F(SubjectTest, APropertyReplaysPublishesChangesAndOutlastsDisposal) {
    const ReactiveProperty<std::string> name("a");
    const Recorder recorder(name);
    name.SetValue("a");
    name.SetValue("b");
    name.SetValueAndForceNotify("b");
    name.Dispose();
    name.SetValue("c");

    EXPECT_THAT(recorder.values, ElementsAre("a", "b", "b"));
    EXPECT_TRUE(recorder.completed);
    EXPECT_EQ(name.Value(), "c");
    EXPECT_THAT(Recorder(name).values, IsEmpty());
}

TEST_F(SubjectTest, ASubscriptionMadeInsideAReplayComesAfterIt) {
    const ReactiveProperty<int> property;
    property.Subscribe(owner, [&](int value) {
        // Skip(1) swallows the inner subscription's own replay, so "inner" appears only for the
        // later change. Being logged after "outer" there shows that the outer observer had its
        // place in line before its replay started.
        if (value == 0) property.Skip(1).Subscribe(owner, [&] { log.push_back("inner"); });
        log.push_back("outer");
    });
    property.SetValue(1);
    EXPECT_THAT(log, ElementsAre("outer", "outer", "inner"));
}

// Without an initial value the property is empty, not zero. That is why the first 0 counts as a
// change and `changes` holds 0 and 1, while the sequential kind passes on the repeated 0 too.
TEST_F(SubjectTest, DerivedPropertiesFollowTheirSourceWhileAnyoneNeedsThem) {
    const Subject<int> source;
    {
        const auto distinct = source.ToReadOnlyReactiveProperty();
        EXPECT_FALSE(distinct.HasValue());
        const Recorder changes(distinct);
        // The property is a temporary, so the Recorder's subscription is what keeps it following
        // `source`. When the block ends and nobody is left, the source is released.
        const Recorder all(source.ToSequentialReadOnlyReactiveProperty());
        for (const int value : {0, 0, 1}) source.OnNext(value);
        EXPECT_THAT(changes.values, ElementsAre(0, 1));
        EXPECT_THAT(all.values, ElementsAre(0, 0, 1));
    }
    EXPECT_FALSE(source.HasObservers());

    // The source completed before anyone subscribed; the value is nevertheless replayed ahead of
    // the completion, unlike with a disposed property.
    const Recorder late(Observables::Return(5).ToReadOnlyReactiveProperty());
    EXPECT_THAT(late.values, ElementsAre(5));
    EXPECT_TRUE(late.completed);
}

// A command counts as allowed until its source says otherwise, so Execute(1) succeeds before
// `allowed` has emitted anything. A refused Execute returns false and publishes nothing. Disposal
// completes the executions and also lets go of `allowed`.
TEST_F(SubjectTest, ACommandExecutesOnlyWhileAllowedAndCompletesWhenDisposed) {
    const Subject<bool> allowed;
    const auto command = allowed.ToReactiveCommand<int>();
    const Recorder executions(command);
    const Recorder states(command.canExecute());
    command.Execute(1);
    allowed.OnNext(false);
    EXPECT_FALSE(command.Execute(2));
    command.Dispose();

    EXPECT_THAT(executions.values, ElementsAre(1));
    EXPECT_THAT(states.values, ElementsAre(true, false));
    EXPECT_TRUE(executions.completed);
    EXPECT_FALSE(allowed.HasObservers());
}

TEST_F(SubjectTest, ACollectionAnnouncesEachChangeAfterMakingIt) {
    const ReactiveCollection<std::string> list;
    const auto note = [&](std::string event) {
        // The list is printed from inside the handler, so the brackets show its content at the
        // moment of the event and prove that the change came first.
        log.push_back(fmt::format("{} [{}]", event, fmt::join(list, "")));
    };
    list.ObserveAdd().Subscribe(owner,
                                [&](const auto& e) { note(fmt::format("add {}{}", e.index, e.value)); });
    list.ObserveRemove().Subscribe(
        owner, [&](const auto& e) { note(fmt::format("remove {}{}", e.index, e.value)); });
    list.ObserveReplace().Subscribe(owner,
                                    [&](const auto& e) { note("replace " + e.oldValue + e.newValue); });
    list.ObserveMove().Subscribe(owner, [&](const auto& e) { note("move " + e.value); });
    list.ObserveReset().Subscribe(owner, [&] { note("reset"); });
    // With true the current count, 0, is sent at once. Replace and move leave the count alone and
    // add no entry, giving 0, 1, 2, 1, 0.
    const Recorder counts(list.ObserveCountChanged(true));

    list.Add("a");
    list.Insert(0, "b");
    list.Set(1, "c");
    list.Move(0, 1);
    // Neither a missing item nor an index beyond the end raises an event; the first returns false,
    // the second throws. After disposal the list still stores "d" but stays silent.
    EXPECT_FALSE(list.Remove("a"));
    list.Remove("c");
    EXPECT_THROW(list.RemoveAt(1), ArgumentOutOfRangeException);
    list.Clear();
    list.Dispose();
    list.Add("d");

    EXPECT_THAT(log, ElementsAre("add 0a [a]", "add 0b [ba]", "replace ac [bc]", "move b [cb]",
                                 "remove 0c [b]", "reset []"));
    EXPECT_THAT(counts.values, ElementsAre(0, 1, 2, 1, 0));
    EXPECT_TRUE(counts.completed);
    EXPECT_EQ(list[0], "d");
}

// Iteration follows insertion, so 9 comes before 1. Setting an equal value is announced as
// "replace aa", where a property would keep quiet. A refused Add leaves no event, and reading a
// missing key throws instead of inserting a default as std::map does.
TEST_F(SubjectTest, ADictionaryKeepsItsOrderAndAnnouncesEverySet) {
    const ReactiveDictionary<int, std::string> map;
    map.ObserveAdd().Subscribe(owner, [&](const auto& e) { log.push_back("add " + e.value); });
    map.ObserveReplace().Subscribe(
        owner, [&](const auto& e) { log.push_back("replace " + e.oldValue + e.newValue); });
    map.ObserveRemove().Subscribe(owner, [&](const auto& e) { log.push_back("remove " + e.value); });

    map.Set(9, "a");
    map.Add(1, "b");
    map.Set(9, "a");
    EXPECT_THROW(map.Add(1, "c"), ArgumentException);
    EXPECT_EQ(map.begin()->first, 9);
    map.Remove(1);
    EXPECT_THROW(map[1], KeyNotFoundException);

    EXPECT_THAT(log, ElementsAre("add a", "add b", "replace aa", "remove b"));
}

}  // namespace
}  // namespace Tav
