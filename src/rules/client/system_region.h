// The cultures of the system, by name ("en-US").
#pragma once

#include <string>
#include <vector>

namespace Tav::Kel::SystemRegion {

inline constexpr const char* defaultRegion = "en-US";

/// The cultures with a country that the system has data for, in alphabetical order. Read on first use.
const std::vector<std::string>& allRegions();

}  // namespace Tav::Kel::SystemRegion
