/*
 * Checks that scenes written as nodes and components turn into the plain data and reactions the
 * game needs. Most tests spawn a fragment of XML and either read a derived road graph or step the
 * scene and look at which nodes are active. The road tests share a helper that puts a straight
 * main road in front of their own content. Scene types have to be registered before any XML is
 * read, which the fixture does in its constructor.
 */
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "foundation/math/conversions.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/scene/level_components.h"
#include "simulation/scene/scene_types.h"
#include "simulation/scene/way_points.h"
#include "support/engine/engine_test.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class LevelScene : public Testing::EngineTest {
protected:
    LevelScene() { RegisterSimulationSceneTypes(TypeRegistry::Global()); }

    /// A main road of five points along z, and whatever else is given.
    RoadGraph BuildRoad(const std::string& more) {
        return SpawnXml(
                   R"(<WayPointManager/><Repeat count="5"><Node name="P$i" position="0 0 ${10 * i}"/></Repeat>)" +
                   more)
            .GetComponent<WayPointManager>()
            ->BuildRoadGraph();
    }
};

TEST_F(LevelScene, YieldsItsRoadGraph) {
    // The crate is turned by 90 degrees, so its half size of 1, 1, 3 becomes 3, 1, 1. The rock's
    // radius is 1.5 * 2 = 3 through its scale. The inactive box must not be counted. Everything
    // under the layout is shifted by its own position, 1 along z.
    AddAssets(R"(
        <Scene name="Yard">
          <WayPointManager name="Road" obstacles="Walls" level="Layout">
            <Node name="Start" position="0 0 -9"/><Node name="End" position="0 0 9"/>
          </WayPointManager>
          <Node name="Walls">
            <Node name="Crate" position="3 0 0" rotation="0 90 0"><BoxCollider size="2 2 6"/></Node>
            <Node name="Rock" scale="2"><SphereCollider radius="1.5"/></Node>
            <Node name="Gone" active="false"><BoxCollider/></Node>
          </Node>
          <Node name="Layout" position="0 0 1">
            <Node name="Pit"><BoxCollider size="4 2 4"/><LevelAreaMarker areaType="Unwalkable"/></Node>
            <LevelSpawnPointMarker name="Boss" teamIndex="1" pointTag="boss" position="5 0 0" rotation="0 90 0"/>
            <SupplyDropPointMarker name="Middle" pointId="ignored"/>
            <StarDropPointMarker name="Star"/>
          </Node>
        </Scene>
        <Scene name="Bare"><Node name="Floor"/></Scene>)");
    const RoadGraph graph = DeriveRoadGraph(*Scenes::Load("Yard"));

    ASSERT_EQ(graph.boxObstacles.size(), 1u);
    EXPECT_THAT(graph.boxObstacles[0].extents, IsAt({3, 1, 1}));
    EXPECT_EQ(graph.sphereObstacles.at(0).radius, 3);
    const LevelData& layout = graph.levelData.value();
    EXPECT_THAT(layout.areas.at(0).center, IsAt({0, 0, 1}));
    EXPECT_EQ(layout.spawnPoints.at(0).tag, "boss");
    EXPECT_THAT(layout.spawnPoints[0].position, IsAt({5, 0, 1}));
    EXPECT_THAT(layout.spawnPoints[0].rotation * UVector3::forward, IsAt(UVector3::right));
    // The name of the node serves as the id, not the attribute given to it.
    EXPECT_EQ(layout.supplyDropPoints.at(0).pointId, "Middle");
    EXPECT_EQ(layout.starDropPoints.at(0).pointId, "Star");

    EXPECT_THROW(DeriveRoadGraph(*Scenes::Load("Bare")), InvalidOperationException);
}

TEST_F(LevelScene, ConnectsBranchesToInnerPoints) {
    // A and B lie about 2.2 from the second and fourth road points, close enough to be joined to
    // them. Four main segments come first, then the link to A, the stretch to B and the link back,
    // 4 to 6. The two markers also set the limits, as nodes 5 and 6 after the five of the road.
    const RoadGraph graph = BuildRoad(R"(
        <Node name="Branch">
          <WayPointMarker name="A" position="2 0 11"/><WayPointMarker name="B" position="2 0 29"/>
        </Node>)");
    ASSERT_EQ(graph.segments.size(), 7u);
    EXPECT_THAT(graph.segments[0].nextSegments, ElementsAre(1, 4));
    EXPECT_THAT(graph.segments[6].nextSegments, ElementsAre(3));
    EXPECT_THAT(graph.segments[3].nextSegments, ElementsAre());
    EXPECT_EQ(graph.startNodeIndex, 5);
    EXPECT_EQ(graph.endNodeIndex, 6);
    EXPECT_FALSE(graph.levelData);
}

TEST_F(LevelScene, RefusesLooseEndsAndLoneLimits) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Node name="B"><Node name="A" position="3 0 10"/></Node>)",
         "line 1 does not have START connected"},
        {R"(<Node name="B"><Node name="A" position="0 0 0"/></Node>)",
         "line 1 does not have START connected"},
        {R"(<Node name="B"><Node name="A" position="1 0 10"/><Node name="Z" position="9 0 15"/></Node>)",
         "line 1 does not have END connected"},
        {R"(<WayPointMarker name="Limit"/>)", "must be 2 'Stop' markers if defining road limits"},
    };
    for (const auto& [content, message] : cases) {
        EXPECT_THAT([&] { BuildRoad(content); }, ThrowsMessage<Exception>(HasSubstr(message)));
    }
}

TEST_F(LevelScene, LaysWayPointsUpToAGap) {
    // The ground is level at height 0 up to z = 4.5, then at 1 up to 8.5, and begins again at 18.
    // Steps of 1 find ground from 0 to 8 and none at 9, where the laying stops, so the last box is
    // never reached.
    SceneNode& root = SpawnXml(R"(
        <WayPointBuilder from="." distance="30" raycastTarget="Terrain" pointParent="Points" raycastStep="1"/>
        <Node name="Terrain">
          <BoxCollider name="Low" center="0 -1 4" size="2 2 9"/>
          <BoxCollider name="Step" center="0 0 6.5" size="2 2 4"/>
          <BoxCollider name="Beyond" center="0 0 20" size="2 2 4"/>
        </Node>
        <Node name="Points"><Repeat count="6"><Node name="Old$i"/></Repeat></Node>)");
    root.GetComponent<WayPointBuilder>()->Rebuild();

    std::vector<UVector3> points;
    for (const SceneNode* point : root.Find("Points")->children()) {
        points.push_back(ToEngineLess(point->transform().position()));
    }
    // Just the ends of each straight run are kept. Four children in all also means that the six
    // old points were removed.
    EXPECT_THAT(points, ElementsAre(IsAt({0, 0, 0}), IsAt({0, 0, 4}), IsAt({0, 1, 5}), IsAt({0, 1, 8})));
    EXPECT_NE(root.Find("Points/WayPoint_3"), nullptr);
}

TEST_F(LevelScene, GateReportsVehiclesOnceOpen) {
    // The gate tells a vehicle by this interface, so a component without any content will do.
    struct Vehicle : Component, IVehicleView {};
    SceneNode& gate = SpawnXml(R"(
        <Animator/><BoxCollider size="4 4 4"/>
        <GateInfo gameAnimator="." gateCollider="." activationFx="Fx" layerMask="Everything">
          <onTriggerStay><Call target="Lamp" method="SetActive" argument="true"/></onTriggerStay>
        </GateInfo>
        <Node name="Fx" active="false"/><Node name="Lamp" active="false"/>)");
    SceneNode& tank = SpawnXml("<BoxCollider/>");
    Vehicle& view = tank.AddComponent<Vehicle>();
    const SceneNode& lamp = *gate.Find("Lamp");

    Step(2);
    EXPECT_FALSE(lamp.activeSelf()) << "closed";

    // Removed at once, so that the next step already sees a bare collider. The tank itself stays
    // inside the gate throughout, which leaves the missing vehicle as the reason for the dark
    // lamp.
    DestroyImmediate(&view);
    gate.GetComponent<GateInfo>()->OpenGate();
    Step();
    EXPECT_TRUE(gate.Find("Fx")->activeSelf());
    EXPECT_FALSE(lamp.activeSelf()) << "no vehicle";

    tank.AddComponent<Vehicle>();
    Step();
    EXPECT_TRUE(lamp.activeSelf());
}

TEST_F(LevelScene, ShowsElementsByTag) {
    // The tag is switched on before any element carries it, so the setting has to be remembered
    // and applied to elements that appear later.
    LevelElement::SetElementsWithTagVisible("exit", true);
    const SceneNode& arrow =
        *SpawnXml(R"(<LevelElement elementTag="exit" content="Arrow"/><Node name="Arrow" active="false"/>)")
             .Find("Arrow");
    Step();
    EXPECT_TRUE(arrow.activeSelf());
    LevelElement::SetElementsWithTagVisible("exit", false);
    Step();
    EXPECT_FALSE(arrow.activeSelf());
}

TEST_F(LevelScene, ListsEachSurfaceOnce) {
    // Oil is given twice and must be listed once; the snow patch is inactive and must not be
    // listed.
    const SceneNode& root = SpawnXml(R"(
        <GeometrySceneInfo rootGeometry="."/>
        <Repeat each="Oil; Sand; Oil" as="kind"><TrackSurfaceTypeSelector name="Patch$i" SurfaceType="$kind"/></Repeat>
        <TrackSurfaceTypeSelector name="Hidden" SurfaceType="Snow" active="false"/>)");
    EXPECT_THAT(root.GetComponent<GeometrySceneInfo>()->GetSurfaceTypes(),
                ElementsAre(TrackSurfaceType::Oil, TrackSurfaceType::Sand));
}

}  // namespace
}  // namespace Tav::Kel
