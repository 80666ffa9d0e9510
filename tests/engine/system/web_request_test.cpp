/*
 * Sends web requests to a small HTTP server on this machine and checks how answers, broken
 * transfers and cancellation are reported. The server runs on its own thread while the test thread
 * steps the engine until a request's task completes. Bodies arrive either in the response or piece
 * by piece in a download handler, which can refuse them.
 */
#include "engine/system/web_request.h"

#include <httplib.h>

#include <thread>

#include "runtime/base/stream.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

struct Collector : DownloadHandler {
    uint64_t length = 0;
    std::string received;
    bool accepts = true;

    void ReceiveContentLengthHeader(uint64_t contentLength) override { length = contentLength; }
    bool ReceiveData(ByteSpan bytes) override {
        received += AsText(bytes);
        // The bytes are kept even when refused; the return value only decides whether the transfer
        // goes on.
        return accepts;
    }
};

class WebRequestTest : public Testing::EngineTest {
protected:
    WebRequestTest() {
        using httplib::Request, httplib::Response;
        server_.Post("/echo", [](const Request& request, Response& response) {
            response.set_content(request.body, request.get_header_value("Content-Type"));
        });
        server_.Get("/moved", [](const Request&, Response& response) { response.set_redirect("/file"); });
        server_.Get("/file", [](const Request&, Response& response) {
            response.set_content(std::string(100'000, 'x'), "text/plain");
        });
        server_.Get("/cut", [](const Request&, Response& response) {
            // Promises 100 bytes, sends 4 and gives up, so the client sees the connection end
            // early.
            response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("half", 4);
                return false;
            });
        });
        // Binding comes before the thread starts, because the address needs the port the system
        // picked.
        address_ = fmt::format("http://127.0.0.1:{}", server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        // Without this wait a request, or stop() in a very short test, could come before the
        // server is listening.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~WebRequestTest() override { server_.stop(); }

    WebResponse Fetch(WebRequest request) {
        const Task<WebResponse> task = SendWebRequest(std::move(request));
        WaitUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    httplib::Server server_;
    std::string address_;
    // Declared after the server and so destroyed first: it joins while the server still exists,
    // and stop() has already made the listening call return.
    std::jthread thread_;
};

TEST_F(WebRequestTest, PostsAndDownloads) {
    const WebResponse echo =
        Fetch({address_ + "/echo", "POST", {{"Content-Type", "application/json"}}, "{}"});
    EXPECT_EQ(echo.result, WebResult::Success);
    EXPECT_EQ(echo.body, "{}");
    // Asked for in lower case on purpose, as header names ignore case.
    EXPECT_EQ(echo.GetHeader("content-type"), "application/json");

    const auto collector = Make<Collector>();
    const WebResponse file = Fetch({.url = address_ + "/moved", .downloadHandler = collector});
    EXPECT_EQ(file.statusCode, 200);
    // The redirect's own header must not show up in the final answer.
    EXPECT_EQ(file.GetHeader("Location"), std::nullopt);
    EXPECT_EQ(collector->length, 100'000u);
    EXPECT_EQ(collector->received.size(), 100'000u);
}

TEST_F(WebRequestTest, FailuresAreNeverSuccess) {
    const auto refusing = Make<Collector>();
    refusing->accepts = false;
    // The handler would refuse any data, yet a missing page counts as a protocol error and not as
    // a processing one.
    EXPECT_EQ(Fetch({.url = address_ + "/none", .downloadHandler = refusing}).result,
              WebResult::ProtocolError);
    EXPECT_EQ(Fetch({.url = address_ + "/file", .downloadHandler = refusing}).result,
              WebResult::DataProcessingError);
    EXPECT_EQ(Fetch({address_ + "/cut"}).result, WebResult::ConnectionError);
    EXPECT_EQ(Fetch({"file:///etc/passwd"}).result, WebResult::ConnectionError);
    // The line break would begin a second header, so this ends in an exception rather than a
    // result.
    EXPECT_THROW(Fetch({address_, "GET", {{"A", "b\r\nC: d"}}}), ArgumentException);
}

TEST_F(WebRequestTest, TokenAndShutdownCancel) {
    const CancellationTokenSource source;
    const Task<> cancelled = SendWebRequest({address_ + "/file"}, source.token());
    source.Cancel();
    // The task is cancelled at once, before another frame has run.
    EXPECT_TRUE(cancelled.IsCanceled());
    Step();
    const Task<> abandoned = SendWebRequest({address_ + "/file"});
    Stop();
    EXPECT_TRUE(abandoned.IsCanceled());
}

}  // namespace
}  // namespace Tav
