// A disk that takes no more, for as long as the result lives.
#pragma once

#include <sys/resource.h>

#include "runtime/base/disposable.h"

namespace Tav::Testing {

/// Makes the system cut writes short at `size` bytes into a file, until the result is dropped.
Disposable LimitFileSize(rlim_t size);

}  // namespace Tav::Testing
