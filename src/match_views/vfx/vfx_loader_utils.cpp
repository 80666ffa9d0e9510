/*
 * Finds effect templates by folder and name, and fills the pool with them ahead of use. The public
 * loaders differ in their name type and folder and share `LoadFrom`. `PoolPrefetcher` maps each
 * name type to its loader, so that one walk over the names can fill the pool.
 */
#include "match_views/vfx/vfx_loader_utils.h"

#include "engine/resources/resources.h"
#include "match/runtime/scene_node_pool.h"
#include "runtime/base/format.h"
#include "simulation/effects/vfx_prefetch.h"

namespace Tav::Kel {
namespace {

// `folder` is a copy that `append` extends in place, and the path is that folder followed directly
// by the name, so each folder must end in a slash.
template <class TName>
SceneNode& LoadFrom(std::string folder, TName value) {
    const std::string_view name = VFXNameUtils::NameOf(value);
    if (SceneNode* found = Resources::LoadTemplate(folder.append(name))) return *found;
    throw Exception(Format("Couldn't find vfx template '{0}'", name));
}

class PoolPrefetcher final : public IVFXPrefetcher {
public:
    explicit PoolPrefetcher(SceneNodePool& pool) : pool_(pool) {}

    void Prefetch(VFXName name, int count) override {
        pool_.Prefetch(&VfxLoaderUtils::LoadVFXTemplate(name), count);
    }
    void Prefetch(VFXSubpartName name, int count) override {
        pool_.Prefetch(&VfxLoaderUtils::LoadVFXSubpartTemplate(name), count);
    }
    void Prefetch(VFXTankName name, int count) override {
        pool_.Prefetch(&VfxLoaderUtils::LoadVFXTankTemplate(name), count);
    }
    void Prefetch(VFXOnMap name, int count) override {
        pool_.Prefetch(&VfxLoaderUtils::LoadVFXOnMap(name), count);
    }

private:
    SceneNodePool& pool_;
};

}  // namespace

SceneNode& VfxLoaderUtils::LoadVFXTemplate(VFXName name) {
    return LoadFrom("VFX/Templates/", name);
}

SceneNode& VfxLoaderUtils::LoadVFXTankTemplate(VFXTankName name) {
    return LoadFrom("VFX_Tanks/Templates/", name);
}

SceneNode& VfxLoaderUtils::LoadVFXSubpartTemplate(VFXSubpartName name) {
    return LoadFrom("VFX/Templates/Subparts/", name);
}

SceneNode& VfxLoaderUtils::LoadVFXOnMap(VFXOnMap name) {
    return LoadFrom("VFX/ObjectsOnArena/", name);
}

void PrefetchVFX(SceneNodePool& pool) {
    const FlowScopeEntry noScope(0);  // As in `VFXControllersFactory`, which runs these instances.
    PoolPrefetcher prefetcher(pool);
    // Picks the overload for a prefetcher, so this is no recursion. A missing template throws out
    // of here and ends the prefetching.
    PrefetchVFX(prefetcher);
}

}  // namespace Tav::Kel
