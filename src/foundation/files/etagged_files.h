// Keeps the local copy of a remote file up to date by its HTTP entity tag, which is stored beside the copy
// under the same name plus ".tag".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/tasks/task.h"

namespace Tav {

enum class FileStatus : std::int32_t { NoConnection, NotAvailable, Available };

struct FileCheckResult {
    FileStatus onlineStatus = FileStatus::NoConnection;
    std::optional<std::int64_t> size;
    std::optional<std::string> eTag;  ///< A file without one is never up to date.
};

struct ETaggedFileCheckResult : FileCheckResult {
    FileStatus remoteStatus = FileStatus::NoConnection;
    bool isCachedLocally = false;
    bool isUpToDateLocally = false;
};

/// Written by the transfer while it runs.
struct DownloadProgress {
    std::int64_t bytesDownloaded = 0;
    std::optional<std::int64_t> bytesToDownload;
};

struct DownloadResult {
    std::optional<std::string> eTag;
};

struct DownloadToFileResult : DownloadResult {};

class IDownloadableFilesFactory : public virtual Object {
public:
    virtual Task<FileCheckResult> Check(std::string url, CancellationToken token) = 0;

    /// `progress` may be null.
    virtual Task<DownloadToFileResult> DownloadToFile(std::string url, std::filesystem::path localPath,
                                                      Ptr<DownloadProgress> progress, CancellationToken token,
                                                      bool overwrite) = 0;
};

/// A tag file that cannot be read only means that nothing is cached.
Task<ETaggedFileCheckResult> CheckETagged(Ptr<IDownloadableFilesFactory> factory, std::string url,
                                          std::filesystem::path localPath);

/// Replaces the copy and then its tag; a failed download leaves the tag as it was.
Task<> DownloadETagged(Ptr<IDownloadableFilesFactory> factory, std::string url,
                       std::filesystem::path localPath, Ptr<DownloadProgress> downloadProgress,
                       CancellationToken token);

/// Downloads unless the copy is known to be up to date, so without a connection it fails.
Task<> CheckAndDownloadETagged(Ptr<IDownloadableFilesFactory> factory, std::string url,
                               std::filesystem::path localPath, Ptr<DownloadProgress> downloadProgress,
                               CancellationToken token);

}  // namespace Tav
