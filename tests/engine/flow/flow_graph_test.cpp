/*
 * Loads small flow graphs from XML, runs them and compares the notes they leave behind. Run loads
 * and starts a graph, and its OnStart steps run within that call. After that two clocks matter:
 * UpdateAt sets the time the graph reads and updates it, while Step and Advance move the engine's
 * frames, which latent routines wait for. Note nodes and the finish callback write to the same
 * list, so their order can be checked too.
 */
#include "engine/flow/graph_owner.h"
#include "runtime/reflection/type_registry.h"
#include "runtime/tasks/routine.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Lives outside the fixture because nodes created from XML have no way to reach it. The fixture's
// constructor clears it, so nothing carries over between tests.
std::vector<std::string> notes;

class Note final : public FlowNode {
    void RegisterPorts() override {
        const ValueInput<Value> value = AddValueInput<Value>("value");
        // The port is captured by copy, since the callback runs long after this method has
        // returned. Its value is worked out anew when the flow arrives.
        AddFlowInput("In", [=](const Flow&) { notes.push_back(value.value().ToString()); });
    }
};

class TakeTwoFrames final : public LatentActionNode {
    Routine Invoke() override {
        co_yield WaitFrame{};
        co_yield WaitFrame{};
    }
};

enum class Mood { Calm, Cross };

struct Gadget {
    int size = 2;
    Mood mood = Mood::Calm;
    std::vector<float> marks;

    float Scaled(float factor) const { return static_cast<float>(size) * factor; }
};

class FlowGraphTest : public Testing::EngineTest {
protected:
    FlowGraphTest() {
        notes.clear();
        TypeRegistry& types = TypeRegistry::Global();
        types.Class<Note, FlowNode>("Note");
        types.Class<TakeTwoFrames, FlowNode>("TakeTwoFrames");
        types.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Cross", Mood::Cross}});
        types.Class<Gadget>("Gadget")
            .Member<&Gadget::size>("size")
            .Member<&Gadget::mood>("mood")
            .Member<&Gadget::marks>("marks")
            .Method<&Gadget::Scaled>("Scaled");
    }

    void Run(const std::string& script) {
        owner =
            SpawnXml("<GraphOwner><script>" + script + "</script></GraphOwner>").GetComponent<GraphOwner>();
        StartAgain();
    }
    void StartAgain() {
        // The graph reads its time from this callback, so waits and timers depend on `now` and not
        // on the engine's time.
        owner->StartGraph([this] { return now; },
                          [](bool success) { notes.push_back(success ? "won" : "lost"); });
    }
    void UpdateAt(double time) {
        now = time;
        owner->UpdateGraph();
    }
    static std::vector<std::string> TakeNotes() { return std::exchange(notes, {}); }

    Handle<GraphOwner> owner;
    double now = 0;
};

TEST_F(FlowGraphTest, WorksOutExpressions) {
    // Some rows pin down more than arithmetic. 10 - 3 - 2 groups from the left, / keeps the
    // fraction, and "not" applies to the whole comparison 2 >= 3. "and" stops at false, so index 5
    // of a list with one element is never read.
    const std::pair<const char*, const char*> cases[] = {
        {"1 + 2 * 3 - -1", "8"},
        {"(1 + 2) / 2", "1.5"},
        {"10 - 3 - 2", "5"},
        {"max(min(7, 2.5), 1)", "2.5"},
        {"2 > 1 and not 2 >= 3 or false", "True"},
        {"false and [1][5] == 0", "False"},
        {"'a b' != 'a'", "True"},
        {"count([4, 5, 6]) + [4, 5, 6][1]", "8"},
        {"Gadget(size = 3).Scaled(1.5)", "4.5"},
        {"Gadget(mood = 'Cross').mood == 'Cross'", "True"},
        {"Gadget(marks = [1, 2.5]).marks[1]", "2.5"},
        {"[Gadget()][0].size", "2"},
    };
    for (const auto& [expression, expected] : cases) {
        Run(std::string("<OnStart><Note>") + expression + "</Note></OnStart>");
        EXPECT_THAT(TakeNotes(), ElementsAre(expected)) << expression;
    }
}

TEST_F(FlowGraphTest, BranchesLoopsAndRemembers) {
    // For 3 the sum is 3 and the Else branch runs. For 8 it is 11 and index 1 is appended; for 9
    // it is 20 and index 2 is appended, while Once stays silent. So big[1] is 2, and the signalled
    // sequence runs to its end before "after".
    Run(R"(<Variable id="sum" value="0"/>
        <Variable id="big" type="list"/>
        <OnStart>
          <ForEach id="n" in="{[3, 8, 9]}">
            <Set variable="sum">sum + n</Set>
            <If condition="{n > 5}">
              <Append variable="big">n.index</Append>
              <Once><Note value="first big"/></Once>
              <Else><Note value="small"/></Else>
            </If>
          </ForEach>
          <Signal to="report"/>
          <Note value="after"/>
        </OnStart>
        <Sequence id="report"><Note>sum</Note><Note>big[1]</Note></Sequence>)");

    EXPECT_THAT(notes, ElementsAre("small", "first big", "20", "2", "after"));
}

TEST_F(FlowGraphTest, AWaitHoldsUpOnlyTheRestOfItsOwnBlockAndGoesByTheGraphsClock) {
    Run(R"(<Variable id="ticks" value="0"/>
        <Every seconds="1"><Set variable="ticks">ticks + 1</Set></Every>
        <OnStart>
          <ForEach id="delay" in="{[2, 1]}"><Wait seconds="{delay}"/><Note value="waited"/></ForEach>
          <Note value="at once"/>
          <WaitUntil>ticks == 3</WaitUntil>
          <Note value="third tick"/>
          <WaitUntil timeout="5">false</WaitUntil>
          <Finish success="false"/>
        </OnStart>)");
    // Three seconds of engine time change nothing, because the graph's own clock stands still
    // until UpdateAt moves it.
    Advance(3);
    EXPECT_THAT(TakeNotes(), ElementsAre("at once"));

    // The loop doesn't wait for its bodies, so the delay of 1 ends before the delay of 2, although
    // it started second. The third tick comes at 3, and the timeout of 5 counts from there:
    // nothing at 7.9, the end at 8.
    const std::pair<double, std::vector<std::string>> updates[] = {
        {0.9, {}}, {1, {"waited"}}, {2.5, {"waited"}}, {3, {"third tick"}}, {7.9, {}}, {8, {"lost"}}};
    for (const auto& [time, expected] : updates) {
        UpdateAt(time);
        EXPECT_EQ(TakeNotes(), expected) << time;
    }
}

TEST_F(FlowGraphTest, FinishingEndsEverythingAtOnceAndANewStartBeginsAfresh) {
    Run(R"(<OnStart><TakeTwoFrames/><Note value="routine"/></OnStart>
        <OnUpdate><Once><Note value="once"/></Once><Finish/><Note value="later step"/></OnUpdate>
        <OnUpdate><Note value="later node"/></OnUpdate>)");
    UpdateAt(0);
    UpdateAt(1);
    // These frames would be enough for the routine started in OnStart, but it was stopped along
    // with the graph and must not write its note.
    Step(5);
    EXPECT_THAT(TakeNotes(), ElementsAre("once", "won"));
    EXPECT_FALSE(owner->isRunning());

    StartAgain();
    UpdateAt(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("once", "won"));

    // Destroying the node of a running graph ends it silently: neither the routine's note nor a
    // call of the finish callback may follow.
    StartAgain();
    Destroy(&owner->sceneNode());
    Step(5);
    EXPECT_THAT(notes, IsEmpty());
}

TEST_F(FlowGraphTest, ALatentActionRunsOnceAtATimeAndMayFinishTheGraph) {
    Run(R"(<Variable id="ends" value="0"/>
        <OnStart>
          <TakeTwoFrames id="action"><Note value="started"/></TakeTwoFrames>
          <Note value="finished"/>
          <Set variable="ends">ends + 1</Set>
          <If condition="{ends == 2}"><Finish/></If>
        </OnStart>
        <OnUpdate><Signal to="action"/><Signal to="action.Break"/><Signal to="action"/></OnUpdate>)");
    // The first signal is ignored because the action already runs since the start. Break ends it
    // early and lets the steps after it run, which makes ends 1; the last signal starts it again.
    // Two frames later it finishes by itself, ends becomes 2 and the graph finishes.
    UpdateAt(0);
    EXPECT_THAT(TakeNotes(), ElementsAre("started", "finished", "started"));
    Step();
    EXPECT_THAT(notes, IsEmpty());
    Step();
    EXPECT_THAT(notes, ElementsAre("finished", "won"));
}

TEST_F(FlowGraphTest, AMistakeFailsTheLoadAtItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Jump/>", "no kind of node called Jump"},
        {"<OnStart><Jump/></OnStart>", "'Jump' is neither a port of OnStart"},
        {"<Wait minutes='1'/>", "Wait has no input 'minutes'"},
        {"<Wait seconds='soon'/>", "'soon' is not a valid"},
        {"<Wait seconds='{Gadget()}'/>", "Gadget cannot be used as"},
        {"<Variable id='v' type='Gizmo'/>", "no type of variable called Gizmo"},
        {"<Note>Gizmo()</Note>", "no function, node or struct called Gizmo"},
        {"<Note>Gadget().weight</Note>", "Gadget has no field 'weight'"},
        {"<Note>Gadget().Scaled()</Note>", "Scaled takes 1 arguments"},
        {"<Note>Gadget(mood = 'Glad')</Note>", "'Glad' is not a valid Mood"},
        {"<Note>later</Note><Variable id='later' value='1'/>", "nothing before this has the id 'later'"},
        {"<Note>(1 + 2</Note>", "expected )"},
        {"<Signal to='once.Rewind'/><Once id='once'/>", "no flow input 'once.Rewind'"},
        {"<Once id='a'/><Once id='a'/>", "'a' is given twice"},
        {"<OnStart><OnUpdate/></OnStart>", "cannot be a step"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_THAT([&] { Run(std::string("\n\n") + script); },
                    testing::ThrowsMessage<AssetException>(
                        testing::AllOf(HasSubstr("inline.xml:3:"), HasSubstr(message))))
            << script;
    }
}

}  // namespace
}  // namespace Tav
