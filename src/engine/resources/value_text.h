// The short texts that assets write vectors, rotations, colours and layers in. Malformed text throws.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/reflection/type_of.h"

namespace Tav {

/// The non-empty pieces between any of the separators, trimmed.
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators = " ,\t\r\n");

/// Reads a vector, rotation, rectangle, box, colour or layer mask. False if the target is none of these.
bool TryParseEngineValue(std::string_view text, TypedPtr target);

/// A layer's name or number.
int ParseLayer(std::string_view text);

}  // namespace Tav
