/*
 * Checks ray casts, box overlaps and trigger messages in a running engine. Each scene is spawned
 * from XML whose elements become children of the returned root in written order, so the GetChild
 * indices follow the markup. Queries are made straight after spawning, while trigger messages are
 * gathered over frames run by Step.
 */
#include "engine/physics/collider.h"

#include "engine/scene/transform.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using ColliderTest = Testing::EngineTest;

TEST_F(ColliderTest, RaysFindTheNearestSurfaceOfTheChosenLayers) {
    const SceneNode& root = SpawnXml(R"(
        <BoxCollider name="Box" size="2" position="0 0 10" rotation="0 45 0"/>
        <SphereCollider name="Ball" radius="1" position="0 0 5" scale="1 2 1" layer="Water"/>)");
    const Ray ray({0.5f, 0, 0}, Vector3::forward);

    // The ball takes its largest scale, so radius 1 acts as 2. At x = 0.5 its surface lies sqrt(4
    // - 0.25) before the centre at z = 5.
    const RaycastHit ball = Physics::Raycast(ray, 100).value();
    EXPECT_EQ(ball.collider->name(), "Ball");
    EXPECT_NEAR(ball.distance, 5 - std::sqrt(3.75f), 1e-4);

    const RaycastHit box = Physics::Raycast(ray, 100, LayerMask::Of(Layers::Default)).value();
    // Turned by 45 degrees, the box has an edge at z = 10 - sqrt(2), and its face recedes by 0.5
    // at x = 0.5.
    EXPECT_NEAR(box.distance, 10.5f - std::sqrt(2.0f), 1e-4);
    EXPECT_TRUE(Vector3::Approximately(box.normal, Vector3(1, 0, -1).normalized()));
    EXPECT_NEAR(box.collider->bounds().extents.x, std::sqrt(2.0f), 1e-4);

    // The ball begins at about 3.06, just past this range.
    EXPECT_FALSE(Physics::Raycast(ray, 3));
    // A ray that starts inside a box does not hit it.
    EXPECT_FALSE(box.collider->Raycast({{0, 0, 10}, Vector3::up}, 100));
    root.GetChild(1).SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray, 100).value().collider, box.collider);
}

TEST_F(ColliderTest, OverlapFollowsOrientationRatherThanBounds) {
    SpawnXml(R"(
        <BoxCollider name="Along" size="0.2" position="2 0 2"/>
        <BoxCollider name="Beside" size="0.2" position="2 0 -2"/>
        <SphereCollider name="Near" radius="0.5" position="0.5 0 -0.5" isTrigger="true"/>
        <SphereCollider name="Far" radius="0.5" position="1 0 -1"/>)");
    const auto touching = [](size_t room, bool includeTriggers) {
        std::vector<Collider*> results(room);
        results.resize(
            static_cast<size_t>(Physics::OverlapBox(Vector3::zero, {0.3f, 1, 4}, Quaternion::Euler(0, 45, 0),
                                                    results, LayerMask::Everything(), includeTriggers)));
        std::vector<std::string> names;
        std::ranges::transform(results, std::back_inserter(names), &Collider::name);
        return names;
    };
    // The half extent of 4 points along (1, 0, 1). Beside is inside the query's axis-aligned
    // bounds, about 3.04 each way, but 2.8 off that axis. Near is 0.71 off, less than 0.3 + 0.5.
    EXPECT_THAT(touching(10, true), ElementsAre("Along", "Near"));
    EXPECT_THAT(touching(10, false), ElementsAre("Along"));
    EXPECT_THAT(touching(1, true), ElementsAre("Along"));
}

struct TriggerLog : Component, ITriggerListener {
    std::vector<std::string> messages;

    void OnTriggerEnter(Collider& other) override { messages.push_back("enter " + other.name()); }
    void OnTriggerStay(Collider& other) override { messages.push_back("stay " + other.name()); }
    void OnTriggerExit(Collider& other) override { messages.push_back("exit " + other.name()); }
};

TEST_F(ColliderTest, TriggersTellBothSides) {
    const SceneNode& root = SpawnXml(R"(
        <BoxCollider name="Zone" isTrigger="true"/><SphereCollider name="Tank"/><BoxCollider name="Wall" position="5 0 0"/>)");
    TriggerLog& zone = root.GetChild(0).AddComponent<TriggerLog>();
    TriggerLog& tank = root.GetChild(1).AddComponent<TriggerLog>();
    Step(2);
    tank.transform().SetPosition({5, 0, 0});
    Step(2);
    EXPECT_THAT(tank.messages, ElementsAre("enter Zone", "stay Zone", "exit Zone"));

    tank.transform().SetPosition(Vector3::zero);
    // Destroy waits for the end of the frame, so Zone still hears the entry, but no exit follows
    // for a destroyed collider.
    Destroy(&tank.sceneNode());
    Step(3);
    EXPECT_THAT(zone.messages, ElementsAre("enter Tank", "stay Tank", "exit Tank", "enter Tank"));
}

}  // namespace
}  // namespace Tav
