// What is kept of a damaged file, beside where it was, for the player: the file itself moved aside, or a copy
// of what could be read of it, left beside the file until its owner replaces it. A link at a file's name is
// such a damaged file, since no link is followed: it is the link that is kept, never what it leads to.
#pragma once

#include <filesystem>
#include <string_view>

namespace Tav {

/// Whether anything is at the path. A link that leads nowhere counts: its target may only be out of
/// reach for now. Throws IOException if that cannot be told.
bool IsTaken(const std::filesystem::path& path);

/// Whether a link stands at the path.
bool IsLink(const std::filesystem::path& path);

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

/// Keeps the link at `path`, which cannot be read, under the name that `KeepCopy` would give a copy now, and
/// returns that name; or the name under which the same link is kept already, as when the last run was ended
/// before it could replace it. The name is a second one of the link itself, which stays at `path` until its
/// owner replaces it, as a damaged file stays beside its copy, so that a kill meanwhile loses nothing; where
/// the folder takes no second name of it, the link is moved instead. No copy is removed, and a kept link
/// never is, since only plain files are copies. Throws IOException.
std::filesystem::path KeepLink(const std::filesystem::path& path);

}  // namespace Tav
