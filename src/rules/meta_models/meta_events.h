// How a change of the saved game travels from the model that made it to the screens. Delivery is synchronous,
// and a subscriber's exception reaches the operation that signalled, which has saved by then.
#pragma once

#include "rules/rules/inventory_operations.h"
#include "runtime/reactive/observable.h"
#include "services/wrappers/video.h"

namespace Tav::Kel {

class PlayRules;

struct RewardEvent {
    InventoryGiveReport report;
    const EntityRef* source = nullptr;  ///< The pack, product or chest that gave it.
};

class IMetaCallbacks : public IChangeListener {
public:
    /// Publishes the reward, and then a change.
    virtual void NotifyPurchaseReceived(const InventoryGiveReport& report, const EntityRef* source) = 0;
};

/// Both streams are hot and never complete.
class IMetaEvents : public virtual Object {
public:
    virtual Observable<Unit> ObserveChanged() const = 0;
    virtual Observable<RewardEvent> ObservePurchaseReceived() const = 0;
};

/// What every model that changes the saved game works with. The meta model keeps both alive.
struct MetaContext {
    PlayRules& rules;
    IMetaCallbacks& callbacks;

    void Save() const;
    /// Saves, and then signals the change.
    void Commit() const;
};

}  // namespace Tav::Kel
