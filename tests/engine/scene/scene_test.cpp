/*
 * Checks the life of nodes and components: the order of callbacks, destruction, handles, searches,
 * transforms, routines and the loading of scenes. Most tests build nodes by hand, attach a
 * Recorder that writes its callbacks to the fixture's log, and then run frames with Step. TakeLog
 * empties that log, so each expectation covers what happened since the last call. Some changes act
 * at once, such as SetActive and DestroyImmediate, while Destroy waits for the frame to finish.
 */
#include "engine/scene/scene.h"

#include "engine/resources/resources.h"
#include "engine/scene/node_streams.h"
#include "engine/scene/transform.h"
#include "engine/system/time.h"
#include "runtime/tasks/routine.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Not a component itself, so searches and handles can be checked with a plain interface that a
// component also implements.
struct IMarked {
    virtual ~IMarked() = default;
};

/// Notes each callback as "<node>.<callback>", and then runs the action of that callback, if there is one.
class Recorder : public Component, public IMarked {
public:
    std::vector<std::string>* log = nullptr;
    std::map<std::string, std::function<void()>> actions;

private:
    void Note(const std::string& callback) {
        // The entry is written before the action runs, because the action may destroy this
        // component or throw. Nothing after the action may touch the members.
        log->push_back(name() + "." + callback);
        if (actions.contains(callback)) {
            actions[callback]();
        }
    }
    void OnAwake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class SceneTest : public Testing::EngineTest {
protected:
    Recorder& Record(SceneNode& node, std::map<std::string, std::function<void()>> actions = {}) {
        auto recorder = Make<Recorder>();
        recorder->log = &log_;
        recorder->actions = std::move(actions);
        // Adding to an active node calls OnAwake and OnEnable at once, so the log and the actions
        // must be set before this line.
        node.AddComponent(recorder);
        return *recorder;
    }
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    std::vector<std::string> log_;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    // Compares by distance, since turned and scaled positions carry rounding errors.
    EXPECT_LT(Vector3::Distance(actual, expected), 1e-4f) << actual.x << " " << actual.y << " " << actual.z;
}

TEST_F(SceneTest, CallbacksFollowTheLifeOfANode) {
    SceneNode& parent = SceneNode::Create("a");
    parent.SetActive(false);
    Record(parent);
    Record(SceneNode::Create("b", &parent));
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());

    parent.SetActive(true);
    // The whole subtree awakes before any of it is enabled, so OnEnable can rely on the other
    // components being awake.
    EXPECT_THAT(TakeLog(), ElementsAre("a.awake", "b.awake", "a.enable", "b.enable"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("a.start", "b.start", "a.update", "b.update", "a.late", "b.late"));

    parent.GetChild(0).SetActive(false);
    parent.GetChild(0).SetActive(true);
    Destroy(&parent);
    Step();
    // Switching b off and on repeats neither awake nor start. Destroy leaves the nodes a last full
    // frame, after which all are disabled before the first is destroyed.
    EXPECT_THAT(TakeLog(), ElementsAre("b.disable", "b.enable", "a.update", "b.update", "a.late", "b.late",
                                       "a.disable", "b.disable", "a.destroy", "b.destroy"));
}

TEST_F(SceneTest, ComponentMayDisableItselfWhileBeingEnabled) {
    SceneNode& node = SceneNode::Create("a");
    // The action looks the component up when it runs, as Record has not returned by then. It
    // therefore also needs the component to be listed on the node before OnEnable.
    Record(node, {{"enable", [&] { node.GetComponent<Recorder>()->SetEnabled(false); }}});
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("a.awake", "a.enable", "a.disable"));
}

TEST_F(SceneTest, UpdateMayDestroyItselfAndOthersAndThrow) {
    SceneNode& first = SceneNode::Create("a");
    SceneNode& second = SceneNode::Create("b");
    Record(first, {{"update", [&] {
                        DestroyImmediate(&first);
                        DestroyImmediate(&second);
                        throw InvalidOperationException("broken");
                    }}});
    Record(second);
    Record(SceneNode::Create("c"));
    TakeLog();
    Step();
    // b has started but gets no update, because a destroys it first. The exception ends only a's
    // callback: c is still updated, and the error goes to the log of errors.
    EXPECT_THAT(TakeLog(), ElementsAre("a.start", "b.start", "c.start", "a.update", "a.disable", "a.destroy",
                                       "b.disable", "b.destroy", "c.update", "c.late"));
    EXPECT_THAT(TakeErrors(), ElementsAre("InvalidOperationException: broken"));
}

TEST_F(SceneTest, DestructionCallbacksMayRescueAChildOrDestroyTheParent) {
    SceneNode& pool = SceneNode::Create("pool");
    // These are handles rather than references because they are examined after the nodes may have
    // gone.
    const Handle<SceneNode> top = &SceneNode::Create("top");
    SceneNode& middle = SceneNode::Create("middle", top);
    const Handle<SceneNode> rescued = &SceneNode::Create("rescued", &middle);
    // Runs while middle is being destroyed. The child must leave the tree before its old parent
    // goes, and destroying top reaches middle a second time, which must do no harm.
    Record(middle, {{"destroy", [&] {
                         rescued->SetParent(&pool);
                         DestroyImmediate(top);
                     }}});
    DestroyImmediate(&middle);
    Step();
    EXPECT_FALSE(top);
    EXPECT_TRUE(rescued->activeInHierarchy());
    EXPECT_THAT(Scenes::allRootNodes(), ElementsAre(&pool));
}

TEST_F(SceneTest, HandlesOutliveTheirTargets) {
    SceneNode& node = SceneNode::Create("a");
    const Handle<SceneNode> handle = &node;
    const Handle<IMarked> marked = &Record(node);
    const std::unordered_set<Handle<SceneNode>> keys{handle};

    Time::SetTimeScale(0.5f);
    // The delay counts scaled time: at half speed 0.5 lasts one real second, so the node lives at
    // 0.9 and is gone at 1.1.
    Destroy(handle, 0.5f);
    Advance(0.9);
    EXPECT_TRUE(handle && marked);
    Advance(0.2);
    EXPECT_TRUE(handle == nullptr && marked == nullptr);
    EXPECT_THROW(handle->name(), NullReferenceException);
    // Hash and equality must not depend on the target being alive, or the key would be lost in the
    // set.
    EXPECT_TRUE(keys.contains(handle));
    // Destroying an empty handle does nothing.
    Destroy(handle);
}

TEST_F(SceneTest, SearchesGoInTreeOrderAndSkipInactiveNodes) {
    SceneNode& root = SceneNode::Create("root");
    SceneNode& off = SceneNode::Create("off", &root);
    Recorder& hidden = Record(SceneNode::Create("hidden", &off));
    Recorder& deep = Record(SceneNode::Create("deep", &SceneNode::Create("on", &root)));
    Recorder& last = Record(SceneNode::Create("last", &root));
    off.SetActive(false);
    deep.SetEnabled(false);

    // A disabled component on an active node is still found; only the inactive branch is skipped.
    EXPECT_THAT(root.GetComponentsInChildren<IMarked>(), ElementsAre(&deep, &last));
    EXPECT_EQ(root.GetComponentInChildren<IMarked>(true), &hidden);
    // A path may begin below the root, so "on/deep" needs no "root/" in front.
    EXPECT_EQ(Scenes::FindNode("on/deep"), &deep.sceneNode());
    EXPECT_EQ(Scenes::FindNode("hidden"), nullptr);
    // A negative index is clamped to 0, which puts last ahead of its siblings and makes it the
    // first match.
    last.sceneNode().SetSiblingIndex(-5);
    EXPECT_EQ(Scenes::FindFirst<IMarked>(), &last);
    // A node cannot move below its own descendant, as that would close a loop.
    EXPECT_THROW(root.SetParent(&off), InvalidOperationException);
}

TEST_F(SceneTest, PosesComposeAndSurviveReparenting) {
    Transform& parent = SceneNode::Create().transform();
    Transform& child = SceneNode::Create("child", &parent.sceneNode()).transform();
    parent.SetPosition({10, 0, 0});
    // The length of the vector does not matter, and the zero vector in the next line leaves the
    // rotation unchanged.
    parent.SetForward({3, 0, 0});
    parent.SetForward(Vector3::zero);
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (10, 0, 0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.right(), Vector3::back);

    child.SetHasChanged(false);
    parent.SetLocalPosition({10, 1, 0});
    // Moving a parent also marks its children as changed.
    EXPECT_TRUE(child.hasChanged());

    // By default the world pose is kept, so the local values take on the parent's position and
    // scale.
    child.sceneNode().SetParent(nullptr);
    ExpectNear(child.localPosition(), {12, 1, 0});
    ExpectNear(child.localScale(), {2, 2, 2});
    child.sceneNode().SetParent(&parent.sceneNode(), false);
    // With false the local values are kept instead: (12, 1, 0) is scaled to (24, 2, 0), turned to
    // (0, 2, -24) and moved by (10, 1, 0).
    ExpectNear(child.position(), {10, 3, -24});

    parent.SetLocalScale({1, 0, 1});
    // The offset (2, 4, 0) turns back to (0, 4, 2). An axis with scale 0 cannot be inverted and
    // gives 0 instead of infinity.
    ExpectNear(parent.InverseTransformPoint({12, 5, 0}), {0, 0, 2});
}

TEST_F(SceneTest, AnotherKindOfTransformTakesOver) {
    struct Special : Transform {};
    SceneNode& node = SceneNode::Create();
    SceneNode& child = SceneNode::Create("child", &node);
    const Handle<Transform> plain = &node.transform();
    plain->SetLocalPosition({1, 2, 3});
    ExpectNear(child.transform().position(), {1, 2, 3});

    // A node has one transform, so adding another kind replaces it. The local position and the
    // children pass to the new one, while handles to the old one become empty.
    Special& special = node.AddComponent<Special>();
    EXPECT_FALSE(plain);
    EXPECT_THAT(node.GetComponents<Transform>(), ElementsAre(&special));
    special.SetLocalPosition(special.localPosition() * 2);
    ExpectNear(child.transform().position(), {2, 4, 6});
}

TEST_F(SceneTest, NodeStreamsFollowTheHierarchy) {
    SceneNode& parent = SceneNode::Create();
    SceneNode& child = SceneNode::Create("child", &parent);
    WhenEnabled(child).Subscribe(child, [&](Unit) { log_.push_back("on"); });
    WhenDisabled(child).Subscribe(child, [&](Unit) { log_.push_back("off"); });
    WhenDestroyed(child).Subscribe(child, [&](Unit) { log_.push_back("gone"); });
    AddTo(MakeDisposable([&] { log_.push_back("disposed"); }), child);
    parent.SetActive(false);
    parent.SetActive(true);
    DestroyImmediate(&parent);
    // Subscribing to an active node reports nothing by itself. Changes of the parent reach the
    // child, and what was tied to it with AddTo is disposed after its destruction is announced.
    EXPECT_THAT(TakeLog(), ElementsAre("off", "on", "off", "gone", "disposed"));
}

// The function is taken by value so that the coroutine frame owns it across frames. Counting comes
// before the first yield, so a start already counts as one step.
Routine Count(int* steps, std::function<void()> eachStep = {}) {
    while (true) {
        ++*steps;
        if (eachStep) {
            eachStep();
        }
        co_yield WaitFrame{};
    }
}

TEST_F(SceneTest, RoutinesEndWithDeactivationButNotWithDisabling) {
    SceneNode& node = SceneNode::Create();
    Recorder& host = Record(node);
    int steps = 0;
    const RoutineId id = host.StartRoutine(Count(&steps));
    host.SetEnabled(false);
    Step(2);
    // One step at the start and one in each of two frames, although the host is disabled.
    EXPECT_EQ(steps, 3);

    int selfStopping = 0;
    // The first step runs inside StartRoutine and deactivates the node there, which ends this
    // routine and the earlier one.
    host.StartRoutine(Count(&selfStopping, [&] { node.SetActive(false); }));
    // An inactive host refuses the routine: the id is 0, an error is logged and steps does not
    // change.
    EXPECT_EQ(host.StartRoutine(Count(&steps)), 0u);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("inactive")));
    node.SetActive(true);
    Step(2);
    // Activating the node again does not resume routines that had ended.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(selfStopping, 1);
    EXPECT_FALSE(host.IsRoutineRunning(id));
}

TEST_F(SceneTest, SceneCanBeReloadedAtOnceAndTakesItsNodesWithIt) {
    AddAssets(R"(<Scene name="Arena"><Node name="Floor"/><Node name="Wall"/></Scene>)");
    const Ptr<Scene> first = Scenes::Load("Arena");
    // New nodes go into the active scene, so Effect is destroyed along with Arena, while Kept is
    // taken out of it.
    Scenes::SetActive(first);
    const Handle<SceneNode> effect = &SceneNode::Create("Effect");
    const Handle<SceneNode> kept = &SceneNode::Create("Kept");
    KeepAcrossScenes(*kept);

    const Task<> unloading = Scenes::UnloadAsync(first);
    // The name is free as soon as unloading begins, so the same scene can be requested again
    // before the old nodes are gone.
    EXPECT_EQ(Scenes::GetByName("Arena"), nullptr);
    const Task<Ptr<Scene>> loading = Scenes::LoadAsync("Arena");
    const Task<Ptr<Scene>> missing = Scenes::LoadAsync("Nowhere");
    EXPECT_FALSE(loading.IsCompleted());
    Step(2);

    EXPECT_TRUE(unloading.IsCompleted());
    // A missing scene is reported through the task, not thrown by the call.
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_FALSE(effect);
    EXPECT_TRUE(kept->activeInHierarchy());
    ASSERT_EQ(loading.Result()->rootNodes().size(), 2u);
    EXPECT_EQ(Scenes::FindNode("Wall"), loading.Result()->rootNodes()[1]);
}

TEST_F(SceneTest, StoppingTheEngineDestroysWhatIsLeft) {
    const Handle<Recorder> recorder = &Record(SceneNode::Create("a"));
    int steps = 0;
    recorder->StartRoutine(Count(&steps));
    TakeLog();
    // Starting again first stops the running engine, which disables and destroys the remaining
    // nodes just as an ordinary destruction does.
    Start();
    EXPECT_THAT(TakeLog(), ElementsAre("a.disable", "a.destroy"));
    EXPECT_FALSE(recorder);
    EXPECT_THAT(Scenes::allRootNodes(), IsEmpty());
}

}  // namespace
}  // namespace Tav
