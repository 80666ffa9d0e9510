// The outputs that need no engine.
#pragma once

#include <filesystem>

#include "foundation/logging/log_record.h"
#include "runtime/base/stream.h"

namespace Tav {

/// Writes to standard error. What it writes is never captured and logged again.
class LogHandlerConsole final : public ILogHandler {
public:
    void Handle(const LogRecord& record, const std::string& formattedMessage) override;
};

/// Starts its file afresh with the first message. A log must not fail its caller, so what cannot be written
/// is lost.
class LogHandlerFile final : public ILogHandler {
public:
    /// Keeps a file that is there as "<filePath>.bak".
    explicit LogHandlerFile(std::filesystem::path filePath);

    void Handle(const LogRecord& record, const std::string& formattedMessage) override;

private:
    std::filesystem::path path_;
    std::optional<FileStream> file_;
};

/// Only prunes a folder of logs; it writes none.
class MultifileHandler final : public ILogHandler {
public:
    MultifileHandler(std::string_view /*filenamePrefix*/, int /*maxFilesCount*/) {}

    void Handle(const LogRecord&, const std::string&) override {}

    /// Deletes all but the newest of the folder's own files that match a pattern of "*" and "?".
    static void RemoveOldest(const std::filesystem::path& folderPath, const std::string& searchPattern,
                             int maxFilesCount);
};

}  // namespace Tav
