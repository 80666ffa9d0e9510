// Counts the calls of `operator new` in the benchmark program, which replaces it for that purpose.
#pragma once

#include <cstddef>

namespace Tav {

/// On the calling thread, since it started.
std::size_t AllocationCount();

}  // namespace Tav
