/*
 * Chooses the next segment at a fork, either by a seeded draw or by a mask of preferred branch
 * types that the ByHeight functions build.
 */
#include "simulation/paths/branch_selectors.h"

#include "simulation/world/randomize.h"

namespace Tav::Kel::BranchSelectors {
namespace {

int BitOf(BranchType type) {
    return 1 << static_cast<int>(type);
}

}  // namespace

const IPathSegment* RandomBranchSelector::SelectBranch(const PathSegments& nextSegments) const {
    // The first segment's index is mixed in, so one seed can choose differently at different forks
    // yet repeats itself at the same one.
    const int32_t forkSeed = HelperRandomize::CombineSeed(At(nextSegments, 0)->index, seed);
    return At(nextSegments, HelperRandomize::Range(0, static_cast<int>(nextSegments.size()), forkSeed));
}

const IPathSegment* PreferredTypesBranchSelector::SelectBranch(const PathSegments& nextSegments) const {
    const auto* best = MostSuitable(nextSegments, [&](const IPathSegment* segment) {
        // The key is the type's own bit, or 0 if it is not preferred, so preferred types are also
        // ranked among themselves.
        return preferredBranches & BitOf(segment->branchType);
    });
    return best ? *best : nullptr;
}

RandomBranchSelector Random(int seed) {
    RandomBranchSelector selector;
    selector.seed = seed;
    return selector;
}

PreferredTypesBranchSelector ByHeight(BranchType branch) {
    return ByHeight(std::vector{branch});
}

PreferredTypesBranchSelector ByHeight(const std::vector<BranchType>& preferredBranches) {
    PreferredTypesBranchSelector selector;
    for (const BranchType type : preferredBranches) {
        // Repeated types change nothing, and an empty list leaves the mask at 0.
        selector.preferredBranches |= BitOf(type);
    }
    return selector;
}

}  // namespace Tav::Kel::BranchSelectors
