// Places on the road. The road is endless: each lap is the same road, shifted by the length of its midline.
#pragma once

#include <vector>

#include "foundation/math/uvector3.h"

namespace Tav::Kel {

struct PathCoordinates {
    float distance = 0;  ///< From the start of the current segment.
    int edgeIndex = 0;
    int prevEdgeIndex = 0;
    int nextEdgeIndex = 0;
    int lapIndex = 0;
    int prevLapIndex = 0;
    int nextLapIndex = 0;

    bool operator==(const PathCoordinates&) const = default;
};

struct PathStep {
    PathCoordinates nextCoordinates;
    int lapIncrement = 0;           ///< Always 0: the lap is in the coordinates.
    int countOfBranchesPassed = 0;  ///< Forks left behind, or merges when walking backward.
};

struct RoadPoint {
    UVector3 position;
    UVector3 direction;
    UVector3 positionOnCircle;  ///< Without the shift of the lap.
};

/// How a segment lies among those that run beside it.
struct HeightClassification {
    bool isTopmost = false;
    bool isLowest = false;

    bool isTheOnly() const { return isTopmost && isLowest; }
    bool operator==(const HeightClassification&) const = default;
    int GetHashCode() const { return (isTopmost ? 397 : 0) ^ (isLowest ? 1 : 0); }
};

enum class BranchType { Top, Middle, Bottom };

/// What a path manager shows of one of its segments.
struct IPathSegment {
    int index = 0;
    UVector3 fromPoint;
    UVector3 toPoint;
    float length = 0;
    HeightClassification heightClassification;
    BranchType branchType = BranchType::Top;
    float averagePointY = 0;  ///< Over the start of the branch that the segment belongs to.
};

using PathSegments = std::vector<const IPathSegment*>;

/// The next fork or dead end.
struct BranchesInfo {
    float distance = 0;
    int fromEdgeIndex = 0;
    PathSegments nextSegments;  ///< Highest first.
};

}  // namespace Tav::Kel
