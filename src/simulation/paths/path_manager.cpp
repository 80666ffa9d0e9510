/*
 * Turns a road graph into linked segments, obstacles and a straight midline, then rates how the
 * roads lie above each other. Construction runs in stages that feed one another: the links give
 * the midline, the midline gives each segment its projections, those decide which segments share a
 * vote point, the votes give the heights, and the heights give the type of each branch. The same
 * segment list is filled in place throughout, because its elements point at each other. Collision
 * queries scan all obstacles in turn, and the debug functions pass lines to a callback.
 */
#include "simulation/paths/path_manager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <ranges>

#include "runtime/math/color.h"

namespace Tav::Kel {
namespace {

using Segment = PathManager::Segment;

constexpr float Forever = std::numeric_limits<float>::max();
constexpr float VoteSpacing = 0.2f;    ///< Along the midline.
constexpr float SameLevelGap = 0.25f;  ///< Roads whose heights differ by less lie on one level.
constexpr int BranchSampleLength = 4;  ///< The segments after a fork that decide a branch's type.

const LevelData& RequireLevelData(const RoadGraph& graph) {
    if (!graph.levelData) {
        throw ArgumentException("The road graph has no level data");
    }
    return *graph.levelData;
}

IPathManager::Colliders BuildObstacles(const RoadGraph& graph) {
    IPathManager::Colliders obstacles;
    for (const RoadGraph::BoxBounds& box : graph.boxObstacles) {
        obstacles.push_back(std::make_unique<Paths::BoxBounds>(box.center, box.extents));
    }
    for (const RoadGraph::SphereBounds& sphere : graph.sphereObstacles) {
        obstacles.push_back(std::make_unique<Paths::SphereBounds>(sphere.center, sphere.radius));
    }
    return obstacles;
}

/// The segments point at each other, so the list may be moved but not copied or resized.
std::vector<Segment> BuildSegments(const RoadGraph& graph) {
    // Sized once, before the first pointer to an element is taken; growing it later would leave
    // the links dangling.
    std::vector<Segment> segments(graph.segments.size());
    for (size_t index = 0; index < segments.size(); ++index) {
        const RoadGraph::Segment& source = graph.segments[index];
        Segment& segment = segments[index];
        segment.index = static_cast<int>(index);
        segment.fromPoint = At(graph.nodes, source.startNode).position;
        segment.toPoint = At(graph.nodes, source.endNode).position;
        segment.length = UVector3::Distance(segment.fromPoint, segment.toPoint);
        segment.direction = (segment.toPoint - segment.fromPoint).normalized();
        for (const int nextIndex : source.nextSegments) {
            Segment& next = At(segments, nextIndex);
            segment.nextSegments.push_back(&next);
            next.prevSegments.push_back(&segment);
        }
    }
    return segments;
}

// Throws at a dead end. The downcast holds because BuildSegments links nothing but elements of its
// own list.
const Segment& FirstNext(const Segment& segment) {
    return static_cast<const Segment&>(*At(segment.nextSegments, 0));
}

CurvePolyline BuildMidline(const std::vector<Segment>& segments) {
    const Segment* end = &At(segments, 0);
    for (size_t hops = 0; !end->nextSegments.empty(); ++hops) {
        // A road that ends visits each segment at most once, so more hops than segments means that
        // the first successors form a loop.
        if (hops > segments.size()) {
            throw ArgumentException("The main road of the road graph never ends");
        }
        end = &FirstNext(*end);
    }
    return CurvePolyline({segments[0].fromPoint, end->toPoint});
}

/// Those on the same level as the first gain a vote; from the first gap on, all lose one.
template <class Stack>
void CastVotes(const Stack& stack, std::vector<int>& votes) {
    const Segment* previous = nullptr;
    bool sameLevel = true;
    for (const Segment* segment : stack) {
        // Each height is compared with its neighbor, not with the first: 5.0, 4.8, 4.6 and 2.0
        // earn +1, +1, +1 and -1. The absolute value lets the same pass run from the top down and
        // from the bottom up.
        sameLevel = sameLevel &&
                    (!previous || UMathf::Abs(segment->Midpoint().y - previous->Midpoint().y) < SameLevelGap);
        votes[segment->index] += sameLevel ? 1 : -1;
        previous = segment;
    }
}

void ClassifyHeights(std::vector<Segment>& segments, float midlineLength) {
    const int count = ToInt(midlineLength / VoteSpacing);
    const auto votePointAt = [&](float projection) {
        return UMathf::FloorToInt(projection / midlineLength * static_cast<float>(count));
    };
    std::vector<std::vector<const Segment*>> votePoints(count);
    for (const Segment& segment : segments) {
        // On a midline of length 10 with 50 points, a segment from 2 to 4 covers points 10 to 20,
        // both included. A projection at the very end maps to 50, one past the last point, hence
        // the limit.
        const int last = std::min(votePointAt(segment.toProjection), count - 1);
        for (int point = votePointAt(segment.fromProjection); point <= last; ++point) {
            votePoints[point].push_back(&segment);
        }
    }

    std::vector<int> topVotes(segments.size());
    std::vector<int> lowVotes(segments.size());
    for (std::vector<const Segment*>& stack : votePoints) {
        std::ranges::sort(stack, std::greater(),
                          [](const Segment* segment) { return segment->Midpoint().y; });
        CastVotes(stack, topVotes);
        // Turned over, the stack starts with the lowest segment, so the same voting now finds the
        // bottom.
        std::ranges::reverse(stack);
        CastVotes(stack, lowVotes);
    }
    for (Segment& segment : segments) {
        // A tie counts as yes, so a segment without votes is both topmost and lowest, like one
        // that runs alone.
        segment.heightClassification = {topVotes[segment.index] >= 0, lowVotes[segment.index] >= 0};
    }
}

/// A branch is of the type on which it runs longest over its first few segments.
void ClassifyBranch(Segment& branch) {
    std::array<float, 3> lengthByType{};
    float heightSum = 0;
    int count = 1;
    for (const Segment* current = &branch;; ++count) {
        const auto [isTopmost, isLowest] = current->heightClassification;
        if (isTopmost) lengthByType[static_cast<int>(BranchType::Top)] += current->length;
        if (!isTopmost && !isLowest) lengthByType[static_cast<int>(BranchType::Middle)] += current->length;
        // A segment that runs alone adds to both Top and Bottom. If one of length 10 is followed
        // by a topmost one of length 5, Top leads by 15 to 10.
        if (isLowest) lengthByType[static_cast<int>(BranchType::Bottom)] += current->length;
        heightSum += current->Midpoint().y;

        const Segment& next = FirstNext(*current);
        // Past the sample length the walk still goes on while the next segment merely continues
        // this one up to a fork. If that segment is the fifth, the height is averaged over five.
        // The successor is fetched before the exit test, so the road must reach beyond the sample.
        const bool leadsOnlyToAFork = next.nextSegments.size() > 1 && next.prevSegments.size() == 1 &&
                                      current->nextSegments.size() == 1;
        if (count >= BranchSampleLength && !leadsOnlyToAFork) break;
        current = &next;
    }
    // The array is indexed by the values of BranchType. The first maximum wins, so a tie goes to
    // Top before Middle and to Middle before Bottom.
    branch.branchType =
        static_cast<BranchType>(std::ranges::max_element(lengthByType) - lengthByType.begin());
    branch.averagePointY = heightSum / static_cast<float>(count);
}

void ClassifyBranches(std::vector<Segment>& segments) {
    for (const Segment& segment : segments) {
        for (const IPathSegment* link : segment.nextSegments) {
            Segment& next = segments[link->index];
            if (segment.nextSegments.size() > 1) {
                ClassifyBranch(next);
            } else {
                // Hands on what the segment holds at this moment, so a type travels down a branch
                // in one pass only where indices ascend along the road. At a merge the predecessor
                // with the highest index writes last and wins.
                next.branchType = segment.branchType;
                next.averagePointY = segment.averagePointY;
            }
        }
    }
}

const Segment* FirstWithout(const std::vector<Segment>& segments, PathSegments Segment::* links) {
    const auto found =
        std::ranges::find_if(segments, [&](const Segment& segment) { return (segment.*links).empty(); });
    return found != segments.end() ? &*found : nullptr;
}

}  // namespace

// Members are initialized in the order of their declaration, which the midline relies on, as it
// reads the finished segments. Missing level data throws before anything else is built.
PathManager::PathManager(const RoadGraph& roadGraph)
    : levelManager_(RequireLevelData(roadGraph)),
      bounds_(BuildObstacles(roadGraph)),
      segments_(BuildSegments(roadGraph)),
      midline_(BuildMidline(segments_)),
      midlineDirection_(midline_.GetPoint(0).tangent),
      firstSegment_(FirstWithout(segments_, &Segment::prevSegments)),
      lastSegment_(FirstWithout(segments_, &Segment::nextSegments)) {
    for (Segment& segment : segments_) {
        segment.fromProjection = midline_.ProjectWorldPoint(segment.fromPoint).curveDistance;
        segment.toProjection = midline_.ProjectWorldPoint(segment.toPoint).curveDistance;
    }
    ClassifyHeights(segments_, midline_.length());
    ClassifyBranches(segments_);
}

bool PathManager::Check3DCollision(UVector3 pointA, UVector3 pointB, HitInfo& hit) const {
    const UVector3 delta = pointB - pointA;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& obstacle : bounds_) {
        // A separate result per obstacle, because IntersectRay overwrites it on a miss too and
        // would wipe out the nearest hit so far.
        HitInfo candidate;
        if (!obstacle->IntersectRay(pointA, delta, candidate)) continue;
        const float distance = UVector3::Distance(candidate.hitPos, pointA);
        if (distance < nearest) {
            nearest = distance;
            hit = candidate;
        }
    }
    // Without a hit, nearest is still the largest float and fails this test.
    if (nearest <= delta.magnitude()) return true;
    hit = {};
    return false;
}

bool PathManager::OverlapSphere(UVector3 position, float radius) const {
    return std::ranges::any_of(
        bounds_, [&](const auto& obstacle) { return obstacle->IntersectSphere(position, radius); });
}

void PathManager::DebugDraw(float /*time*/, const DrawDebugLine& drawLine) const {
    CurveExt::DebugDraw(midline_, Color::black, Forever, drawLine);
}

void PathManager::DebugSingleSegment(const IPathSegment& /*seg*/, int /*depth*/, float /*time*/) const {}

void DebugDrawRoadGraph(const RoadGraph& roadGraph, const Color& color, const DrawDebugLine& drawLine) {
    const auto startOf = [&](const RoadGraph::Segment& segment) {
        return At(roadGraph.nodes, segment.startNode).position;
    };
    for (const RoadGraph::Segment& segment : roadGraph.segments) {
        // A segment without a successor is joined to the start of segment 0, which closes the
        // drawing into a ring.
        const int next = segment.nextSegments.empty() ? 0 : segment.nextSegments[0];
        const UVector3 start = startOf(segment);
        drawLine(start, startOf(At(roadGraph.segments, next)), color, Forever);
        drawLine(start, start + UVector3::up, color, Forever);
    }
}

}  // namespace Tav::Kel
