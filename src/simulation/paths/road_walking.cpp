/*
 * Turns a place on the road, held as a segment, a distance along it and a lap, into positions, and
 * moves such places along the segment graph. Walking crosses one segment at a time and refreshes
 * the previous and next neighbours, which corner smoothing and the next crossing read. A wanted
 * segment index settles a fork first, then the branch selector, or the first branch if there is
 * none. Distances on the midline are the common measure by which a place is carried from one
 * branch to another.
 */
#include <algorithm>
#include <cmath>

#include "runtime/base/format.h"
#include "simulation/paths/path_manager.h"

namespace Tav::Kel {
namespace {

constexpr int NoBranch = -1;

}  // namespace

RoadPoint PathManager::GetPosition(PathCoordinates p) const {
    const Segment& segment = QuerySegment(p);
    const UVector3 offset = LapOffset(p.lapIndex);
    const UVector3 position = segment.PointAtDistance(p.distance) + offset;
    return {position, segment.direction, position - offset};
}

// Rounds the corners that GetPosition leaves sharp. The first half of the current piece lies on
// the curve from the previous piece and the second half on the curve to the next, so all three
// pairs of edge and lap in `p` must be filled in.
RoadPoint PathManager::GetPosition_(PathCoordinates p) const {
    struct Piece {
        UVector3 from;
        UVector3 to;
        float length;

        UVector3 Middle() const { return (from + to) / 2; }
    };
    const auto pieceOf = [&](int index, int lap) {
        const Segment& segment = GetSegmentByIndex(index);
        return Piece{segment.fromPoint + LapOffset(lap), segment.toPoint + LapOffset(lap), segment.length};
    };
    // The curve runs from the middle of one piece to the middle of the next.
    const auto roundCorner = [&](const Piece& before, const Piece& after, float distance) {
        // With pieces of 10 and 20 and a distance of 4 on the second, the parameter is (5 + 4) /
        // 15 = 0.6. At the middle of the second it reaches 15 / 15 = 1, just where the following
        // curve starts from 0, so the halves meet.
        return splineEvaluator_.EvaluateCubicSpline(
            distance / ((before.length + after.length) * 0.5f), before.Middle(),
            UVector3::Lerp(before.Middle(), before.to, 0.5f),
            UVector3::Lerp(after.Middle(), after.from, 0.5f), after.Middle());
    };

    const Piece previous = pieceOf(p.prevEdgeIndex, p.prevLapIndex);
    const Piece current = pieceOf(p.edgeIndex, p.lapIndex);
    const Piece next = pieceOf(p.nextEdgeIndex, p.nextLapIndex);
    const UVector3 position = p.distance < current.length * 0.5f
                                  ? roundCorner(previous, current, previous.length * 0.5f + p.distance)
                                  : roundCorner(current, next, p.distance - current.length * 0.5f);
    // The direction is that of the straight piece, not the tangent of the curve.
    return {position, (current.to - current.from).normalized(), position - LapOffset(p.lapIndex)};
}

RoadPoint PathManager::GetPositionByMidPoint(float midPoint, const IBranchSelector& branchSelector) const {
    const PathSegments candidates = QuerySegments(midPoint, midPoint);
    if (candidates.empty()) {
        throw Exception(Format("Failed to find segment for midPoint:{0}", midPoint));
    }
    return GetPositionByMidPoint(midPoint, Choose(candidates, &branchSelector).index);
}

RoadPoint PathManager::GetPositionByMidPoint(float midPoint, int segmentIndex) const {
    const Segment& segment = GetSegmentByIndex(segmentIndex);
    // Rounding down also suits negative values: on a midline of 100, -30 is lap -1 and 70 within
    // it. On a segment whose projection starts at 60, that is 10 along the segment.
    const int lap = UMathf::FloorToInt(midPoint / midline_.length());
    const float inLap = midPoint - midline_.length() * static_cast<float>(lap);
    if (inLap < segment.fromProjection || inLap > segment.toProjection) {
        throw ArgumentException("midPoint");
    }
    const UVector3 point = segment.PointAtDistance(inLap - segment.fromProjection);
    return {point + LapOffset(lap), segment.direction, point};
}

RoadPoint PathManager::GetPositionByGlobalPosition(UVector3 globalPosition) const {
    return GetPositionByMidPoint(midline_.ProjectWorldPoint(globalPosition).curveDistance,
                                 BranchSelectors::ByHeight(BranchType::Top));
}

PathSegments PathManager::QuerySegments(float fromMidPoint, float toMidPoint) const {
    const auto wrap = [length = midline_.length()](float midPoint) {
        // fmod keeps the sign of its first argument, so a negative value gets one length added:
        // with a length of 100, -30 becomes 70.
        return std::fmod(midPoint, length) + (midPoint >= 0 ? 0 : length);
    };
    const float from = wrap(fromMidPoint);
    const float to = wrap(toMidPoint);
    PathSegments found;
    for (const Segment& segment : segments_) {
        if (segment.fromProjection < to && segment.toProjection > from) {
            found.push_back(&segment);
        }
    }
    return found;
}

// Compares only the end points of the segments, not the nearest place along them, and the earliest
// segment wins a tie. Needs at least one segment.
const PathManager::Segment& PathManager::GetSegmentByNearestUVector(UVector3 point) const {
    return *std::ranges::min_element(
        segments_, {}, [&](const Segment& segment) { return UVector3::Distance(segment.toPoint, point); });
}

const PathManager::Segment& PathManager::Choose(const PathSegments& branches,
                                                const IBranchSelector* branchSelector) const {
    const IPathSegment* chosen = branchSelector ? branchSelector->SelectBranch(branches) : At(branches, 0);
    if (!chosen) {
        throw InvalidOperationException("The branch selector chose no segment");
    }
    return GetSegmentByIndex(chosen->index);
}

/// The first real fork uses up `wanted`.
int PathManager::ChooseWanted(const PathSegments& branches, const IBranchSelector* branchSelector,
                              int& wanted) const {
    if (branches.size() == 1) return branches[0]->index;
    // Cleared even when this fork does not offer it, so it cannot take effect at a later one. A
    // wanted 7 at a fork of 4 and 7 gives 7, and the fork after that goes to the selector.
    const int index = std::exchange(wanted, NoBranch);
    const bool isOffered = std::ranges::find(branches, index, &IPathSegment::index) != branches.end();
    return isOffered ? index : Choose(branches, branchSelector).index;
}

void PathManager::ChooseNext(PathCoordinates& p, const IBranchSelector* branchSelector, int& wanted) const {
    const PathSegments& branches = QuerySegment(p).nextSegments;
    // A segment without successors ends the lap, so the road goes on with the first segment, one
    // lap later.
    p.nextEdgeIndex =
        branches.empty() ? Require(firstSegment_).index : ChooseWanted(branches, branchSelector, wanted);
    p.nextLapIndex = p.lapIndex + (branches.empty() ? 1 : 0);
}

void PathManager::ChoosePrevious(PathCoordinates& p, const IBranchSelector* branchSelector,
                                 int& wanted) const {
    const PathSegments& branches = QuerySegment(p).prevSegments;
    p.prevEdgeIndex =
        branches.empty() ? Require(lastSegment_).index : ChooseWanted(branches, branchSelector, wanted);
    p.prevLapIndex = p.lapIndex - (branches.empty() ? 1 : 0);
}

// `wanted` is a copy here, so it counts for one walk only. The next neighbour in `p` is chosen
// anew even if no segment is crossed, while the previous one then stays as given.
PathStep PathManager::WalkForward(float delta, PathCoordinates p, const IBranchSelector* branchSelector,
                                  int wanted) const {
    int forksPassed = 0;
    ChooseNext(p, branchSelector, wanted);
    // A step that ends exactly at the end of a segment stays on it. From 8 on a length of 10, a
    // delta of 5 spends 2 to reach the end and lands at 3 on the next segment.
    while (p.distance + delta > QuerySegment(p).length) {
        const Segment& left = QuerySegment(p);
        forksPassed += left.nextSegments.size() > 1 ? 1 : 0;
        delta -= left.length - p.distance;
        p.distance = 0;
        p.prevEdgeIndex = std::exchange(p.edgeIndex, p.nextEdgeIndex);
        p.prevLapIndex = std::exchange(p.lapIndex, p.nextLapIndex);
        // Must follow the change of edge and lap, because the choice starts from the segment that
        // `p` is now on.
        ChooseNext(p, branchSelector, wanted);
    }
    p.distance += delta;
    return {p, 0, forksPassed};
}

PathStep PathManager::WalkBackward(float delta, PathCoordinates p, const IBranchSelector* branchSelector,
                                   int wanted) const {
    int mergesPassed = 0;
    ChoosePrevious(p, branchSelector, wanted);
    while (p.distance + delta < 0) {
        mergesPassed += QuerySegment(p).prevSegments.size() > 1 ? 1 : 0;
        // Measures from the start of the previous segment: at distance 3, with a delta of -5 and a
        // previous length of 10, delta becomes 8, which is 2 short of that segment's end. A delta
        // that is still negative crosses another segment.
        delta += p.distance + GetSegmentByIndex(p.prevEdgeIndex).length;
        p.distance = 0;
        p.nextEdgeIndex = std::exchange(p.edgeIndex, p.prevEdgeIndex);
        p.nextLapIndex = std::exchange(p.lapIndex, p.prevLapIndex);
        ChoosePrevious(p, branchSelector, wanted);
    }
    p.distance += delta;
    return {p, 0, mergesPassed};
}

PathStep PathManager::Advance(float deltaDistance, PathCoordinates p, const IBranchSelector* branchSelector,
                              int selectedBranchIndex) const {
    return deltaDistance >= 0 ? WalkForward(deltaDistance, p, branchSelector, selectedBranchIndex)
                              : WalkBackward(deltaDistance, p, branchSelector, selectedBranchIndex);
}

const PathManager::Segment& PathManager::AdvanceOnSegment(const IPathSegment& start, float distance,
                                                          const IBranchSelector* branchSelector) const {
    const Segment* current = &GetSegmentByIndex(start.index);
    // Segments of different roads can share an index, so the addresses are compared.
    if (current != &start) {
        throw ArgumentException("The segment belongs to another road");
    }
    // Ends on the first segment that starts at or past `distance`, measured from the beginning of
    // `start`: with lengths of 10, a distance of 15 gives the third segment, which starts at 20.
    // Zero or less gives `start` itself.
    while (distance > 0) {
        distance -= current->length;
        current = &Choose(current->nextSegments, branchSelector);
    }
    return *current;
}

UVector3 PathManager::LookForwardDirection(PathCoordinates fromCoords, float distance,
                                           const IBranchSelector* branchSelector,
                                           int selectedBranchNumber) const {
    const PathStep step = Advance(distance, fromCoords, branchSelector, selectedBranchNumber);
    return (GetPosition(step.nextCoordinates).position - GetPosition(fromCoords).position).normalized();
}

BranchesInfo PathManager::GetNearBranches(PathCoordinates p) const {
    const Segment* current = &QuerySegment(p);
    float distance = current->length - p.distance;
    // Follows single successors until a fork or a dead end. After as many hops as there are
    // segments, one must have come up twice, so the road loops without a fork and the result is
    // empty.
    for (size_t hops = 0; current->nextSegments.size() == 1; ++hops) {
        const bool isLooping = hops == segments_.size();
        if (isLooping) return {};
        current = &Choose(current->nextSegments, nullptr);
        distance += current->length;
    }
    BranchesInfo info{distance, current->index, current->nextSegments};
    // Highest branch first; branches of equal height keep their order.
    std::ranges::stable_sort(info.nextSegments, std::greater(), &IPathSegment::averagePointY);
    return info;
}

bool PathManager::GetPathCoordsOnBranch(float midPoint, const IBranchSelector& branchSelector,
                                        PathCoordinates& pathCoords) const {
    pathCoords = {};
    const float inLap = std::fmod(midPoint, midline_.length());
    const PathSegments candidates = QuerySegments(inLap, inLap);
    const IPathSegment* chosen = candidates.empty() ? nullptr : branchSelector.SelectBranch(candidates);
    if (!chosen) return false;

    pathCoords.distance = inLap - GetSegmentByIndex(chosen->index).fromProjection;
    pathCoords.edgeIndex = chosen->index;
    pathCoords.lapIndex = UMathf::FloorToInt(midPoint / midline_.length());
    int wanted = NoBranch;
    // Both calls read the edge and lap set above, so they come last.
    ChooseNext(pathCoords, &branchSelector, wanted);
    ChoosePrevious(pathCoords, &branchSelector, wanted);
    return true;
}

float PathManager::ProjectPathCoordinatesOnMidline(PathCoordinates p) const {
    // Projects the point without its lap offset, as the laps are added as whole lengths: on a
    // midline of 100, a curve distance of 30 in lap 2 gives 230.
    return ProjectUVector3OnMidline(GetPosition(p).positionOnCircle, p.lapIndex);
}

float PathManager::ProjectUVector3OnMidline(UVector3 point, int lapIndex) const {
    return midline_.ProjectWorldPoint(point).curveDistance + midline_.length() * static_cast<float>(lapIndex);
}

float PathManager::GetDistanceOnMidline(PathCoordinates from, PathCoordinates to) const {
    return ProjectPathCoordinatesOnMidline(to) - ProjectPathCoordinatesOnMidline(from);
}

PathCoordinates PathManager::GetSimilarPathCoordinatesForNextLap(PathCoordinates p) const {
    const Segment& segment = QuerySegment(p);
    ++p.lapIndex;
    // The edges stay the same. A neighbour lies in another lap only where the segment has no
    // predecessor or successor of its own.
    p.prevLapIndex = p.lapIndex - (segment.prevSegments.empty() ? 1 : 0);
    p.nextLapIndex = p.lapIndex + (segment.nextSegments.empty() ? 1 : 0);
    return p;
}

namespace PathManagerExtensions {

bool GetPathCoordsOnBranch(const IPathManager& pathManager, PathCoordinates inPathCoords,
                           const IBranchSelector& branchSelector, PathCoordinates& outPathCoords) {
    return pathManager.GetPathCoordsOnBranch(pathManager.ProjectPathCoordinatesOnMidline(inPathCoords),
                                             branchSelector, outPathCoords);
}

PathCoordinates GetPathCoordsOnBranch(const IPathManager& pathManager, PathCoordinates inPathCoords,
                                      const IBranchSelector& branchSelector) {
    PathCoordinates found;
    // When the selector finds no branch there, the caller keeps the place it had.
    return GetPathCoordsOnBranch(pathManager, inPathCoords, branchSelector, found) ? found : inPathCoords;
}

}  // namespace PathManagerExtensions
}  // namespace Tav::Kel
