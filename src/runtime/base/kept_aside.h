// A damaged file is never overwritten: it is moved aside, beside where it was, for the player to keep.
#pragma once

#include <filesystem>

namespace Tav {

/// Whether anything is at the path. A link that leads nowhere counts: its target may only be out of
/// reach for now. Throws IOException if that cannot be told.
bool IsTaken(const std::filesystem::path& path);

/// Renames the file to "<path>.damaged<n>" with the lowest n that never replaces one moved aside
/// earlier, and returns the new path. Throws IOException.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace Tav
