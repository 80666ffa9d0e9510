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

/// The path of the first filesystem error among the failure and its causes, in turn.
std::optional<std::filesystem::path> FailedPath(const std::exception_ptr& failure);

}  // namespace Tav
