// The ways to choose at a fork. The same list always gives the same choice.
#pragma once

#include <vector>

#include "simulation/paths/path_coordinates.h"

namespace Tav::Kel {

class IBranchSelector {
public:
    virtual ~IBranchSelector() = default;

    /// Null for no choice.
    virtual const IPathSegment* SelectBranch(const PathSegments& nextSegments) const = 0;
};

namespace BranchSelectors {

struct RandomBranchSelector final : IBranchSelector {
    int seed = 0;

    /// Throws for an empty list.
    const IPathSegment* SelectBranch(const PathSegments& nextSegments) const override;
};

/// Takes the first segment of the lowest-lying preferred type there is, else the first of the list.
struct PreferredTypesBranchSelector final : IBranchSelector {
    int preferredBranches = 0;  ///< One bit for each BranchType.

    const IPathSegment* SelectBranch(const PathSegments& nextSegments) const override;
};

RandomBranchSelector Random(int seed);
PreferredTypesBranchSelector ByHeight(BranchType branch);
PreferredTypesBranchSelector ByHeight(const std::vector<BranchType>& preferredBranches);

}  // namespace BranchSelectors
}  // namespace Tav::Kel
