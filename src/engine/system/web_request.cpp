/*
 * Sends HTTP requests through libcurl's multi interface, a piece in each frame. `Send` adds a
 * transfer and returns its task. In the streams phase, transfers whose task has ended are dropped,
 * libcurl moves the others on while its callbacks fill their responses, outcomes are noted, and
 * only then does each transfer deliver to game code. A transfer therefore outlives its task until
 * a later streams phase or the end of the module.
 */
#include "engine/system/web_request.h"

#include <curl/curl.h>

#include "engine/engine.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/stream.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

constexpr long kMaxRedirects = 8;
constexpr const char* kProtocols = "http,https";

/// One request. The library's callbacks only collect; game code runs afterwards, outside the library.
class Transfer {
public:
    // Whatever can throw here comes before the handle joins `multi_`, because the destructor,
    // which takes it out again, does not run for a constructor that threw.
    Transfer(WebRequest request, CURLM* multi) : request_(std::move(request)), multi_(multi) {
        if (!easy_) {
            throw IOException("A web request cannot be made");
        }
        for (const auto& [name, value] : request_.headers) {
            AddHeader(fmt::format("{}: {}", name, value));
        }
        // A header without a value tells libcurl to leave it out. Otherwise it may announce a
        // larger body with "Expect: 100-continue" and wait for the server's answer before sending
        // it.
        AddHeader("Expect:");
        RequireOneLine(request_.method);
        Configure();
        curl_multi_add_handle(multi_, easy_.get());
    }

    // Runs before the members are destroyed, so the handle leaves `multi_` before it is cleaned
    // up.
    ~Transfer() { curl_multi_remove_handle(multi_, easy_.get()); }

    bool Is(const CURL* easy) const { return easy_.get() == easy; }
    void SetOutcome(CURLcode outcome) { outcome_ = outcome; }

    /// Hands on what has arrived, and ends the task if the transfer is over.
    void Deliver() {
        // Stays 0 until a status line has arrived, so the handler gets nothing before then.
        long status = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        response_.statusCode = static_cast<int>(status);
        const bool hasBody = outcome_ || !response_.body.empty();
        // The handler is fed before the outcome is looked at, so it has the last bytes when the
        // task ends. An ended transfer without a body still passes through, to announce its
        // length. Only a 2xx status feeds it: the body of a 404 stays in the response.
        if (request_.downloadHandler && status / 100 == 2 && hasBody && !FeedHandler()) {
            Finish(WebResult::DataProcessingError, "The download handler stopped the transfer");
        } else if (outcome_ && *outcome_ != CURLE_OK) {
            Finish(WebResult::ConnectionError, curl_easy_strerror(*outcome_));
        } else if (outcome_ && status >= 400) {
            Finish(WebResult::ProtocolError, fmt::format("HTTP {}", status));
        } else if (outcome_) {
            Finish(WebResult::Success, "");
        }
    }

    TaskCompletionSource<WebResponse> completion;
    Disposable cancellation;

private:
    static void RequireOneLine(std::string_view text) {
        // A line break would end the header early and turn the rest into a header of its own.
        if (text.find_first_of("\r\n") != text.npos) {
            throw ArgumentException("A request's method and headers cannot hold line breaks");
        }
    }

    void AddHeader(const std::string& line) {
        RequireOneLine(line);
        // The old list is released first: the append returns the same list's head, which `reset`
        // would otherwise free.
        headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
    }

    void Configure() {
        CURL* easy = easy_.get();
        curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
        // Redirects have a list of their own, so that they too stay within HTTP and HTTPS.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The seconds limit connecting, and then any stretch below one byte a second. They do not
        // limit the whole transfer, so a long download that keeps moving goes on.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request_.timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request_.timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response_);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &response_);
        if (request_.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (request_.method != "GET") {
            // The explicit size lets a body hold zero bytes. libcurl does not copy the body, so
            // `request_` has to keep it unchanged while the transfer runs.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
            // Setting the body already makes this a POST. Other methods, such as PUT, only replace
            // the word that is sent.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                             request_.method == "POST" ? nullptr : request_.method.c_str());
        }
    }

    // libcurl passes 1 as the size, so the count is in bytes. Returning any other number would
    // abort the transfer.
    static size_t OnBody(char* bytes, size_t, size_t count, void* response) {
        static_cast<WebResponse*>(response)->body.append(bytes, count);
        return count;
    }

    static size_t OnHeader(char* bytes, size_t, size_t count, void* response) {
        HttpHeaders& headers = static_cast<WebResponse*>(response)->headers;
        const std::string_view line(bytes, count);
        // Each response of a redirect chain starts with a status line, so only the last one's
        // headers remain.
        if (line.starts_with("HTTP/")) {
            headers.clear();
        } else if (const size_t colon = line.find(':'); colon != line.npos) {
            headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return count;
    }

    bool FeedHandler() {
        curl_off_t length = -1;
        curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // The exchange comes first, so the length is announced on the first feeding or not at all.
        // It is -1 when the server gave none.
        if (!std::exchange(hasFedHandler_, true) && length >= 0) {
            request_.downloadHandler->ReceiveContentLengthHeader(static_cast<uint64_t>(length));
        }
        // Takes the bytes out, so that the handler gets each of them once and they do not pile up
        // in the response.
        const std::string bytes = std::exchange(response_.body, {});
        return bytes.empty() || request_.downloadHandler->ReceiveData(AsBytes(bytes));
    }

    void Finish(WebResult result, std::string error) {
        response_.result = result;
        response_.error = std::move(error);
        completion.TrySetResult(response_);
    }

    WebRequest request_;
    WebResponse response_;
    CURLM* multi_;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers_{nullptr, curl_slist_free_all};
    // Declared after the request, the response and the header list, so it is destroyed before
    // them: the handle points into all three.
    std::unique_ptr<CURL, void (*)(CURL*)> easy_{curl_easy_init(), curl_easy_cleanup};
    // Empty while the transfer is still running.
    std::optional<CURLcode> outcome_;
    bool hasFedHandler_ = false;
};

class WebSystem final : public EngineModule {
public:
    WebSystem() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

    ~WebSystem() override {
        // Transfers take themselves out of `multi_`, so they have to go before it is cleaned up.
        transfers_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    Task<WebResponse> Send(WebRequest request, const CancellationToken& token) {
        Transfer& transfer = *transfers_.emplace_back(std::make_unique<Transfer>(std::move(request), multi_));
        // Canceling only ends the task; the transfer itself is dropped in the next streams phase.
        // The callback has its own copy of the completion and does not refer to the transfer.
        transfer.cancellation =
            token.Register([completion = transfer.completion] { completion.TrySetCanceled(); });
        return transfer.completion.task();
    }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Streams) {
            return;
        }
        // Done here and not on completion, when the transfer's own `Deliver` may still be running.
        std::erase_if(transfers_,
                      [](const auto& transfer) { return transfer->completion.task().IsCompleted(); });
        if (transfers_.empty()) {
            return;
        }
        int count = 0;
        curl_multi_perform(multi_, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
            for (const std::unique_ptr<Transfer>& transfer : transfers_) {
                if (message->msg == CURLMSG_DONE && transfer->Is(message->easy_handle)) {
                    transfer->SetOutcome(message->data.result);
                }
            }
        }
        // By index: a continuation may send the next request.
        for (size_t i = 0; i < transfers_.size(); ++i) {
            // The reference stays valid if the vector grows meanwhile, since only the pointers
            // move.
            Deliver(*transfers_[i]);
        }
    }

    void OnShutdown() override {
        // The count is taken once, so requests sent by a continuation do not prolong the loop.
        for (size_t i = 0, count = transfers_.size(); i < count; ++i) {
            transfers_[i]->completion.TrySetCanceled();
        }
    }

private:
    static void Deliver(Transfer& transfer) {
        try {
            // Game code run for an earlier transfer in this loop may have canceled this one.
            if (!transfer.completion.task().IsCompleted()) {
                transfer.Deliver();
            }
        } catch (...) {
            // An exception from the download handler fails its own request and leaves the others
            // running. If the task has already ended, it is reported instead.
            if (!transfer.completion.TrySetException(std::current_exception())) {
                ReportUnhandled(std::current_exception());
            }
        }
    }

    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::optional<std::string> WebResponse::GetHeader(std::string_view name) const {
    for (const auto& [known, value] : headers) {
        // HTTP header names ignore case. Of several headers with the same name, the first one
        // counts.
        if (EqualsIgnoreCase(known, name)) {
            return value;
        }
    }
    return std::nullopt;
}

Task<WebResponse> SendWebRequest(WebRequest request, CancellationToken cancellation) {
    return GetModule<WebSystem>().Send(std::move(request), cancellation);
}

}  // namespace Tav
