// HTTP and HTTPS requests that never block a frame. All callbacks and continuations run on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/object.h"
#include "runtime/tasks/cancellation.h"
#include "runtime/tasks/task.h"

namespace Tav {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Takes the body of a successful (2xx) response as it arrives, in place of `WebResponse::body`.
class DownloadHandler : public virtual Object {
public:
    /// Before the first data, if the length is known.
    virtual void ReceiveContentLengthHeader(uint64_t /*contentLength*/) {}
    /// False stops the transfer, which then ends with `WebResult::DataProcessingError`.
    virtual bool ReceiveData(std::span<const uint8_t> bytes) = 0;
};

struct WebRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;
    /// Real seconds without a connection or without progress before the request fails.
    int timeoutSeconds = 30;
    Ptr<DownloadHandler> downloadHandler;
};

enum class WebResult {
    Success,
    ConnectionError,  ///< No answer, or one that was cut off.
    ProtocolError,    ///< A status of 400 or above.
    DataProcessingError,
};

struct WebResponse {
    WebResult result = WebResult::ConnectionError;
    int statusCode = 0;
    std::string error;    ///< Empty on success.
    HttpHeaders headers;  ///< Of the last response, after redirects.
    std::string body;

    /// The name's case does not matter.
    std::optional<std::string> GetHeader(std::string_view name) const;
};

/// A failed transfer completes the task normally, with the failure in the response. Cancelling the token, or
/// stopping the engine, aborts the transfer and cancels the task. Throws for a line break in a header.
Task<WebResponse> SendWebRequest(WebRequest request, CancellationToken cancellation = {});

}  // namespace Tav
