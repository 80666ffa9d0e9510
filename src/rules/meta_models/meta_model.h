// The meta game as the menus see it: one sub-model for each area, always the same object. An operation that
// changes the saved game has saved it when it returns. Include the header of each sub-model that you use.
#pragma once

#include "content/fwd.h"
#include "rules/meta_models/meta_events.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav {
class IReference;
class ITimeContext;
}  // namespace Tav

namespace Tav::Kel {

class AfkRewardsModel;    // bonus_models.h
class ArenaModel;         // matchmaking_models.h
class BadgesModel;        // badges_model.h
class CurrencyMetaModel;  // inventory_models.h
class CvaMetaModel;       // bonus_models.h
class IapMetaModel;       // store_models.h
class InventoryModel;     // inventory_models.h
class MatchmakingModel;   // matchmaking_models.h
class MissionsMetaModel;  // missions_meta_model.h
class PetsModel;          // inventory_models.h
class PlayerModel;        // player_model.h
class RegionsModel;       // matchmaking_models.h
class StoreMetaModel;     // store_models.h
class TutorialModel;      // tutorial_model.h
class VehiclesMetaModel;  // inventory_models.h

/// The sub-models last for as long as it does.
class IMetaModel : public virtual Object {
public:
    virtual const InitialRef* initialRef() const = 0;
    virtual const Ptr<IReference>& reference() const = 0;
    virtual const Ptr<ITimeContext>& timeContext() const = 0;
    /// Tells the rules' time, and runs whatever the time scale.
    virtual const Ptr<IScheduler>& timeContextScheduler() const = 0;

    virtual MatchmakingModel& matchmaking() const = 0;
    virtual CurrencyMetaModel& currencies() const = 0;
    virtual VehiclesMetaModel& vehicles() const = 0;
    virtual PlayerModel& player() const = 0;
    virtual StoreMetaModel& store() const = 0;
    virtual IapMetaModel& iap() const = 0;
    virtual ArenaModel& arena() const = 0;
    virtual TutorialModel& tutorial() const = 0;
    virtual InventoryModel& inventory() const = 0;
    virtual BadgesModel& badges() const = 0;
    virtual RegionsModel& regions() const = 0;
    virtual AfkRewardsModel& afkRewards() const = 0;
    virtual MissionsMetaModel& missions() const = 0;
    virtual CvaMetaModel& cva() const = 0;
    virtual PetsModel& pets() const = 0;
};

/// The one meta model, published to each new subscriber and again after every change.
using MetaProperty = ReadOnlyReactiveProperty<Ptr<IMetaModel>>;

/// Dispose the result (`AddTo`): until then it and the model keep each other alive.
MetaProperty MakeMetaProperty(const Ptr<IMetaModel>& meta, const IMetaEvents& events);

}  // namespace Tav::Kel
