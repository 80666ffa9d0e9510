// A folder that the process may lose while it runs, as a data folder that another process takes: a check,
// asked before anything in it is made, written, renamed or removed, that throws once nothing more may be.
#pragma once

#include <filesystem>
#include <functional>

#include "runtime/base/disposable.h"

namespace Tav::WriteGuard {

/// Asked, with the file's path, before every change to a file that lies directly in `folder`, until the
/// result is dropped. It throws an IOException to refuse the change. It may itself write in the folder: the
/// checks of those writes are its own affair.
[[nodiscard]] Disposable Install(std::filesystem::path folder,
                                 std::function<void(const std::filesystem::path& file)> check);

/// Throws what the check of the folder of `file` throws; nothing when the folder has none.
void Check(const std::filesystem::path& file);

}  // namespace Tav::WriteGuard
