// Writes a file so that, whatever fails and whenever the process dies, it holds the whole old content or the
// whole new one. The content goes to the target's name plus ".tmp" and is renamed once it is on the disk.
// Every failure is an IOException.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/base/stream.h"

namespace Tav {

/// Only `Close` commits, and only when every write succeeded; a stream that is just destroyed changes
/// nothing. While it is open, a second one for the same target fails to open.
class SaveFileStream final : public Stream {
public:
    explicit SaveFileStream(std::filesystem::path path);

    std::size_t Read(std::span<std::uint8_t> buffer) override { return file_.Read(buffer); }
    void Write(ByteSpan bytes) override;
    void Close() override;
    std::int64_t Length() const override { return file_.Length(); }
    std::int64_t Position() const override { return file_.Position(); }
    void Seek(std::int64_t position) override { file_.Seek(position); }

private:
    /// An advisory lock on a file, which is created but not emptied.
    class Lock {
    public:
        explicit Lock(const std::filesystem::path& path);
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock() { Release(); }

        void Release();

    private:
        int descriptor_;
    };

    enum class State { Open, Failed, Committed };

    std::filesystem::path path_;
    std::filesystem::path tmpPath_;
    Lock lock_;
    FileStream file_;
    State state_ = State::Open;
};

/// UTF-8 text, without a byte-order mark, into a `SaveFileStream`.
class SaveFileTextWriter {
public:
    explicit SaveFileTextWriter(std::filesystem::path path) : stream_(std::move(path)) {}

    void Write(std::string_view text) { stream_.Write(AsBytes(text)); }
    void Close() { stream_.Close(); }

private:
    SaveFileStream stream_;
};

namespace SaveFile {

SaveFileStream Create(const std::filesystem::path& path);
SaveFileTextWriter CreateText(const std::filesystem::path& path);
void WriteAllText(const std::filesystem::path& path, std::string_view contents);

/// Never looks at the temporary file.
using Tav::ReadAllText;

}  // namespace SaveFile

}  // namespace Tav
