/*
 * Walks each name list by position and asks the pool for a fixed number of instances of every
 * entry.
 */
#include "simulation/effects/vfx_prefetch.h"

namespace Tav::Kel {
namespace {

template <class TName>
void PrefetchAll(IVFXPrefetcher& pool, int instances, size_t first = 0) {
    for (size_t value = first; value < VFXNameUtils::Names<TName>().size(); ++value) {
        pool.Prefetch(static_cast<TName>(value), instances);
    }
}

}  // namespace

void PrefetchVFX(IVFXPrefetcher& pool) {
    // Value 0 of VFXName is EMPTY, which has no template to load; the other lists start at 0.
    constexpr size_t firstAfterEmpty = 1;
    PrefetchAll<VFXName>(pool, 3, firstAfterEmpty);
    PrefetchAll<VFXSubpartName>(pool, 5);
    PrefetchAll<VFXTankName>(pool, 1);
    PrefetchAll<VFXOnMap>(pool, 1);
}

}  // namespace Tav::Kel
