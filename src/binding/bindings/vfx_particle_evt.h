// What a view model publishes to start one flight of reward particles.
#pragma once

#include <string>

namespace Tav {

/// A value: the member is a `Subject<VFXParticleEvt>` or an `Observable<VFXParticleEvt>`.
struct VFXParticleEvt {
    std::string texture;  ///< The path of the particles' sprite; empty keeps the prototype's own.
};

}  // namespace Tav
