/*
 * Implements byte streams over memory and over POSIX file descriptors, with helpers that read or
 * write whole files. The base class builds its longer reads on the virtual Read and takes a count
 * of 0 as the end. FileStream relies on Checked to repeat interrupted system calls and to turn
 * errno into an exception that names the path. Whole-file reading goes through ReadAllBytes, which
 * enforces the size limit, and text then goes through DecodeText. Atomic writing is left to
 * DataFile::Replace.
 */
#include "runtime/base/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/base/data_file.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

int OpenFlags(FileStream::Mode mode) {
    switch (mode) {
        case FileStream::Mode::Read: return O_RDONLY;
        // Open for reading too, so that what was written can be read back after a Seek. CreateNew
        // and Append only write.
        case FileStream::Mode::Create: return O_RDWR | O_CREAT | O_TRUNC;
        case FileStream::Mode::CreateNew: return O_WRONLY | O_CREAT | O_EXCL;
        case FileStream::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    }
    // Reached only by a value cast to Mode that is none of its enumerators.
    throw ArgumentOutOfRangeException("mode");
}

std::string DecodeUtf16(ByteSpan bytes, bool bigEndian) {
    std::u16string units;
    // An odd last byte is half a unit and is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The bool serves as an index: little-endian takes the low byte at i and the high one at i
        // + 1, big-endian the reverse. 41 00 in little-endian gives 0x41.
        units += static_cast<char16_t>(bytes[i + bigEndian] | bytes[i + !bigEndian] << 8);
    }
    return ToUtf8(units);
}

}  // namespace

std::size_t Stream::Read(std::span<std::uint8_t>) {
    throw NotSupportedException("The stream cannot be read.");
}

void Stream::Write(ByteSpan) {
    throw NotSupportedException("The stream cannot be written.");
}

std::int64_t Stream::Length() const {
    throw NotSupportedException("The stream has no length.");
}

std::int64_t Stream::Position() const {
    throw NotSupportedException("The stream has no position.");
}

void Stream::Seek(std::int64_t) {
    throw NotSupportedException("The stream cannot seek.");
}

// Read may return fewer bytes than asked for before the end, so only a count of 0 stops the loop
// early.
std::size_t Stream::ReadAtMost(std::span<std::uint8_t> buffer) {
    std::size_t total = 0;
    while (total < buffer.size()) {
        const std::size_t count = Read(buffer.subspan(total));
        if (count == 0) break;
        total += count;
    }
    return total;
}

// When this throws, the bytes up to the end have been consumed and are in `buffer`.
void Stream::ReadExactly(std::span<std::uint8_t> buffer) {
    if (ReadAtMost(buffer) < buffer.size())
        throw EndOfStreamException("Unable to read beyond the end of the stream.");
}

// Starts at the current position and has no size limit, unlike ReadAllBytes.
Bytes Stream::ReadToEnd() {
    Bytes bytes;
    std::uint8_t block[16384];
    while (const std::size_t count = Read(block)) bytes.insert(bytes.end(), block, block + count);
    return bytes;
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    // Seek may have gone past the end. Without this test the subtraction below would wrap round to
    // a huge count.
    if (position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
    std::copy_n(bytes_.data() + position_, count, buffer.data());
    position_ += count;
    return count;
}

void MemoryStream::Write(ByteSpan bytes) {
    // Grows the data only when the write passes its end, so overwriting in the middle keeps the
    // tail. After a Seek past the end the gap fills with zeros: 2 bytes written at 10 into 4 bytes
    // give 12, of which 4 to 9 are zero.
    bytes_.resize(std::max(bytes_.size(), position_ + bytes.size()));
    std::ranges::copy(bytes, bytes_.data() + position_);
    position_ += bytes.size();
}

void MemoryStream::Seek(std::int64_t position) {
    if (position < 0) throw IOException("Cannot seek before the start of the stream.");
    position_ = static_cast<std::size_t>(position);
}

/// Makes a system call, again if a signal interrupted it, and turns its failure into an exception.
template <class Call>
auto FileStream::Checked(const char* action, Call call) const {
    while (true) {
        if (const auto result = call(); result >= 0) return result;
        // Copied at once, since building the message may change errno.
        const int error = errno;
        if (error == EINTR) continue;
        const std::string message =
            std::string("Could not ") + action + " '" + path_.string() + "': " + std::strerror(error);
        if (error == ENOENT) throw FileNotFoundException(message, FileFailure(path_, error));
        throw IOException(message, FileFailure(path_, error));
    }
}

FileStream::FileStream(std::filesystem::path path, Mode mode) : path_(std::move(path)) {
    // Must come before the open, because Create empties the file as it opens it.
    if (mode != Mode::Read) DataFile::CheckWrite(path_);
    if (mode == Mode::Create || mode == Mode::CreateNew) {
        // These modes skip the plain-file test below. The process's umask narrows the 0666
        // permissions.
        descriptor_ = FileDescriptor(
            Checked("open", [&] { return ::open(path_.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666); }));
        return;
    }
    // Opening a pipe would wait for the other end; what is opened is then examined, not the path, which may
    // have changed meanwhile. The descriptor is owned from the start, so that a failure below closes it.
    descriptor_ = FileDescriptor(Checked(
        "open", [&] { return ::open(path_.c_str(), OpenFlags(mode) | O_NONBLOCK | O_CLOEXEC, 0666); }));
    struct stat status{};
    Checked("examine", [&] { return ::fstat(descriptor_.Get(), &status); });
    // Opening a folder for reading succeeds, so it has to be refused here.
    if (!S_ISREG(status.st_mode)) {
        descriptor_.Close();
        const bool isFolder = S_ISDIR(status.st_mode);
        throw IOException(
            "Could not open '" + path_.string() + "': it is " + (isFolder ? "a folder" : "no plain file"),
            FileFailure(path_, isFolder ? EISDIR : EINVAL));
    }
    // O_NONBLOCK was wanted only for the open. The flags are read first so that clearing it leaves
    // the others, such as O_APPEND, in place.
    const int flags = Checked("open", [&] { return ::fcntl(descriptor_.Get(), F_GETFL); });
    Checked("open", [&] { return ::fcntl(descriptor_.Get(), F_SETFL, flags & ~O_NONBLOCK); });
}

// Takes over the descriptor as it is, without the write check or the plain-file test of the other
// constructor.
FileStream::FileStream(std::filesystem::path path, FileDescriptor descriptor)
    : path_(std::move(path)), descriptor_(std::move(descriptor)) {}

FileStream::~FileStream() = default;

// Makes one successful read, which may return less than asked for. An empty buffer also gives 0,
// which a caller could mistake for the end.
std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    return Checked("read", [&] { return ::read(descriptor_.Get(), buffer.data(), buffer.size()); });
}

void FileStream::Write(ByteSpan bytes) {
    while (!bytes.empty()) {
        // The system may accept only part of the bytes, so the loop goes on with the rest. If a
        // later round throws, the earlier parts are already written.
        bytes = bytes.subspan(
            Checked("write", [&] { return ::write(descriptor_.Get(), bytes.data(), bytes.size()); }));
    }
}

void FileStream::Close() {
    Checked("close", [&] {
        // The descriptor returns an error number, so it is put into errno with a result of -1, the
        // form in which Checked expects a failure.
        const int error = descriptor_.Close();
        errno = error;
        return error == 0 ? 0 : -1;
    });
}

std::int64_t FileStream::Length() const {
    struct stat status{};
    Checked("measure", [&] { return ::fstat(descriptor_.Get(), &status); });
    return status.st_size;
}

std::int64_t FileStream::Position() const {
    // Moving by 0 from the current place changes nothing and returns the offset.
    return Checked("seek in", [&] { return ::lseek(descriptor_.Get(), 0, SEEK_CUR); });
}

void FileStream::Seek(std::int64_t position) {
    Checked("seek in", [&] { return ::lseek(descriptor_.Get(), position, SEEK_SET); });
}

void FileStream::Sync() {
    Checked("sync", [&] { return ::fsync(descriptor_.Get()); });
}

Bytes ReadAllBytes(const std::filesystem::path& path, std::size_t limit) {
    FileStream file(path, FileStream::Mode::Read);
    const auto tooLong = [&] {
        return IOException(
            "Could not read '" + path.string() + "': it is longer than " + std::to_string(limit) + " bytes",
            FileFailure(path, EFBIG));
    };
    // Refuses a file that is already too long before reading any of it.
    if (static_cast<std::uint64_t>(file.Length()) > limit) throw tooLong();
    // The file may grow while it is read.
    Bytes bytes;
    std::uint8_t block[16384];
    while (const std::size_t count = file.Read(block)) {
        // `bytes` never exceeds the limit, so the subtraction cannot wrap, while adding to the
        // size could. With a limit of 20000, a first block of 16384 leaves room for 3616.
        if (count > limit - bytes.size()) throw tooLong();
        bytes.insert(bytes.end(), block, block + count);
    }
    return bytes;
}

// Without a mark the bytes are returned unchanged, and nothing checks that they are valid UTF-8.
std::string DecodeText(ByteSpan bytes) {
    const std::string_view text = AsText(bytes);
    const bool bigEndian = text.starts_with("\xFE\xFF");
    if (bigEndian || text.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.subspan(2), bigEndian);
    return std::string(text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0));
}

std::string ReadAllText(const std::filesystem::path& path, std::size_t limit) {
    return DecodeText(ReadAllBytes(path, limit));
}

void WriteAllBytes(const std::filesystem::path& path, ByteSpan bytes) {
    FileStream file(path, FileStream::Mode::Create);
    file.Write(bytes);
    // Closed explicitly so that an error in closing throws; the destructor would not report it.
    file.Close();
}

void WriteAllText(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytes(path, AsBytes(text));
}

void WriteAllTextAtomically(const std::filesystem::path& path, std::string_view text) {
    DataFile::Replace(path, AsBytes(text));
}

}  // namespace Tav
