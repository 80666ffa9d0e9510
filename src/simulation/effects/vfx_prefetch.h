// Fills the template pool before a match, so that no effect stalls the frame in which it first shows.
#pragma once

#include "simulation/effects/vfx_names.h"

namespace Tav::Kel {

/// The template pool as the prefetch sees it. Each operation loads the named template, which throws when it
/// is missing, and makes `count` idle instances of it.
class IVFXPrefetcher {
public:
    virtual ~IVFXPrefetcher() = default;

    virtual void Prefetch(VFXName name, int count) = 0;
    virtual void Prefetch(VFXSubpartName name, int count) = 0;
    virtual void Prefetch(VFXTankName name, int count) = 0;
    virtual void Prefetch(VFXOnMap name, int count) = 0;
};

/// Prefetches every named template.
void PrefetchVFX(IVFXPrefetcher& pool);

}  // namespace Tav::Kel
