// The game's own reference data, for tests that want real content.
#pragma once

#include "reference/reference.h"

namespace Tav::Testing {

/// Needs a running engine whose asset roots include the project's.
Ptr<IReference> LoadGameReference();

}  // namespace Tav::Testing
