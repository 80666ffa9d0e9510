// The marker over a supply's landing place, and the icon that lights up once the player has picked its kind
// up.
#pragma once

#include "foundation/di/delegate.h"
#include "hud/hud_model.h"
#include "runtime/math/color.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

struct SupplyRef;

class ISupplyViewModel : public virtual IDisposable {};

/// Its streams fall silent once the drop has left the world.
class SupplyViewModel final : public WithCompositeDisposable,
                              public ISupplyViewModel,
                              public ISimulationObjectViewModel {
public:
    SupplyViewModel(const ReadOnlyWorldProperty& world, int supplyDropId, const HUDModel& hudModel,
                    Handle<Camera> camera);

    Observable<bool> isReady;     ///< From half a second before it lands.
    Observable<bool> isCharging;  ///< From when its marker appears until then.
    Observable<bool> canPickUp = Observables::Return(true);
    Observable<bool> showTutorialReady;
    Observable<bool> showTutorialCharging;
    Observable<std::string> icon;
};

class SupplyDropItemViewModel final : public WithCompositeDisposable {
public:
    SupplyDropItemViewModel(const SupplyRef* drop, const Observable<IReadOnlyPlayer*>& player);

    Observable<std::string> image;
    Observable<bool> isCollected;
    Observable<Color> color;
};

struct SupplyViewModelFactory : Delegate<Ptr<ISupplyViewModel>(int supplyDropId)> {
    using Delegate::Delegate;
};

void RegisterSupplyViewModels(TypeRegistry& types);

}  // namespace Tav::Kel
