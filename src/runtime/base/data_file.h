// The one way to the files of the data folder, where anything may stand at a file's name: a link, a pipe, a
// device, a folder, or a file far too long. So:
// - No link is followed. A link at a file's name is refused as a pipe, a device or a folder is, and the
//   failure names that path, unless the file's owner keeps it aside as a damaged file (see `KeepLink`); a
//   link at a temporary name is removed, never written through.
// - Nothing is waited on: every open is non-blocking, and only a plain file is read or written.
// - Nothing is read past the bound of its kind of file.
// - A replacement goes to a temporary file beside its target, made afresh and exclusively, synced and
//   renamed, and then the folder is synced: a kill leaves the whole old file or the whole new one.
// - Nothing is changed in a guarded folder that its guard refuses, as a data folder that another start has
//   taken (see `GuardFolder`).
// Every failure is an IOException whose cause names the path at fault (see `FailedPath`).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "runtime/base/disposable.h"
#include "runtime/base/file_descriptor.h"
#include "runtime/base/stream.h"

namespace Tav::DataFile {

/// The most that is read of each kind of file, in bytes: many times the longest that the game writes, and
/// little beside its memory.
inline constexpr std::size_t SaveBound = std::size_t{16} << 20;  ///< A long career's save is about 100 KiB.
inline constexpr std::size_t SettingsBound = std::size_t{1} << 20;     ///< Preferences and logging settings.
inline constexpr std::size_t ServiceDataBound = std::size_t{4} << 20;  ///< The local services' files.
inline constexpr std::size_t ClockBound = 64;                          ///< One number.
inline constexpr std::size_t LogBound = std::size_t{16} << 20;         ///< A log copied aside at the start.

/// A folder that the process may lose while it runs, as a data folder that another start takes: `check` is
/// asked, with the file's path, before anything that lies directly in `folder` is opened for writing, made,
/// renamed or removed through this layer or a writing `FileStream`, until the result is dropped. It throws an
/// IOException to refuse. It may itself write in the folder: those writes ask it again, and it must let them
/// through.
[[nodiscard]] Disposable GuardFolder(std::filesystem::path folder,
                                     std::function<void(const std::filesystem::path& file)> check);
/// Throws what the guard of the folder of `file` throws; nothing for a folder without a guard.
void CheckWrite(const std::filesystem::path& file);

/// Opens the plain file at `path` for reading. A missing one is a FileNotFoundException.
FileDescriptor OpenToRead(const std::filesystem::path& path);

/// The one way that a file of the data folder is opened for writing: every replacement, append and lock
/// comes through here. `flags` are those of open(2); no link is followed, nothing is waited on, and what
/// opens must be a plain file.
FileDescriptor OpenToWrite(const std::filesystem::path& path, int flags, unsigned mode = 0666);

/// What was read of a file: the whole of it, or its first `bound` bytes when it is longer.
struct Contents {
    Bytes bytes;
    bool isWhole = true;
};

Contents Read(const std::filesystem::path& path, std::size_t bound);
/// The whole file; one longer than `bound` is an IOException.
Bytes ReadAll(const std::filesystem::path& path, std::size_t bound);
/// The same as text, decoded as `DecodeText` does.
std::string ReadAllText(const std::filesystem::path& path, std::size_t bound);

/// A new content for the file at `path`, written to "<path>.tmp". Only `Commit` puts it in the file's place,
/// and only when every write succeeded; dropped before, it removes its temporary and changes nothing. While
/// one is open, a second one for the same file fails. A failure names `path`, unless something the temporary
/// cannot replace (a folder) stands at its name, or another writer holds it: then it names the temporary,
/// which the player must remove.
class Replacement {
public:
    explicit Replacement(std::filesystem::path path);
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement();

    void Write(ByteSpan bytes);
    /// Syncs the temporary, renames it onto the file and syncs the folder. Throws IOException.
    void Commit();

    /// The temporary, for reading back what was written.
    FileStream& file() { return file_; }
    const FileStream& file() const { return file_; }
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    enum class State { Open, Failed, Committed };

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    FileStream file_;
    State state_ = State::Open;
};

/// The whole of `bytes` in the place of the file at `path`, through a `Replacement`.
void Replace(const std::filesystem::path& path, ByteSpan bytes);

/// Appends to the plain file at `path`, which is made if it is missing; one that has another name too, a hard
/// link from outside the folder say, is refused. Once the file holds `keepBelow` bytes
/// or more, it is first renamed to "<path>.old", in the place of any older one.
void Append(const std::filesystem::path& path, ByteSpan bytes, std::uint64_t keepBelow = UINT64_MAX);

/// Renames within the folder; whatever stands at `to`, but a folder, is replaced, and no link is followed.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
/// Gives what stands at `from`, a link itself and not what it leads to, the second name `to`, which must be
/// free: a taken one fails with `std::errc::file_exists`. Throws IOException.
void AddName(const std::filesystem::path& from, const std::filesystem::path& to);
/// Removes what stands at `path`, a link itself and not what it leads to, unless that is a folder. Whether
/// there was anything.
bool Remove(const std::filesystem::path& path);

/// Returns once the names in the folder that holds `path` are on the disk.
void SyncFolderOf(const std::filesystem::path& path);

}  // namespace Tav::DataFile
