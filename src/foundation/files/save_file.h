// Writes a file so that, whatever fails and whenever the process dies, it holds the whole old content or the
// whole new one. The content goes to the target's name plus ".tmp" and is renamed once it is on the disk.
// Every failure is an IOException.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/base/data_file.h"
#include "runtime/base/stream.h"

namespace Tav {

/// Only `Close` commits, and only when every write succeeded; a stream that is just destroyed changes
/// nothing. While it is open, a second one for the same target fails to open.
class SaveFileStream final : public Stream {
public:
    explicit SaveFileStream(std::filesystem::path path) : replacement_(std::move(path)) {}

    std::size_t Read(std::span<std::uint8_t> buffer) override { return replacement_.file().Read(buffer); }
    void Write(ByteSpan bytes) override { replacement_.Write(bytes); }
    void Close() override { replacement_.Commit(); }
    std::int64_t Length() const override { return replacement_.file().Length(); }
    std::int64_t Position() const override { return replacement_.file().Position(); }
    void Seek(std::int64_t position) override { replacement_.file().Seek(position); }

    /// The target, and the temporary file beside it that the stream is open on.
    const std::filesystem::path& path() const { return replacement_.path(); }
    const std::filesystem::path& tmpPath() const { return replacement_.temporary(); }

private:
    DataFile::Replacement replacement_;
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
