// What is kept of a damaged file, beside where it was, for the player: the file itself moved aside, or a copy
// of what could be read of it, left beside the file until its owner replaces it.
#pragma once

#include <filesystem>
#include <string_view>

namespace Tav {

/// Whether anything is at the path. A link that leads nowhere counts: its target may only be out of
/// reach for now. Throws IOException if that cannot be told.
bool IsTaken(const std::filesystem::path& path);

/// Renames the file to "<path>.damaged<n>" with the lowest n that never replaces one moved aside
/// earlier, and returns the new path. Throws IOException.
std::filesystem::path MoveAside(const std::filesystem::path& path);

/// Keeps `content`, all that could be read of the damaged file at `path`, as "<path>.damaged<n>" with the
/// first free n above that of every copy kept so far, however large, and returns the copy's path; or the
/// newest copy's, if that holds the same, as when the last run was ended before it could replace the file.
/// Where that n would make a longer name than the folder takes, n is the first free one from 1 instead.
/// Only plain files are copies: anything else at such a name is passed over, and never removed. Of the
/// copies, the `newest` last ones stay. The file itself is left for its owner to replace, so that it is never
/// missing. Throws IOException.
std::filesystem::path KeepCopy(const std::filesystem::path& path, std::string_view content,
                               std::size_t newest);

}  // namespace Tav
