// How a reward, a price or an owned amount is shown. The menus implement these; the revive offer uses them
// too.
#pragma once

#include <cstdint>
#include <optional>

#include "reference/entity_ref.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav::Kel {

class IItemViewModel : public virtual IDisposable {
public:
    const EntityRef* itemRef = nullptr;
    /// What is on display: the streams that were set, or else the item's own.
    ReadOnlyReactiveProperty<int64_t> count;
    ReadOnlyReactiveProperty<int64_t> totalCount;

    ReactiveProperty<bool> tapEnabled{true};
    ReactiveCommand<> tap{tapEnabled};
    ReactiveProperty<bool> redirectEnabled{true};
    ReactiveCommand<> redirect{redirectEnabled};  ///< Asks for the place where more of the item is to be had.

    /// For a currency, the owned amount and its cap.
    virtual Observable<int64_t> defaultCount() const = 0;
    virtual Observable<int64_t> defaultTotalCount() const = 0;

    virtual void SetCount(Observable<int64_t> value) = 0;
    virtual void SetTotalCount(Observable<int64_t> value) = 0;
    /// Without a value, the total is shown whenever it differs from the count.
    virtual void SetDisplayCountRange(std::optional<bool> value) = 0;
};

class IItemViewModelFactory : public virtual Object {
public:
    /// True for a record that is never shown as an item.
    virtual bool ShouldSkip(const EntityRefId& itemRefId) = 0;
    /// The caller owns the item.
    virtual Ptr<IItemViewModel> Create(const EntityRefId& itemRefId) = 0;
};

}  // namespace Tav::Kel
