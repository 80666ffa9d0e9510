#include "foundation/files/save_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

#include "runtime/base/exceptions.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/write_guard.h"

namespace Tav {
namespace {

/// What `make` gives; a failure of the temporary file is told as one of `target`.
template <class Make>
auto ForTarget(const std::filesystem::path& target, const std::filesystem::path& temporary, Make make) {
    try {
        return make();
    } catch (const IOException&) {
        RethrowAsFailureOf(target, temporary);
    }
}

/// Asked of the target itself, so that a refusal names what refused it, not the temporary file.
std::filesystem::path WriteChecked(std::filesystem::path target) {
    WriteGuard::Check(target);
    return target;
}

}  // namespace

// A pipe in the temporary file's place fails at once instead of waiting for a reader.
SaveFileStream::Lock::Lock(const std::filesystem::path& path)
    : descriptor_(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666)) {
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    const std::string reason = error == EWOULDBLOCK ? "it is already being written" : std::strerror(error);
    Release();
    throw IOException("Could not open '" + path.string() + "': " + reason, FileFailure(path, error));
}

void SaveFileStream::Lock::Release() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

SaveFileStream::SaveFileStream(std::filesystem::path path)
    : path_(WriteChecked(std::move(path))),
      tmpPath_(path_.string() + ".tmp"),
      lock_(ForTarget(path_, tmpPath_, [this] { return Lock(tmpPath_); })),
      file_(ForTarget(path_, tmpPath_, [this] { return FileStream(tmpPath_, FileStream::Mode::Create); })) {}

void SaveFileStream::Write(ByteSpan bytes) {
    try {
        file_.Write(bytes);
    } catch (const IOException&) {
        if (state_ == State::Open) state_ = State::Failed;
        RethrowAsFailureOf(path_, tmpPath_);
    } catch (...) {
        if (state_ == State::Open) state_ = State::Failed;
        throw;
    }
}

void SaveFileStream::Close() {
    if (state_ == State::Committed) return;
    if (std::exchange(state_, State::Failed) == State::Failed) {
        throw IOException("Could not replace '" + path_.string() + "': the new content is incomplete");
    }
    ForTarget(path_, tmpPath_, [this] {
        file_.Sync();
        file_.Close();
    });
    WriteGuard::Check(path_);
    std::error_code error;
    std::filesystem::rename(tmpPath_, path_, error);
    if (error) {
        throw IOException("Could not replace '" + path_.string() + "': " + error.message(),
                          FileFailure(path_, error));
    }
    state_ = State::Committed;
    lock_.Release();
}

SaveFileStream SaveFile::Create(const std::filesystem::path& path) {
    return SaveFileStream(path);
}

SaveFileTextWriter SaveFile::CreateText(const std::filesystem::path& path) {
    return SaveFileTextWriter(path);
}

void SaveFile::WriteAllText(const std::filesystem::path& path, std::string_view contents) {
    SaveFileTextWriter writer = CreateText(path);
    writer.Write(contents);
    writer.Close();
}

}  // namespace Tav
