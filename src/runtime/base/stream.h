// Byte streams. Every failure is an IOException; none is silent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/file_descriptor.h"

namespace Tav {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// What a kind of stream does not override throws NotSupportedException.
class Stream {
public:
    virtual ~Stream() = default;

    /// Fills the start of `buffer` and returns how many bytes that were; 0 only at the end.
    virtual std::size_t Read(std::span<std::uint8_t> buffer);
    /// Writes all of `bytes`.
    virtual void Write(ByteSpan bytes);
    virtual void Flush() {}
    /// Finishes the stream and reports what failed in doing so, which a destructor cannot.
    virtual void Close() {}

    virtual std::int64_t Length() const;
    virtual std::int64_t Position() const;
    virtual void Seek(std::int64_t position);

    /// Reads until `buffer` is full or the stream ends, and returns the count.
    std::size_t ReadAtMost(std::span<std::uint8_t> buffer);
    /// Fills `buffer`, or throws EndOfStreamException.
    void ReadExactly(std::span<std::uint8_t> buffer);
    Bytes ReadToEnd();
};

class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)) {}
    explicit MemoryStream(ByteSpan bytes) : bytes_(bytes.begin(), bytes.end()) {}

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteSpan bytes) override;
    std::int64_t Length() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
    void Seek(std::int64_t position) override;

    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
    std::size_t position_ = 0;
};

/// An unbuffered file. Read or appended to, it is a plain file alone: a folder, a pipe or a device in its
/// place fails to open, and a pipe is never waited on.
class FileStream final : public Stream {
public:
    enum class Mode {
        Read,
        Create,     ///< Empties a file that exists.
        CreateNew,  ///< Fails when the file exists.
        Append,
    };

    FileStream(std::filesystem::path path, Mode mode);
    /// Over a file already opened as `path`.
    FileStream(std::filesystem::path path, FileDescriptor descriptor);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteSpan bytes) override;
    void Close() override;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void Seek(std::int64_t position) override;

    /// Returns once what was written is on the disk.
    void Sync();

private:
    template <class Call>
    auto Checked(const char* action, Call call) const;

    std::filesystem::path path_;
    FileDescriptor descriptor_;
};

/// The most that a whole file is read to, in bytes: far above any file of the game, far below its memory.
constexpr std::size_t ReadLimit = std::size_t{64} << 20;

/// A missing file is a FileNotFoundException; one longer than `limit` bytes is an IOException.
Bytes ReadAllBytes(const std::filesystem::path& path, std::size_t limit = ReadLimit);
/// As UTF-8. A byte-order mark is dropped, and picks UTF-16 where it says so.
std::string ReadAllText(const std::filesystem::path& path, std::size_t limit = ReadLimit);
/// Bytes as UTF-8 text. A byte-order mark is dropped, and picks UTF-16 where it says so.
std::string DecodeText(ByteSpan bytes);
void WriteAllBytes(const std::filesystem::path& path, ByteSpan bytes);
void WriteAllText(const std::filesystem::path& path, std::string_view text);

/// Writes beside `path` and renames, as `DataFile::Replace` does: whatever happens, the file holds the whole
/// old or the whole new text. A failure names `path`, not the copy beside it, unless a folder stands in the
/// copy's place.
void WriteAllTextAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace Tav
