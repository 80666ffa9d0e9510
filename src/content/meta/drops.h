// Weighted drop tables. They are loaded and stored, and the game rolls none of them.
#pragma once

#include "content/record.h"

namespace Tav::Kel {

/// A weighted entry of a drop table.
struct IDropItem {
    EntityRefId itemRefId;
    int64_t count = 0;
    int weight = 0;
};

struct DropItemRef : EntityRef, IDropItem {
    std::string groupTag;
};

struct DropPackRef : EntityRef {
    NullableList<const DropItemRef*> items;
};

}  // namespace Tav::Kel
