// File downloads over the engine's web requests.
#pragma once

#include "engine/system/web_request.h"
#include "foundation/files/etagged_files.h"
#include "runtime/base/stream.h"

namespace Tav {

/// Writes a response's body to a stream as it arrives.
class EWRDownloadHandlerStream final : public DownloadHandler {
public:
    /// Either may be null; without a stream the transfer is stopped.
    EWRDownloadHandlerStream(Ptr<Stream> stream, Ptr<DownloadProgress> downloadProgress)
        : stream_(std::move(stream)), downloadProgress_(std::move(downloadProgress)) {}

    void ReceiveContentLengthHeader(uint64_t length) override;
    bool ReceiveData(ByteSpan bytes) override;

    uint64_t contentLength = 0;
    std::exception_ptr exception;  ///< The failed write that stopped the transfer.

private:
    Ptr<Stream> stream_;
    Ptr<DownloadProgress> downloadProgress_;
};

/// The local file is replaced only by a complete download. A failed transfer is an IOException.
class WebDownloadableFilesFactory final : public IDownloadableFilesFactory {
public:
    Task<FileCheckResult> Check(std::string url, CancellationToken token) override;
    Task<DownloadToFileResult> DownloadToFile(std::string url, std::filesystem::path localPath,
                                              Ptr<DownloadProgress> progress, CancellationToken token,
                                              bool overwrite) override;
};

}  // namespace Tav
