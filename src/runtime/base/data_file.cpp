#include "runtime/base/data_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "runtime/base/exceptions.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/replacement_watch.h"

namespace Tav::DataFile {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* action, const fs::path& path, int error, std::string_view reason = {}) {
    const std::string message = std::string("Could not ") + action + " '" + path.string() +
                                "': " + (reason.empty() ? std::strerror(error) : std::string(reason));
    if (error == ENOENT) throw FileNotFoundException(message, FileFailure(path, error));
    throw IOException(message, FileFailure(path, error));
}

struct Guard {
    int id = 0;
    fs::path folder;
    std::function<void(const fs::path&)> check;
};

/// Process-wide, as the files are: a game guards its data folder while it runs.
struct Guards {
    std::mutex lock;
    std::vector<Guard> list;
    int lastId = 0;
};

Guards& AllGuards() {
    static Guards guards;
    return guards;
}

fs::path FolderOf(const fs::path& file) {
    return fs::absolute(file).lexically_normal().parent_path();
}

/// Retries a call that a signal interrupted; the result, or -1 with `errno` set.
template <class Call>
auto Retried(Call call) {
    while (true) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

/// Opens with `flags`, and keeps the descriptor only if it is a plain file's.
FileDescriptor OpenPlain(const fs::path& path, int flags, unsigned mode) {
    FileDescriptor file(
        Retried([&] { return ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode); }));
    if (!file) {
        const int error = errno;
        // O_NOFOLLOW says ELOOP for a link; a link loop along the way says it too, and is no file either.
        if (error == ELOOP) Fail("open", path, error, "it is a link");
        if (error == ENXIO) Fail("open", path, EINVAL, "it is no plain file");
        Fail("open", path, error);
    }
    struct stat status{};
    if (::fstat(file.Get(), &status) != 0) Fail("examine", path, errno);
    if (S_ISDIR(status.st_mode)) Fail("open", path, EISDIR, "it is a folder");
    if (!S_ISREG(status.st_mode)) Fail("open", path, EINVAL, "it is no plain file");
    return file;
}

void WriteAll(const FileDescriptor& file, const fs::path& path, ByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t count = Retried([&] { return ::write(file.Get(), bytes.data(), bytes.size()); });
        if (count < 0) Fail("write", path, errno);
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

/// Takes the temporary's advisory lock, which only another writer of the same file holds.
bool Lock(const FileDescriptor& file) {
    return Retried([&] { return ::flock(file.Get(), LOCK_EX | LOCK_NB); }) == 0;
}

/// Whatever was left at the temporary's name by a run that ended before its rename, or put there by anybody:
/// it is removed, since nothing but this game writes there. Only another writer's temporary, which is locked,
/// and a folder, which may hold the player's files, stay; either fails.
void RemoveStale(const fs::path& temporary) {
    FileDescriptor stale(
        Retried([&] { return ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
    if (!stale && errno == ENOENT) return;
    if (stale) {
        struct stat status{};
        if (::fstat(stale.Get(), &status) != 0) Fail("examine", temporary, errno);
        if (S_ISDIR(status.st_mode)) Fail("open", temporary, EISDIR, "it is a folder");
        if (S_ISREG(status.st_mode) && !Lock(stale)) {
            Fail("open", temporary, EWOULDBLOCK, "it is already being written");
        }
    }
    Remove(temporary);
}

/// Makes the replacement's temporary afresh, only this writer's.
FileDescriptor CreateTemporary(const fs::path& temporary) {
    RemoveStale(temporary);
    FileDescriptor file;
    try {
        file = OpenToWrite(temporary, O_WRONLY | O_CREAT | O_EXCL);
    } catch (const IOException&) {
        // Made by another writer since it was found gone.
        if (FailureCode(std::current_exception()) == std::errc::file_exists) {
            Fail("open", temporary, EWOULDBLOCK, "it is already being written");
        }
        throw;
    }
    if (!Lock(file)) Fail("open", temporary, EWOULDBLOCK, "it is already being written");
    return file;
}

/// What `make` gives; a failure of the temporary is told as one of `target`.
template <class Make>
auto ForTarget(const fs::path& target, const fs::path& temporary, Make make) {
    try {
        return make();
    } catch (const IOException&) {
        RethrowAsFailureOf(target, temporary);
    }
}

}  // namespace

Disposable GuardFolder(fs::path folder, std::function<void(const fs::path& file)> check) {
    Guards& guards = AllGuards();
    const std::scoped_lock held(guards.lock);
    const int id = ++guards.lastId;
    // Named by a file in it, so that a folder given with a trailing separator is the same folder.
    guards.list.push_back({id, FolderOf(folder / "file"), std::move(check)});
    return MakeDisposable([id] {
        Guards& guards = AllGuards();
        const std::scoped_lock held(guards.lock);
        std::erase_if(guards.list, [id](const Guard& guard) { return guard.id == id; });
    });
}

void CheckWrite(const fs::path& file) {
    std::vector<std::function<void(const fs::path&)>> checks;
    {
        Guards& guards = AllGuards();
        const std::scoped_lock held(guards.lock);
        if (guards.list.empty()) return;
        const fs::path folder = FolderOf(file);
        for (const Guard& guard : guards.list) {
            if (guard.folder == folder) checks.push_back(guard.check);
        }
    }
    // Outside the lock, since a check may write in its folder.
    for (const auto& check : checks) check(file);
}

FileDescriptor OpenToRead(const fs::path& path) {
    return OpenPlain(path, O_RDONLY, 0);
}

FileDescriptor OpenToWrite(const fs::path& path, int flags, unsigned mode) {
    CheckWrite(path);
    return OpenPlain(path, flags, mode);
}

Contents Read(const fs::path& path, std::size_t bound) {
    const FileDescriptor file = OpenToRead(path);
    Contents contents;
    // One byte past the bound tells a file that is longer, which may still be growing.
    std::uint8_t block[16384];
    while (contents.bytes.size() <= bound) {
        const std::size_t wanted = std::min(sizeof block, bound + 1 - contents.bytes.size());
        const ssize_t count = Retried([&] { return ::read(file.Get(), block, wanted); });
        if (count < 0) Fail("read", path, errno);
        if (count == 0) return contents;
        contents.bytes.insert(contents.bytes.end(), block, block + count);
    }
    contents.bytes.resize(bound);
    contents.isWhole = false;
    return contents;
}

Bytes ReadAll(const fs::path& path, std::size_t bound) {
    Contents contents = Read(path, bound);
    if (!contents.isWhole) {
        Fail("read", path, EFBIG, "it is longer than " + std::to_string(bound) + " bytes");
    }
    return std::move(contents.bytes);
}

std::string ReadAllText(const fs::path& path, std::size_t bound) {
    return DecodeText(ReadAll(path, bound));
}

namespace {

/// Asked of the file itself, so that a refusal names what refused it and not the temporary.
fs::path WriteChecked(fs::path path) {
    CheckWrite(path);
    return path;
}

}  // namespace

Replacement::Replacement(fs::path path)
    : path_(WriteChecked(std::move(path))),
      temporary_(path_.string() + ".tmp"),
      file_(temporary_, ForTarget(path_, temporary_, [this] { return CreateTemporary(temporary_); })) {}

Replacement::~Replacement() {
    // Nobody else can have made a file at the name of this writer's own temporary.
    if (state_ != State::Committed) ::unlink(temporary_.c_str());
}

void Replacement::Write(ByteSpan bytes) {
    try {
        file_.Write(bytes);
    } catch (const IOException&) {
        if (state_ == State::Open) state_ = State::Failed;
        RethrowAsFailureOf(path_, temporary_);
    } catch (...) {
        if (state_ == State::Open) state_ = State::Failed;
        throw;
    }
}

void Replacement::Commit() {
    if (state_ == State::Committed) return;
    if (std::exchange(state_, State::Failed) == State::Failed) {
        throw IOException("Could not replace '" + path_.string() + "': the new content is incomplete");
    }
    ForTarget(path_, temporary_, [this] { file_.Sync(); });
    CheckWrite(path_);
    BeforeReplacing(path_);
    // Renamed while it is still open and locked, so that no other writer can take the temporary meanwhile.
    if (Retried([&] { return ::rename(temporary_.c_str(), path_.c_str()); }) != 0) {
        const int error = errno;
        throw IOException("Could not replace '" + path_.string() + "': " + std::strerror(error),
                          FileFailure(path_, error));
    }
    state_ = State::Committed;
    try {
        file_.Close();
    } catch (const IOException&) {
        // What it held is on the disk already, synced before the rename.
    }
    SyncFolderOf(path_);
}

void Replace(const fs::path& path, ByteSpan bytes) {
    Replacement replacement(path);
    replacement.Write(bytes);
    replacement.Commit();
}

void Append(const fs::path& path, ByteSpan bytes, std::uint64_t keepBelow) {
    FileDescriptor file = OpenToWrite(path, O_WRONLY | O_CREAT | O_APPEND);
    struct stat status{};
    if (::fstat(file.Get(), &status) != 0) Fail("examine", path, errno);
    // A file with a second name may be one outside the folder, which an append would change.
    if (status.st_nlink > 1) Fail("open", path, EMLINK, "it has another name too");
    if (static_cast<std::uint64_t>(status.st_size) >= keepBelow) {
        try {
            Rename(path, path.string() + ".old");
            file = OpenToWrite(path, O_WRONLY | O_CREAT | O_APPEND);
        } catch (const IOException&) {
            // A folder at the old one's name keeps the file from turning over; it grows instead. Any other
            // failure, a folder no longer the game's among them, is the append's.
            if (FailureCode(std::current_exception()) != std::errc::is_a_directory) throw;
        }
    }
    WriteAll(file, path, bytes);
}

void Rename(const fs::path& from, const fs::path& to) {
    CheckWrite(from);
    CheckWrite(to);
    if (Retried([&] { return ::rename(from.c_str(), to.c_str()); }) != 0) Fail("rename", from, errno);
}

void AddName(const fs::path& from, const fs::path& to) {
    CheckWrite(to);
    // Without AT_SYMLINK_FOLLOW, a link gets the name, and what it leads to is not looked at.
    if (Retried([&] { return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0); }) != 0) {
        Fail("give a second name to", from, errno);
    }
}

bool Remove(const fs::path& path) {
    CheckWrite(path);
    if (Retried([&] { return ::unlink(path.c_str()); }) == 0) return true;
    const int error = errno;
    if (error == ENOENT) return false;
    if (error == EISDIR) Fail("remove", path, error, "it is a folder");
    Fail("remove", path, error);
}

void SyncFolderOf(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // A folder that cannot be opened for reading (one of mode 0300) still took the rename.
    const FileDescriptor opened(
        Retried([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!opened) return;
    // Some file systems cannot sync a folder at all, and say EINVAL.
    if (Retried([&] { return ::fsync(opened.Get()); }) != 0 && errno != EINVAL) Fail("sync", folder, errno);
}

}  // namespace Tav::DataFile
