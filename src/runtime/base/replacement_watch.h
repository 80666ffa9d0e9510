// The moment just before a file is replaced whole: its new content is complete and synced beside it, and the
// old content is still in place. A kill then keeps the old file; a kill after keeps the new one. Whoever must
// see what a kill at each such moment leaves (the kill checks) watches for them here.
#pragma once

#include <filesystem>
#include <functional>

#include "runtime/base/disposable.h"

namespace Tav {

using ReplacementWatcher = std::function<void(const std::filesystem::path& target)>;

/// Called by every writer that replaces a file whole, right before the rename that does it. Tells each
/// watcher, in the order of watching, on the thread that writes. Costs a lock when nobody watches.
void BeforeReplacing(const std::filesystem::path& target);

/// Until the result is disposed. A watcher may throw, or end the process, to stop the replacement.
[[nodiscard]] Disposable WatchReplacements(ReplacementWatcher watcher);

}  // namespace Tav
