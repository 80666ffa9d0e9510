/*
 * Drives a state machine through configuration, entry, dispatch and exit, and checks the order of
 * reactions by the words they leave in a shared log. Each reaction made by Note appends its text
 * and a space, so one string comparison covers both what ran and when. The cases then widen to a
 * machine nested as a state of another, machines run side by side, and an action queue that
 * postpones nested work. The last ones cover misuse and a machine destroyed from inside its own
 * reaction.
 */
#include "foundation/fsm/fsm.h"

#include <gtest/gtest.h>

namespace Tav {
namespace {

enum class Door { Open, Closed, Broken };
enum class Lamp { On, Off };

// The default force of 0 is what Dispatch<Push>() sends, which lets a reaction run without making
// its transition.
struct Push {
    int force = 0;
};
struct Kick : Push {};

class FsmTest : public testing::Test {
protected:
    std::function<void()> Note(std::string text) {
        // The closure keeps its own copy of text but only a pointer to the fixture, so it must not
        // run after the test object is gone.
        return [this, text] { log += text + " "; };
    }
    // Empties the log while returning it, so a loop can compare each pass on its own.
    std::string TakeLog() { return std::exchange(log, {}); }

    // Declared before door and therefore destroyed after it.
    std::string log;
    Fsm<Door> door;
};

TEST_F(FsmTest, AStatesReactionComesBeforeTheMachinesAndTransitsAtOnce) {
    door.StartsIn(Door::Closed).On<Push>(Note("any"));
    door.In(Door::Closed)
        .OnExit(Note("replaced"))
        .On<Push>([&](TransitionControl<Door>& control, const Push& push) {
            if (push.force > 0) control.Transit(Door::Open);
            log += "pushed ";
        });
    // A second OnExit takes the place of the first, which is why "replaced" is missing from the
    // expected log.
    door.In(Door::Closed).OnExit(Note("exit"));
    door.In(Door::Open).OnEnter(Note("enter")).On<Kick>([](auto& control) { control.Transit(Door::Broken); });
    door.Enter();

    // Kick derives from Push, yet it triggers no Push reaction: matching goes by the exact event
    // type, and this line logs nothing.
    door.Dispatch<Kick>();
    door.Dispatch<Push>();
    // Force 1 transits inside the reaction, so "exit enter" is logged before "pushed". The next
    // push finds Open without a Push reaction and falls through to the machine's "any".
    door.Dispatch(Push{1});
    door.Dispatch(Push{1});
    EXPECT_EQ(log, "pushed exit enter pushed any ");
    door.Dispatch<Kick>();
    EXPECT_EQ(door.GetState(), Door::Broken);
}

TEST_F(FsmTest, AChildHearsFirstIsEnteredLastAndReportsItsOwnState) {
    Fsm<Lamp> lamp;
    // The entry point overrides the default: lamp would start in On, but door enters it through
    // off and lands in Off.
    const EntryPoint off = lamp.StartsIn(Lamp::On).HasEntryPoint(Lamp::Off);
    lamp.In(Lamp::Off).OnEnter(Note("+child")).OnExit(Note("-child")).On<Push>(Note("child"));
    door.StartsIn(lamp, off).On<Push>(Note("parent"));
    door.In(lamp).OnEnter(Note("+parent")).OnExit(Note("-parent"));

    door.Enter();
    door.Dispatch<Push>();
    EXPECT_EQ(door.GetAnyState(), AnyState(Lamp::Off));
    EXPECT_NE(door.GetAnyState(), AnyState(Door::Closed));
    // The current state belongs to the nested lamp and is no Door, so the typed getter throws
    // where GetAnyState can still report it.
    EXPECT_THROW(door.GetState(), InvalidCastException);
    door.Exit();
    EXPECT_EQ(log, "+parent +child child parent -child -parent ");
}

TEST_F(FsmTest, AQueueDefersEventsUntilTheRunningDispatchHasFinished) {
    for (const bool queued : {false, true}) {
        Fsm<> fsm(queued ? Make<ActionQueue>() : nullptr);
        fsm.StartsIn(Door::Open);
        // Leaving Open dispatches a Push in the middle of the Kick. Without a queue it is handled
        // at once, still in Open, giving "old moved "; with one it waits for the Kick to end and
        // meets Lamp::On, giving "moved new5".
        fsm.In(Door::Open)
            .OnExit([&] { fsm.Dispatch(Push{5}); })
            .On<Push>(Note("old"))
            .On<Kick>([&](auto& control) {
                control.Transit(Lamp::On);
                log += "moved ";
            });
        fsm.In(Lamp::On).On<Push>(
            [&](auto&, const Push& push) { log += "new" + std::to_string(push.force); });
        fsm.Enter();
        fsm.Dispatch<Kick>();
        EXPECT_EQ(TakeLog(), queued ? "moved new5" : "old moved ");
    }
}

TEST_F(FsmTest, AQueueWorksAgainAfterAFailure) {
    ActionQueue queue;
    // The inner action is only queued, because the outer one is still running. The throw discards
    // it and must also clear the running mark, or "ran" would be queued for good.
    EXPECT_THROW(queue.Execute([&] {
        queue.Execute(Note("dropped"));
        throw FormatException();
    }),
                 FormatException);
    queue.Execute(Note("ran"));
    EXPECT_EQ(log, "ran ");
}

TEST_F(FsmTest, MisuseHasAnExceptionOfItsOwn) {
    Fsm<Door> other;
    const EntryPoint foreign = other.HasEntryPoint(Door::Open);
    const EntryPoint own = door.HasEntryPoint(Door::Open);
    EXPECT_THROW(other.StartsIn(Door::Open).StartsIn(Door::Closed), DefaultEntryPointAlreadySetException);
    EXPECT_THROW(door.Dispatch<Push>(), FsmNotInStateException);
    // In is refused here although no Enter has succeeded yet, so the order of these lines matters.
    EXPECT_THROW(door.In(Door::Open), FsmAlreadyRunningException);
    EXPECT_THROW(door.Enter(), DefaultEntryPointNotSetException);
    EXPECT_THROW(door.Enter(foreign), InvalidEntryPointException);
    door.Enter(own);
    EXPECT_THROW(door.Enter(own), AlreadyEnteredException);
    door.Exit();
    EXPECT_THROW(door.Exit(), FsmNotInStateException);
    EXPECT_THROW(MultiState().Enter(own), MultiStateCantHaveEntryPointsException);
}

TEST_F(FsmTest, AReactionMayReplaceItselfAndDestroyItsMachine) {
    auto fsm = std::make_unique<Fsm<Door>>();
    const StateFluid<Door> open = fsm->StartsIn(Door::Open).In(Door::Open);
    // The long text lives on the heap and is read after the reaction was replaced and the machine
    // destroyed, so the running closure must be kept alive until it returns. Transit must also
    // tolerate the missing machine.
    open.On<Push>([&, text = std::string("a text too long for the small-string buffer")](auto& control) {
        open.On<Push>(Note("replacement"));
        fsm = nullptr;
        control.Transit(Door::Broken);
        log = text;
    });
    fsm->Enter();
    fsm->Dispatch<Push>();
    EXPECT_TRUE(log.starts_with("a text"));
}

TEST_F(FsmTest, AMultiStateRunsItsMachinesSideBySideAndASetDeclaresForItsMembersSoFar) {
    Fsm<Lamp> lamp;
    lamp.StartsIn(Lamp::On)
        .InSet()
        .In(Lamp::Off)
        .In(Lamp::On)
        .OnEnter(Note("+lamp"))
        .OnExit(Note("-lamp"))
        .On<Push>(Note("lamp"));
    // A set applies a declaration to the states named before it. OnEnter comes while the set is
    // still empty, so "too early" reaches no state.
    door.StartsIn(Door::Open)
        .InSet()
        .OnEnter(Note("too early"))
        .In(Door::Open)
        .OnExit(Note("-door"))
        .On<Push>(Note("door"));
    // Machines are entered and hear events in the listed order, and are left in reverse.
    MultiState both({&lamp, &door});
    both.Enter();
    both.Dispatch<Push>();
    both.Exit();
    EXPECT_EQ(log, "+lamp lamp door -door -lamp ");
}

}  // namespace
}  // namespace Tav
