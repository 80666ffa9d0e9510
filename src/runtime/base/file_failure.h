// What the system said of a file or folder. It is kept as the cause of the IOException that reports it,
// so that whoever handles the failure, however deeply wrapped, can still name the path at fault.
#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

namespace Tav {

/// A `std::filesystem::filesystem_error` of that path and error.
std::exception_ptr FileFailure(const std::filesystem::path& path, std::error_code error);
/// The same for an `errno`.
std::exception_ptr FileFailure(const std::filesystem::path& path, int error);

/// Rethrows the IOException being handled, a failure of `temporary`, the copy through which `target` is
/// written, as a failure of `target`: the copy is no file the player knows of, and what failed it (a full
/// disk, a read-only folder) is the target's trouble too. Only something other than a plain file in the
/// copy's place, or a copy that another writer holds, keeps the copy's name, since that is what must be
/// removed.
[[noreturn]] void RethrowAsFailureOf(const std::filesystem::path& target,
                                     const std::filesystem::path& temporary);

/// What the system said in the first filesystem error among the failure and its causes; an I/O error when
/// none says anything.
std::error_code FailureCode(const std::exception_ptr& failure);

/// The path of the first filesystem error among the failure and its causes, in turn.
std::optional<std::filesystem::path> FailedPath(const std::exception_ptr& failure);

}  // namespace Tav
