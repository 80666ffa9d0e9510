// One pooled view for each pet of the world. It follows without smoothing, and flashes once for each step in
// which its pet casts.
#pragma once

#include "match/runtime/world_property.h"

namespace Tav::Kel {

class SceneNodePool;

class PetViewController final : public WithCompositeDisposable {
public:
    PetViewController(const ReadOnlyWorldProperty& world, const Ptr<SceneNodePool>& pool);
};

}  // namespace Tav::Kel
