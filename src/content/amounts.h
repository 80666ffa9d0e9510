// The shape of every price, reward and inventory change.
#pragma once

#include <cstdint>

#include "reference/entity_ref_id.h"
#include "runtime/base/ordered_map.h"

namespace Tav::Kel {

/// Item or currency id to count, in the order the entries were added.
using Amounts = OrderedMap<EntityRefId, int64_t>;

}  // namespace Tav::Kel
