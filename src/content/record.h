// What every record header shares.
//
// A record is a plain struct, filled once by a loader and only read afterwards. Its member names are the
// attribute names of the reference XML. A member without an attribute stays zero, false, empty or null.
// An empty text stands for a missing one. Links point to records of the same store, which owns them all.
// Unless a comment says otherwise, times are seconds, distances are world units and angles are degrees.
// Members that start with `loc` or `lid` hold text ids of the string tables. "Unused" marks a member that
// is loaded and stored, but that the game does not read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/amounts.h"
#include "content/fwd.h"
#include "content/nullable.h"
#include "content/record_enums.h"
#include "reference/entity_ref.h"

namespace Tav::Kel {

/// A list member that stays missing when the data leaves it out.
template <class T>
using NullableList = Nullable<std::vector<T>>;

/// A dictionary member that stays missing when the data leaves it out.
template <class Key, class T>
using NullableMap = Nullable<OrderedMap<Key, T>>;

}  // namespace Tav::Kel
