// One visual for each effect of the world that has started and names one, for as long as the effect lives.
#pragma once

#include "match/runtime/world_property.h"

namespace Tav::Kel {

class IVFXControllersFactory;

/// Disposing it cuts the finishing of all its visuals short.
class VisualEffectsViewController final : public WithCompositeDisposable {
public:
    VisualEffectsViewController(const ReadOnlyWorldProperty& world,
                                const Ptr<IVFXControllersFactory>& worldVFXFactory);
};

}  // namespace Tav::Kel
