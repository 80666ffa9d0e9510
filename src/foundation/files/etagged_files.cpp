#include "foundation/files/etagged_files.h"

#include "runtime/base/exceptions.h"
#include "runtime/base/stream.h"

namespace Tav {
namespace {

std::filesystem::path TagPathOf(const std::filesystem::path& localPath) {
    return localPath.string() + ".tag";
}

std::optional<std::string> ReadStoredTag(const std::filesystem::path& localPath) {
    try {
        return ReadAllText(TagPathOf(localPath));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

}  // namespace

Task<ETaggedFileCheckResult> CheckETagged(Ptr<IDownloadableFilesFactory> factory, std::string url,
                                          std::filesystem::path localPath) {
    const FileCheckResult remote = co_await factory->Check(url, {});
    const std::optional<std::string> storedTag = ReadStoredTag(localPath);

    ETaggedFileCheckResult result;
    result.remoteStatus = remote.onlineStatus;
    result.size = remote.size;
    result.eTag = remote.eTag;
    std::error_code unreadable;
    result.isCachedLocally = storedTag && std::filesystem::is_regular_file(localPath, unreadable);
    result.isUpToDateLocally =
        remote.onlineStatus == FileStatus::Available && result.isCachedLocally && remote.eTag == storedTag;
    co_return result;
}

Task<> DownloadETagged(Ptr<IDownloadableFilesFactory> factory, std::string url,
                       std::filesystem::path localPath, Ptr<DownloadProgress> downloadProgress,
                       CancellationToken token) {
    const DownloadToFileResult result =
        co_await factory->DownloadToFile(url, localPath, downloadProgress, token, true);
    WriteAllText(TagPathOf(localPath), result.eTag.value_or(""));
}

Task<> CheckAndDownloadETagged(Ptr<IDownloadableFilesFactory> factory, std::string url,
                               std::filesystem::path localPath, Ptr<DownloadProgress> downloadProgress,
                               CancellationToken token) {
    const ETaggedFileCheckResult check = co_await CheckETagged(factory, url, localPath);
    token.ThrowIfCancellationRequested();
    if (!check.isUpToDateLocally) co_await DownloadETagged(factory, url, localPath, downloadProgress, token);
}

}  // namespace Tav
