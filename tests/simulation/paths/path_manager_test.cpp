/*
 * Checks how positions are found and moved along a road graph that forks and rejoins. A small road
 * with a bridge serves most tests: coordinates on a segment are advanced, a selector or a wanted
 * segment settles the fork, and the outcome is compared as a segment, its neighbours and their
 * laps. Other tests break the graph to see it refused, or add obstacles to it. The manager is
 * built from a finished graph, so a test that changes the graph has to do so first.
 */
#include "simulation/paths/path_manager.h"

#include "runtime/math/color.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

using BranchSelectors::ByHeight;
using testing::ThrowsMessage;

// The bridge is segments 7 and 8, after the seven of the main road.
constexpr int FirstOfBridge = 7;

/// Seven segments of length 10 along z, and a bridge of two that leaves after the first and rejoins before
/// the fourth.
RoadGraph RoadWithBridge() {
    RoadGraph graph{.levelData = LevelData()};
    for (int node = 0; node <= 7; ++node) {
        graph.nodes.push_back({{0, 0, 10.0f * static_cast<float>(node)}});
    }
    graph.nodes.push_back({{0, 5, 20}});
    // Each entry holds the start node, the end node and the segments that may follow; its place in
    // the list is its index. Segment 0 forks to 1 and 7, and the empty list of segment 6 marks the
    // end of the road.
    graph.segments = {{0, 1, {1, 7}}, {1, 2, {2}}, {2, 3, {3}}, {3, 4, {4}}, {4, 5, {5}},
                      {5, 6, {6}},    {6, 7, {}},  {1, 8, {8}}, {8, 3, {3}}};
    return graph;
}

class Road : public testing::Test {
protected:
    const PathManager road{RoadWithBridge()};
    const BranchSelectors::PreferredTypesBranchSelector top = ByHeight(BranchType::Top);
    const BranchSelectors::PreferredTypesBranchSelector bottom = ByHeight(BranchType::Bottom);
};

TEST(PathManager, RefusesBrokenGraphs) {
    // Each of these breaks one rule and leaves the rest of the graph intact. The fifth leads the
    // last segment back into the road, so that no end is left; the sixth adds a second end.
    const std::function<void(RoadGraph&)> faults[] = {
        [](RoadGraph& graph) { graph.levelData.reset(); },
        [](RoadGraph& graph) { graph.segments.clear(); },
        [](RoadGraph& graph) { graph.segments[2].endNode = 99; },
        [](RoadGraph& graph) { graph.segments[2].nextSegments = {-1}; },
        [](RoadGraph& graph) { graph.segments[6].nextSegments = {2}; },
        [](RoadGraph& graph) { graph.segments[8].nextSegments = {}; },
    };
    for (const auto& fault : faults) {
        RoadGraph graph = RoadWithBridge();
        fault(graph);
        EXPECT_THROW(PathManager{graph}, Exception) << &fault - faults;
    }
}

TEST(PathManager, HitsTheNearestObstacleWithinReach) {
    RoadGraph graph = RoadWithBridge();
    graph.boxObstacles = {{{9, 0, 0}, UVector3::one}};
    graph.sphereObstacles = {{{5, 0, 0}, 1}};
    const PathManager level(graph);

    HitInfo hit;
    // The sphere begins at 4 and the box at 8, so the sphere must win.
    EXPECT_TRUE(level.Check3DCollision({}, {20, 0, 0}, hit));
    EXPECT_THAT(hit.hitPos, IsAt({4, 0, 0}));
    // The same variable still holds the hit from before, so the zero below shows that a miss
    // clears it.
    EXPECT_FALSE(level.Check3DCollision({}, {3, 0, 0}, hit));
    EXPECT_EQ(hit.hitPos, UVector3::zero);
    EXPECT_TRUE(level.Check3DCollision({8, 0, 0}, {8, 0, 0}, hit));
    EXPECT_TRUE(level.OverlapSphere({}, 4.5f));
    EXPECT_FALSE(level.OverlapSphere({}, 3.5f));
}

TEST_F(Road, ClassifiesHeightsAndBranches) {
    EXPECT_TRUE(road.GetSegmentByIndex(4).heightClassification.isTheOnly());
    EXPECT_EQ(road.GetSegmentByIndex(1).heightClassification, (HeightClassification{false, true}));
    EXPECT_EQ(road.GetSegmentByIndex(8).heightClassification, (HeightClassification{true, false}));
    EXPECT_EQ(road.GetSegmentByIndex(2).branchType, BranchType::Bottom);
    EXPECT_EQ(road.GetSegmentByIndex(8).branchType, BranchType::Top);
    EXPECT_EQ(road.GetSegmentByIndex(8).averagePointY, 1.25f);

    // The fork is at 10, which is 6 ahead of distance 4. The bridge comes first among the choices
    // although the graph lists it second.
    const BranchesInfo fork = road.GetNearBranches({.distance = 4});
    EXPECT_EQ(fork.distance, 6);
    EXPECT_EQ(fork.nextSegments.at(0)->index, FirstOfBridge);
    // No fork lies ahead of segment 2, so the search ends on the last segment.
    EXPECT_EQ(road.GetNearBranches({.edgeIndex = 2}).fromEdgeIndex, 6);
}

TEST_F(Road, ChoosesAtAFork) {
    // Going 12 from the start passes the fork at 10 by 2, so the segment reached tells which way
    // was taken.
    const auto takenBy = [&](const IBranchSelector* selector, int wanted) {
        return road.Advance(12, {}, selector, wanted).nextCoordinates.edgeIndex;
    };
    const auto both = ByHeight({BranchType::Bottom, BranchType::Top});
    // Without a selector the first segment listed is taken. A wanted segment overrules the
    // selector, but 5 does not leave this fork and is ignored. Of several preferred types, the
    // earlier one wins.
    EXPECT_EQ(takenBy(nullptr, -1), 1);
    EXPECT_EQ(takenBy(&top, -1), FirstOfBridge);
    EXPECT_EQ(takenBy(&top, 1), 1);
    EXPECT_EQ(takenBy(&top, 5), FirstOfBridge);
    EXPECT_EQ(takenBy(&both, -1), 1);

    std::set<int> drawn;
    for (int seed = 0; seed < 8; ++seed) {
        const auto random = BranchSelectors::Random(seed);
        drawn.insert(takenBy(&random, -1));
    }
    EXPECT_THAT(drawn, testing::ElementsAre(1, FirstOfBridge));
}

TEST_F(Road, WalksIntoOtherLaps) {
    // The wanted segment 1 settles the first fork, which makes the first lap 70 long. The fork of
    // the second lap goes to the selector, so 85 - 70 - 10 = 5 is the distance on the bridge.
    const PathStep forward = road.Advance(85, {}, &top, 1);
    // The fields are the distance, the segment, those before and after it, and then the laps of
    // these three.
    EXPECT_EQ(forward.nextCoordinates, (PathCoordinates{5, FirstOfBridge, 0, 8, 1, 1, 1}));
    EXPECT_EQ(forward.countOfBranchesPassed, 2);

    // Stepping back past the start lands on the last segment in lap -1, at 10 - 3 = 7. Its
    // position continues the road backwards to z = -3 and does not jump to 67.
    const PathStep backward = road.Advance(-7, {.distance = 4}, nullptr, -1);
    EXPECT_EQ(backward.nextCoordinates, (PathCoordinates{7, 6, 5, 0, -1, -1, 0}));
    EXPECT_THAT(road.GetPosition(backward.nextCoordinates).position, IsAt({0, 0, -3}));
    EXPECT_EQ(road.GetDistanceOnMidline({.distance = 4}, backward.nextCoordinates), -7);

    // A step that ends exactly at the end of a segment stays on it.
    EXPECT_EQ(road.Advance(10, {}, nullptr, -1).nextCoordinates.edgeIndex, 0);
    EXPECT_EQ(road.GetSimilarPathCoordinatesForNextLap({}), (PathCoordinates{0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(road.AdvanceOnSegment(road.GetSegmentByIndex(0), 15, &top).index, 8);
    // The last segment has no successor here, whereas Advance goes on into the next lap.
    EXPECT_THROW(road.AdvanceOnSegment(road.GetSegmentByIndex(6), 1, nullptr), Exception);
}

TEST_F(Road, PlacesByMidPoint) {
    EXPECT_THAT(road.GetPositionByMidPoint(85, bottom).position, IsAt({0, 0, 85}));
    EXPECT_GT(road.GetPositionByGlobalPosition({3, 0, 15}).position.y, 2);
    EXPECT_THAT([&] { road.GetPositionByMidPoint(15, 0); }, ThrowsMessage<ArgumentException>("midPoint"));
    EXPECT_THAT([&] { road.GetPositionByMidPoint(70, top); },
                ThrowsMessage<Exception>("Failed to find segment for midPoint:70"));

    // The distance from the fork is kept, while the neighbours are replaced by those of the
    // bridge.
    const PathCoordinates below{.distance = 5, .edgeIndex = 1};
    EXPECT_EQ(PathManagerExtensions::GetPathCoordsOnBranch(road, below, top),
              (PathCoordinates{5, FirstOfBridge, 0, 8, 0, 0, 0}));
}

TEST_F(Road, SmoothsTheCrest) {
    const float length = road.GetSegmentByIndex(FirstOfBridge).length;
    const UVector3 before = road.GetPosition_({length, FirstOfBridge, 0, 8}).position;
    // The end of one bridge segment and the start of the next must meet. The node between them is
    // at height 5, but the smoothed road passes below it, at about 3.44.
    EXPECT_THAT(road.GetPosition_({0, 8, FirstOfBridge, 3}).position, IsAt(before));
    EXPECT_NEAR(before.z, 20, 1e-3);
    EXPECT_NEAR(before.y, 3.44, 0.01);
}

TEST_F(Road, DrawsItsMidlineForGoodWhateverTimeItIsGiven) {
    UVector3 pen;
    int lines = 0;
    road.DebugDraw(1, [&](UVector3 from, UVector3 to, const Color& color, float lifetime) {
        // Each line must begin where the last one ended, and the first at the origin, so the
        // drawing has no gaps.
        EXPECT_EQ(std::exchange(pen, to), from);
        EXPECT_EQ(color, Color::black);
        EXPECT_EQ(lifetime, std::numeric_limits<float>::max());
        ++lines;
    });
    EXPECT_THAT(pen, IsAt({0, 0, 70}));
    EXPECT_EQ(lines, 500);
}

}  // namespace
}  // namespace Tav::Kel
