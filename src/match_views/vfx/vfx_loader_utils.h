// The templates of the four lists of effect names. Every name has one: a loader throws for one that is
// missing.
#pragma once

#include "simulation/effects/vfx_names.h"

namespace Tav {
class SceneNode;
}

namespace Tav::Kel {

class SceneNodePool;

namespace VfxLoaderUtils {

SceneNode& LoadVFXTemplate(VFXName name);
SceneNode& LoadVFXTankTemplate(VFXTankName name);
SceneNode& LoadVFXSubpartTemplate(VFXSubpartName name);
SceneNode& LoadVFXOnMap(VFXOnMap name);

}  // namespace VfxLoaderUtils

/// Fills the pool with idle instances of all of them, before a match.
void PrefetchVFX(SceneNodePool& pool);

}  // namespace Tav::Kel
