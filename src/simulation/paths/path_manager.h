// The roads, obstacles and layout of the level that a match is played on. It never changes once it is built,
// and a segment index outside the road graph throws wherever it turns up.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/base/object.h"
#include "simulation/paths/branch_selectors.h"
#include "simulation/paths/curves.h"
#include "simulation/paths/obstacles.h"
#include "simulation/paths/road_graph.h"

namespace Tav::Kel {

/// A "mid point" is a distance along the midline, laps included. Where a selector is a pointer, null takes
/// the first branch.
class IPathManager : public virtual Object {
public:
    using Colliders = std::vector<std::unique_ptr<const Paths::Bounds>>;

    /// The nearest obstacle between the two points, the earlier one on a tie. With equal points it tells
    /// whether the point is inside an obstacle. `hit` is zeroed on a miss.
    virtual bool Check3DCollision(UVector3 pointA, UVector3 pointB, HitInfo& hit) const = 0;
    virtual bool OverlapSphere(UVector3 position, float radius) const = 0;
    /// The boxes, then the spheres.
    virtual const Colliders& GetColliders() const = 0;
    virtual const LevelManager& levelManager() const = 0;

    virtual RoadPoint GetPosition(PathCoordinates p) const = 0;
    /// Throws when no segment covers the mid point.
    virtual RoadPoint GetPositionByMidPoint(float midPoint, const IBranchSelector& branchSelector) const = 0;
    /// Throws when that segment does not cover the mid point.
    virtual RoadPoint GetPositionByMidPoint(float midPoint, int segmentIndex) const = 0;
    /// On the top branch beside the position.
    virtual RoadPoint GetPositionByGlobalPosition(UVector3 globalPosition) const = 0;

    virtual const IPathSegment& GetSegmentByIndex(int segmentIndex) const = 0;
    virtual const IPathSegment& QuerySegment(PathCoordinates p) const = 0;
    /// Those that overlap the open range, both ends of which are wrapped into one lap.
    virtual PathSegments QuerySegments(float fromMidPoint, float toMidPoint) const = 0;
    /// The one whose end is nearest.
    virtual const IPathSegment& GetSegmentByNearestUVector(UVector3 point) const = 0;

    /// Throws where the road ends.
    virtual const IPathSegment& AdvanceOnSegment(const IPathSegment& start, float distance,
                                                 const IBranchSelector* branchSelector) const = 0;
    /// Walks backward for a negative distance. At the first fork it takes the segment `selectedBranchIndex`
    /// if that is one of the branches.
    virtual PathStep Advance(float deltaDistance, PathCoordinates p, const IBranchSelector* branchSelector,
                             int selectedBranchIndex) const = 0;
    virtual UVector3 LookForwardDirection(PathCoordinates fromCoords, float distance,
                                          const IBranchSelector* branchSelector,
                                          int selectedBranchNumber) const = 0;
    /// All zeros on a loop without forks.
    virtual BranchesInfo GetNearBranches(PathCoordinates p) const = 0;
    virtual bool GetPathCoordsOnBranch(float midPoint, const IBranchSelector& branchSelector,
                                       PathCoordinates& pathCoords) const = 0;

    virtual const ICurve& GetICurveMidline() const = 0;
    virtual float ProjectPathCoordinatesOnMidline(PathCoordinates p) const = 0;
    virtual float ProjectUVector3OnMidline(UVector3 point, int lapIndex) const = 0;
    virtual float GetDistanceOnMidline(PathCoordinates from, PathCoordinates to) const = 0;
    virtual UVector3 GetNextLapOffset(PathCoordinates p) const = 0;
    virtual PathCoordinates GetSimilarPathCoordinatesForNextLap(PathCoordinates p) const = 0;
};

class PathManager final : public IPathManager {
public:
    struct Segment : IPathSegment {
        UVector3 direction;
        float fromProjection = 0;  ///< Of the two ends, as distances along the midline.
        float toProjection = 0;
        PathSegments nextSegments;
        PathSegments prevSegments;  ///< In ascending order of index.

        UVector3 Midpoint() const { return (fromPoint + toPoint) * 0.5f; }
        UVector3 PointAtDistance(float distance) const {
            return UVector3::Lerp(fromPoint, toPoint, distance / length);
        }
    };

    /// Throws for a graph without level data or segments, with an index out of range, whose main road never
    /// ends, or with a dead end within four segments of a fork.
    explicit PathManager(const RoadGraph& roadGraph);

    bool Check3DCollision(UVector3 pointA, UVector3 pointB, HitInfo& hit) const override;
    bool OverlapSphere(UVector3 position, float radius) const override;
    const Colliders& GetColliders() const override { return bounds_; }
    const LevelManager& levelManager() const override { return levelManager_; }

    RoadPoint GetPosition(PathCoordinates p) const override;
    /// As GetPosition, on a smooth curve through the middles of the segments.
    RoadPoint GetPosition_(PathCoordinates p) const;
    RoadPoint GetPositionByMidPoint(float midPoint, const IBranchSelector& branchSelector) const override;
    RoadPoint GetPositionByMidPoint(float midPoint, int segmentIndex) const override;
    RoadPoint GetPositionByGlobalPosition(UVector3 globalPosition) const override;

    const Segment& GetSegmentByIndex(int segmentIndex) const override { return At(segments_, segmentIndex); }
    const Segment& QuerySegment(PathCoordinates p) const override { return At(segments_, p.edgeIndex); }
    PathSegments QuerySegments(float fromMidPoint, float toMidPoint) const override;
    const Segment& GetSegmentByNearestUVector(UVector3 point) const override;

    const Segment& AdvanceOnSegment(const IPathSegment& start, float distance,
                                    const IBranchSelector* branchSelector) const override;
    PathStep Advance(float deltaDistance, PathCoordinates p, const IBranchSelector* branchSelector,
                     int selectedBranchIndex) const override;
    UVector3 LookForwardDirection(PathCoordinates fromCoords, float distance,
                                  const IBranchSelector* branchSelector,
                                  int selectedBranchNumber) const override;
    BranchesInfo GetNearBranches(PathCoordinates p) const override;
    bool GetPathCoordsOnBranch(float midPoint, const IBranchSelector& branchSelector,
                               PathCoordinates& pathCoords) const override;

    const ICurve& GetICurveMidline() const override { return midline_; }
    float ProjectPathCoordinatesOnMidline(PathCoordinates p) const override;
    float ProjectUVector3OnMidline(UVector3 point, int lapIndex) const override;
    float GetDistanceOnMidline(PathCoordinates from, PathCoordinates to) const override;
    UVector3 GetNextLapOffset(PathCoordinates p) const override { return LapOffset(p.lapIndex + 1); }
    PathCoordinates GetSimilarPathCoordinatesForNextLap(PathCoordinates p) const override;

    /// Draws the midline, for good: `time` does not shorten it.
    void DebugDraw(float time, const DrawDebugLine& drawLine) const;
    /// Draws nothing.
    void DebugSingleSegment(const IPathSegment& seg, int depth, float time) const;

private:
    UVector3 LapOffset(int lap) const {
        return midlineDirection_ * midline_.length() * static_cast<float>(lap);
    }
    const Segment& Choose(const PathSegments& branches, const IBranchSelector* branchSelector) const;
    int ChooseWanted(const PathSegments& branches, const IBranchSelector* branchSelector, int& wanted) const;
    void ChooseNext(PathCoordinates& p, const IBranchSelector* branchSelector, int& wanted) const;
    void ChoosePrevious(PathCoordinates& p, const IBranchSelector* branchSelector, int& wanted) const;
    PathStep WalkForward(float delta, PathCoordinates p, const IBranchSelector* branchSelector,
                         int wanted) const;
    PathStep WalkBackward(float delta, PathCoordinates p, const IBranchSelector* branchSelector,
                          int wanted) const;

    LevelManager levelManager_;
    Colliders bounds_;
    std::vector<Segment> segments_;
    CurvePolyline midline_;  ///< Straight, from the start of the main road to its end.
    UVector3 midlineDirection_;
    const Segment* firstSegment_ =
        nullptr;  ///< Where a lap begins; null when every segment has a predecessor.
    const Segment* lastSegment_ = nullptr;
    mutable CubicSplineEvaluator splineEvaluator_{30};
};

namespace PathManagerExtensions {

/// The place beside `inPathCoords` on the branch that the selector prefers.
bool GetPathCoordsOnBranch(const IPathManager& pathManager, PathCoordinates inPathCoords,
                           const IBranchSelector& branchSelector, PathCoordinates& outPathCoords);
/// `inPathCoords` itself when there is no such place.
PathCoordinates GetPathCoordsOnBranch(const IPathManager& pathManager, PathCoordinates inPathCoords,
                                      const IBranchSelector& branchSelector);

}  // namespace PathManagerExtensions

/// Draws each segment up to the start of its first successor, and an upright tick at its start.
void DebugDrawRoadGraph(const RoadGraph& roadGraph, const Color& color, const DrawDebugLine& drawLine);

}  // namespace Tav::Kel
