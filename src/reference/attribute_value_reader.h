// Converts the text of a record's XML attribute by the member's declared type.
//
// Lists are "a,b,c" and dictionaries "a=1,b=2"; empty pieces are dropped and nothing is trimmed. A link is
// the id of a record. An empty text gives zero, false, null, the absent id or an empty collection, and is an
// error only for enumerations and time spans. A real number may have a comma for its period.
#pragma once

#include <string_view>

#include "reference/reference.h"
#include "runtime/reflection/type_info.h"

namespace Tav::AttributeValueReader {

/// Stores the value in `target`, which must be in its default state. A bad text throws an Exception "Failed
/// to read object" with its cause; a link to a record of the wrong class throws InvalidCastException.
void Read(TypedPtr target, std::string_view text, const EntityDictionary& context);

}  // namespace Tav::AttributeValueReader
