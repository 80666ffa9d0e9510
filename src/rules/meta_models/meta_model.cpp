/*
 * Saves the game state, signals changes, and turns those signals into a property holding the meta
 * model.
 */
#include "rules/meta_models/meta_model.h"

#include "rules/rules/play_rules.h"

namespace Tav::Kel {

void MetaContext::Save() const {
    rules.serialization.SaveGameState(rules.gameState);
}

void MetaContext::Commit() const {
    Save();
    callbacks.NotifyChanged();
}

MetaProperty MakeMetaProperty(const Ptr<IMetaModel>& meta, const IMetaEvents& events) {
    // The pointer stays the same, so the property must publish equal values too, or screens would
    // miss every later change.
    return events.ObserveChanged()
        .Select([meta] { return meta; })
        .StartWith(meta)
        .ToSequentialReadOnlyReactiveProperty();
}

}  // namespace Tav::Kel
