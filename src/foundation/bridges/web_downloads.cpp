/*
 * Looks up remote files with a HEAD request and streams downloads straight into a save file.
 * `DownloadToFile` gives the web request a handler, which writes each chunk and counts it in the
 * progress object while the coroutine waits. A failed write comes back through the handler's
 * `exception`, and the file is closed only once the whole transfer has succeeded.
 */
#include "foundation/bridges/web_downloads.h"

#include "foundation/files/save_file.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/parse.h"

namespace Tav {

void EWRDownloadHandlerStream::ReceiveContentLengthHeader(uint64_t length) {
    contentLength = length;
    if (downloadProgress_) downloadProgress_->bytesToDownload = static_cast<int64_t>(length);
}

bool EWRDownloadHandlerStream::ReceiveData(ByteSpan bytes) {
    if (!stream_) return false;
    if (downloadProgress_) downloadProgress_->bytesDownloaded += std::ssize(bytes);
    try {
        stream_->Write(bytes);
        return true;
    } catch (...) {
        // Kept instead of thrown into the web request; returning false stops the transfer, and
        // `DownloadToFile` rethrows it.
        exception = std::current_exception();
        return false;
    }
}

Task<FileCheckResult> WebDownloadableFilesFactory::Check(std::string url, CancellationToken token) {
    const WebResponse response = co_await SendWebRequest({.url = url, .method = "HEAD"}, token);
    if (response.result == WebResult::ConnectionError) co_return {FileStatus::NoConnection};
    if (response.result != WebResult::Success) co_return {FileStatus::NotAvailable};
    const std::string length = response.GetHeader("Content-Length").value_or("");
    co_return {FileStatus::Available, TryParse<int64_t>(length), response.GetHeader("ETag")};
}

Task<DownloadToFileResult> WebDownloadableFilesFactory::DownloadToFile(std::string url,
                                                                       std::filesystem::path localPath,
                                                                       Ptr<DownloadProgress> progress,
                                                                       CancellationToken token,
                                                                       bool overwrite) {
    if (!overwrite && std::filesystem::exists(localPath)) {
        throw IOException("The file '" + localPath.string() + "' already exists.");
    }
    const auto file = Make<SaveFileStream>(localPath);
    const auto handler = Make<EWRDownloadHandlerStream>(file, progress);
    const WebResponse response = co_await SendWebRequest({.url = url, .downloadHandler = handler}, token);
    // Comes before the result check, which would otherwise hide the real write error behind a
    // general download failure.
    if (handler->exception) std::rethrow_exception(handler->exception);
    if (response.result != WebResult::Success)
        throw IOException("Could not download '" + url + "': " + response.error);
    // The throws above skip this call, so a partial download does not take the place of the local
    // file.
    file->Close();
    co_return {{response.GetHeader("ETag")}};
}

}  // namespace Tav
