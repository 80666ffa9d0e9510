/*
 * Runs clips, animator controllers and particle systems inside a live engine and compares what
 * they did to the nodes with values worked out by hand. The fixture tests spawn a node tree from
 * XML, adding first any assets it names, then run frames with Step or Advance and read back
 * transforms, components or reported errors. EventLog is the shared record: clip events and the
 * enter and exit calls of LogState append to its one list, so a test can check order as well as
 * number. The curve test needs no engine.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/system/time.h"
#include "runtime/reflection/type_registry.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct EventLog : Component, IAnimationEventListener {
    std::vector<std::string> entries;
    Color tint = Color::white;

    void OnAnimationEvent(const std::string& eventName) override { entries.push_back(eventName); }
};

struct LogState : StateMachineBehaviour {
    std::string label;

    // The log is looked up on the animator's own node and used without a null check, so a node
    // whose controller has LogState entries must carry an EventLog too.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        animator.GetComponent<EventLog>()->entries.push_back("+" + label);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override {
        animator.GetComponent<EventLog>()->entries.push_back("-" + label);
    }
};

class AnimationTest : public Testing::EngineTest {
protected:
    // Registration comes before a test body parses its XML, because the EventLog and LogState tags
    // and the track path EventLog.tint.a are found by these registered names.
    AnimationTest() {
        TypeRegistry::Global().Class<EventLog, Component>("EventLog").Member<&EventLog::tint>("tint");
        TypeRegistry::Global()
            .Class<LogState, StateMachineBehaviour>("LogState")
            .Member<&LogState::label>("label");
    }
};

TEST(Curve, InterpolatesEasesAndHoldsItsEnds) {
    // A key's word shapes the stretch that leads to it. Halfway to key 3, "in" gives a quarter of
    // the rise, 20 + 10 * 0.25 = 22.5; "step" holds 30 until time 4. Outside the keys the nearest
    // end value holds.
    const auto curve = AnimationCurve::Parse("1: 10, 2: 20, 3: 30 in, 4: 40 step");
    for (const auto& [time, value] :
         {std::pair{0.f, 10.f}, {1.5f, 15.f}, {2.5f, 22.5f}, {3.9f, 30.f}, {9.f, 40.f}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    }
    EXPECT_EQ(AnimationCurve::Parse(curve.ToString()), curve);
    // Stops without times are spread evenly, at 0, 0.5 and 1, so 0.25 is halfway from black to
    // red.
    EXPECT_EQ(Gradient::Parse("#000, #f00, #fff").Evaluate(0.25f), Color(0.5f, 0, 0));
    // In turn: times that run backwards, a value that is no number, and an unknown easing word.
    for (const char* text : {"1: 0, 0: 1", "0: x", "0: 1 wobbly"})
        EXPECT_THROW(AnimationCurve::Parse(text), FormatException);
}

TEST_F(AnimationTest, ClipDrivesNodesAndFieldsAndRaisesEachEventOnce) {
    AddAssets(R"(<Clip name="move">
        <Track node="Arm" field="position.y" keys="0: 0, 1: 4"/>
        <Track node="Arm" field="active" keys="0: true, 0.75: false"/>
        <Track field="EventLog.tint.a" keys="0: 1, 1: 0"/>
        <Event time="0" name="begin"/><Event time="1" name="end"/></Clip>)");
    SceneNode& root = SpawnXml(R"(<EventLog/><Animation clip="move"/><Node name="Arm" position="7 0 0"/>)");
    // Two quarter steps reach 0.5 s: y is 4 * 0.5 = 2 and alpha 0.5, while the switch at 0.75 is
    // still ahead. X stays 7 because the track names only y.
    engine().Step(0.25);
    engine().Step(0.25);
    EXPECT_EQ(root.Find("Arm")->transform().localPosition(), Vector3(7, 2, 0));
    EXPECT_TRUE(root.Find("Arm")->activeSelf());
    EXPECT_EQ(root.GetComponent<EventLog>()->tint, Color(1, 1, 1, 0.5f));

    Advance(1);
    EXPECT_FALSE(root.Find("Arm")->activeSelf());
    EXPECT_FALSE(root.GetComponent<Animation>()->isPlaying());
    EXPECT_THAT(root.GetComponent<EventLog>()->entries, ElementsAre("begin", "end"));
}

TEST_F(AnimationTest, ScrubbedClipKeepsPlayingAndOffsetRidesOnOtherMovement) {
    AddAssets(R"(<Clip name="shift"><Track field="offset.x" keys="0: 0, 2: 8"/></Clip>)");
    SceneNode& root = SpawnXml(R"(<Animation clip="shift"/>)");
    AnimationState& state = root.GetComponent<Animation>()->states().front();
    // With speed 0 only SetNormalizedTime moves the clip, so the frames that follow must apply the
    // chosen time without advancing it. Time 1 is the end at 2 s, offset 8.
    state.speed = 0;
    state.SetNormalizedTime(1);
    Step(2);
    EXPECT_EQ(root.transform().localPosition().x, 8);
    // The position set here becomes the new base: a quarter of the clip gives offset 2, hence 102.
    // Neither the earlier 8 is taken off nor the 2 added again in the second frame.
    root.transform().SetLocalPosition({100, 0, 0});
    state.SetNormalizedTime(0.25f);
    Step(2);
    EXPECT_EQ(root.transform().localPosition().x, 102);
}

TEST_F(AnimationTest, MissingTargetIsReportedOnceWithItsPlace) {
    AddAssets(R"(<Clip name="lost"><Track node="Nowhere" field="scale" keys="0, 1"/></Clip>)");
    SpawnXml(R"(<Animation clip="lost"/>)");
    Step(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("inline.xml:")));
}

TEST_F(AnimationTest, AnimatorFollowsParametersRestoresPosesAndStartsAfresh) {
    AddAssets(R"(<AnimatorController name="unit">
        <State name="idle"><LogState label="idle"/><To state="run" when="speed above 1"/></State>
        <State name="run"><LogState label="run"/><Track field="scale" keys="2"/></State>
        <State name="hit" length="0.1"><LogState label="hit"/><To state="idle"/></State>
        <To state="hit" on="ouch"/></AnimatorController>)");
    SceneNode& root = SpawnXml(R"(<EventLog/><Animator controller="unit" unscaledTime="true"/>)");
    Animator& animator = *root.GetComponent<Animator>();
    // Game time stands still from here, so the animator moves on only because its XML asks for
    // unscaled time.
    Time::SetTimeScale(0);
    animator.SetTrigger("unknown");
    animator.SetFloat("speed", 2);
    Step();
    EXPECT_EQ(root.transform().localScale().x, 2);
    // The transition to "hit" belongs to the controller, not to a state, so it also fires from
    // "run". Since "hit" has no scale track, the scale returns to 1.
    animator.SetTrigger("ouch");
    Step();
    EXPECT_EQ(root.transform().localScale().x, 1);
    // "hit" ends after 0.1 s and leads to "idle", which goes straight on to "run" because speed is
    // still 2.
    Advance(0.2);
    // Switching the node off and on restarts the controller and forgets speed as well; were it
    // still 2, the log would end with "+run" instead of "+idle".
    root.SetActive(false);
    root.SetActive(true);
    Step();
    EXPECT_THAT(root.GetComponent<EventLog>()->entries,
                ElementsAre("+idle", "-idle", "+run", "-run", "+hit", "-hit", "+idle", "-idle", "+run",
                            "-run", "+idle"));
}

TEST_F(AnimationTest, ParticlesOutliveEmissionAndWorldOnesStayBehind) {
    SceneNode& root =
        SpawnXml(R"(<Node name="Smoke"><ParticleSystem loop="true" startDelay="0.1" burst="5" rate="1000"
        maxParticles="20" lifetime="0.5" speed="0" simulationSpace="World"/></Node><ParticleSystem duration="0"/>)");
    ParticleSystem& smoke = *root.Find("Smoke")->GetComponent<ParticleSystem>();
    Advance(0.05);
    EXPECT_EQ(smoke.particleCount(), 0);
    // At 0.25 s emission has run for 0.15 s: a burst of 5 and about 150 more are due, but
    // maxParticles stops at 20. None has reached its lifetime of 0.5 s yet.
    Advance(0.2);
    EXPECT_EQ(smoke.particleCount(), 20);

    ParticleSystem& parent = *root.GetComponent<ParticleSystem>();
    parent.Stop();
    // With speed 0 and world space a particle keeps its birthplace, so the origin is expected
    // although the emitter has moved to x = 3.
    root.transform().SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(smoke.particles().back().position, Vector3::zero);
    EXPECT_TRUE(parent.IsAlive());
    Advance(0.5);
    EXPECT_FALSE(parent.IsAlive());
}

}  // namespace
}  // namespace Tav
