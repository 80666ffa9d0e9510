#include "foundation/logging/log_handlers.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "foundation/logging/log_capture.h"
#include "foundation/logging/logging.h"
#include "runtime/base/data_file.h"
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
    // The copy is a new file in the place of the old one, so that a link or a second name at either name
    // leads nothing out of the folder.
    try {
        DataFile::Replace(path_.string() + ".bak", DataFile::ReadAll(path_, DataFile::LogBound));
    } catch (const IOException&) {
    }
}

void LogHandlerFile::Handle(const LogRecord&, const std::string& formattedMessage) {
    try {
        if (!file_) {
            // Only a plain file of this name alone is emptied and written: a pipe would take the log until it
            // is full and then hold the game up, and a link or a second name would empty a file elsewhere.
            FileDescriptor opened = DataFile::OpenToWrite(path_, O_WRONLY | O_CREAT);
            struct stat status{};
            if (fstat(opened.Get(), &status) != 0 || status.st_nlink > 1 || ftruncate(opened.Get(), 0) != 0) {
                return;
            }
            file_.emplace(path_, std::move(opened));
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
