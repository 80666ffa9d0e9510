// Builds reference data for a test from a few lines of XML.
#pragma once

#include <string_view>

#include "reference/reference.h"

namespace Tav::Kel {

/// Loads a run of `<records refClass="...">` groups as the game would, and returns the store the game would
/// hold. Unlike the game, it throws on a class name that is unknown.
Ptr<IReference> LoadReference(std::string_view recordGroups);

/// The records of the same text, before any of them has computed its derived members.
EntityDictionary LoadRecords(std::string_view recordGroups);

}  // namespace Tav::Kel
