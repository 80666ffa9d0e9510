#include "foundation/logging/log_handlers.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <iostream>

#include "foundation/logging/log_capture.h"
#include "foundation/logging/logging.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

struct FileInfo {
    std::filesystem::path name;
    std::pair<int64_t, uint32_t> creationTime;  ///< Seconds and nanoseconds.
};

/// Where the file system keeps no time of birth, the last change stands in for it.
FileInfo Inspect(const std::filesystem::path& file) {
    struct statx status{};
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) {
        throw IOException("Could not inspect '" + file.string() + "'");
    }
    const statx_timestamp time = status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime;
    return {file, {time.tv_sec, time.tv_nsec}};
}

}  // namespace

void LogHandlerConsole::Handle(const LogRecord&, const std::string& formattedMessage) {
    LogLock<TrackingStream>::RunOnce([&] { std::cerr << formattedMessage + "\n"; });
}

LogHandlerFile::LogHandlerFile(std::filesystem::path filePath) : path_(std::move(filePath)) {
    std::error_code ignored;
    std::filesystem::copy_file(path_, path_.string() + ".bak",
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

void LogHandlerFile::Handle(const LogRecord&, const std::string& formattedMessage) {
    try {
        if (!file_) {
            // A pipe in the file's place would take the log until it is full, and then hold the game up.
            std::error_code unknown;
            const std::filesystem::file_status status = std::filesystem::status(path_, unknown);
            if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return;
            file_.emplace(path_, FileStream::Mode::Create);
        }
        file_->Write(AsBytes(formattedMessage + "\n"));
    } catch (const IOException&) {
        // There is nowhere to tell. A file that did not open is tried again with the next message.
    }
}

void MultifileHandler::RemoveOldest(const std::filesystem::path& folderPath, const std::string& searchPattern,
                                    int maxFilesCount) {
    const std::string pattern = ReplaceAll(searchPattern, "[", "[[]");
    std::vector<FileInfo> files;
    for (const auto& entry : std::filesystem::directory_iterator(folderPath)) {
        if (entry.is_regular_file() &&
            fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_NOESCAPE) == 0) {
            files.push_back(Inspect(entry.path()));
        }
    }
    std::ranges::stable_sort(files, {}, &FileInfo::creationTime);
    for (int64_t i = 0; i < std::ssize(files) - std::max(maxFilesCount, 0); ++i)
        std::filesystem::remove(files[i].name);
}

}  // namespace Tav
