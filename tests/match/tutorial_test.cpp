/*
 * Tests the tutorial in three layers: the executor that fires a plan's elements when their
 * conditions hold, the controller that holds the state of the HUD, and the view that reports when
 * a message has appeared. Conditions and HUD state are observables, so the tests push values and
 * read what comes out. The executor looks at its conditions once a frame, which is why Step must
 * follow a push.
 */
#include "engine/system/time.h"
#include "match/match_types.h"
#include "match/scripting/tutorial_hud_controller.h"
#include "match/scripting/tutorial_plan.h"
#include "runtime/reflection/type_registry.h"
#include "support/binding/view_test.h"
#include "support/engine/engine_test.h"
#include "widgets/animation/animation_events.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using TutorialTest = Testing::EngineTest;

struct ListPlan final : ITutorialGameplayPlan {
    std::vector<Ptr<TutorialElement>> elements;

    std::vector<Ptr<TutorialElement>>& GetTutorialElements() override { return elements; }
};

TEST_F(TutorialTest, EachElementOfAPlanFiresOnceInTheFirstFrameInWhichItHolds) {
    const Subject<Unit> tapped;
    const ReactiveProperty<bool> isBusy(true);
    std::vector<std::string> fired;
    const auto plan = Make<ListPlan>();
    const auto add = [&](const std::string& name, const Ptr<ITutorialGameplayCondition>& condition) {
        // The name is captured by copy because the parameter is gone when the action fires; the
        // rest outlives the executor's use of it.
        plan->elements.push_back(
            Make<TutorialElement>(TutorialElement{condition, [&, name] { fired.push_back(name); }}));
    };
    const auto isIdle = Make<CompositeConditionNot>(Make<ObservableCondition>(isBusy));
    add("tapped and idle",
        Make<CompositeConditionAnd>(TutorialConditions{Make<ObservableCondition>(tapped), isIdle}));
    // An "or" without conditions holds at once, so it fires in the first frame, ahead of the
    // element before it.
    add("empty or", Make<CompositeConditionOr>(TutorialConditions{}));
    add("tapped", Make<ObservableCondition>(tapped));
    const auto executor = Make<TutorialPlanExecutor>(plan);

    Step(2);
    EXPECT_THAT(fired, ElementsAre("empty or"));
    // The tap comes while isBusy is still true and is not repeated. The condition has to remember
    // it until the next frame finds both parts fulfilled.
    tapped.OnNext();
    isBusy.SetValue(false);
    Step(2);
    EXPECT_THAT(fired, ElementsAre("empty or", "tapped and idle", "tapped"));
    // Elements that have fired let go of their sources.
    EXPECT_FALSE(tapped.HasObservers() || isBusy.HasObservers());

    // Time is stopped here to show that disposing the executor sets it going again.
    Time::SetTimeScale(0);
    executor->Dispose();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(TutorialTest, TheHudControllerRepeatsWritesUntilHighlightsAreProhibited) {
    TutorialHudController hud;
    std::vector<bool> wall;
    const Disposable watch = hud.isWallHighlighted.Subscribe([&](bool value) { wall.push_back(value); });
    hud.SetWallHighlighted(true);
    hud.SetWallHighlighted(true);
    hud.prohibitAllForegroundHighlight();
    hud.SetWallHighlighted(true);
    // The first false is the value at subscription. Both writes of true get through, though equal;
    // the prohibition sends the last false, and the write after it is swallowed.
    EXPECT_THAT(wall, ElementsAre(false, true, true, false));

    hud.ConfigureAllCardButtons(false, true, true, false);
    EXPECT_FALSE(hud.cardSlotStates[3].isVisible.FirstAsync().Result());
    EXPECT_TRUE(hud.cardSlotStates[4].isVisible.FirstAsync().Result());

    const auto first = hud.ShowTextMessage("", "first");
    const auto second = hud.ShowTextMessage("", "second");
    // Showing a message disposes the one before it, so at most one of these two is up.
    EXPECT_TRUE(first->IsDisposed() && !second->IsDisposed());
}

using TutorialMessageTest = Testing::ViewTest;

TEST_F(TutorialMessageTest, AMessageHasAppearedAtItsAnimationsEventOrElseAtOnce) {
    RegisterMatchTypes(TypeRegistry::Global());
    RegisterAnimationEvents(TypeRegistry::Global());
    const auto plain = Make<LocalizedTutorialMessageViewModel>("", "plain");
    ShowXml(plain, "<TutorialMessageView/>");
    EXPECT_TRUE(plain->isAppeared);

    const auto animated = Make<LocalizedTutorialMessageViewModel>("", "animated");
    // With a receiver beside the view, the message waits for the event named "appeared" and
    // ignores others. Without one, as above, nothing would ever report, so it counts as appeared
    // at once.
    ShowXml(animated, "<TutorialMessageView/><AnimationEventReciever name='Bubble'/>");
    Get<AnimationEventReciever>("Bubble").OnAnimationEvent("other");
    EXPECT_FALSE(animated->isAppeared);
    Get<AnimationEventReciever>("Bubble").OnAnimationEvent("appeared");
    EXPECT_TRUE(animated->isAppeared);
}

}  // namespace
}  // namespace Tav::Kel
