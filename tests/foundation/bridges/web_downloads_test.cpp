/*
 * Runs tagged downloads against a real HTTP server on its own thread in the same process. A test
 * sets the version, or has the answer cut off, then refreshes the local copy and compares the
 * file, its tag and the number of downloads. The values shared with the server thread are atomic,
 * because the handler reads them while the test changes them.
 */
#include "foundation/bridges/web_downloads.h"

#include <httplib.h>

#include <atomic>
#include <thread>

#include "support/engine/engine_test.h"
#include "support/runtime/file_size_limit.h"

namespace Tav {
namespace {

/// Serves "/data" on loopback: 100,000 copies of the digit `version`, under an entity tag of that digit.
class WebDownloadsTest : public Testing::EngineTest {
protected:
    static constexpr size_t size = 100'000;

    WebDownloadsTest() {
        server.Get("/data", [this](const httplib::Request& request, httplib::Response& response) {
            // The server passes HEAD requests to this handler as well, so the test for GET keeps
            // mere checks out of the count.
            if (request.method == "GET") ++downloads;
            response.set_header("ETag", std::string("\"") + version.load() + "\"");
            response.set_content_provider(size, "text/plain",
                                          [this](size_t, size_t, httplib::DataSink& sink) {
                                              // A cut-off answer announces 100,000 bytes, sends
                                              // 50,000 and then returns false, which makes the
                                              // server drop the connection. The client sees a body
                                              // shorter than promised.
                                              const std::string body(cutOff ? size / 2 : size, version);
                                              sink.write(body.data(), body.size());
                                              return !cutOff;
                                          });
        });
        server.set_keep_alive_max_count(1);
        // The system picks a free port, and binding before the thread starts makes the address
        // known here.
        base = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping makes listen_after_bind return. Without it the jthread, which joins when destroyed,
    // would wait for ever.
    ~WebDownloadsTest() override { server.stop(); }

    // Waits for the end of the task, be it success or failure, and hands it back, so that the
    // caller can ask for the result or the exception.
    template <class T>
    Task<T> Finish(Task<T> task) {
        EXPECT_TRUE(WaitUntil([&] { return task.IsCompleted(); }));
        return task;
    }

    Task<> Refresh(const std::string& path = "/data") {
        progress = Make<DownloadProgress>();
        return Finish(CheckAndDownloadETagged(factory, base + path, local, progress, {}));
    }

    void ExpectLocalVersion(char digit) {
        EXPECT_TRUE(ReadAllText(local) == std::string(size, digit));
        EXPECT_EQ(ReadAllText(folder() / "copy.tag"), std::string("\"") + digit + "\"");
    }

    std::atomic<char> version = '1';
    std::atomic<bool> cutOff = false;
    std::atomic<int> downloads = 0;
    httplib::Server server;
    std::jthread thread;
    std::string base;
    std::filesystem::path local = folder() / "copy";
    Ptr<IDownloadableFilesFactory> factory = Make<WebDownloadableFilesFactory>();
    Ptr<DownloadProgress> progress;
};

TEST_F(WebDownloadsTest, FreshUnchangedCutOffAndChanged) {
    Refresh().Result();
    ExpectLocalVersion('1');
    EXPECT_EQ(progress->bytesDownloaded, int64_t{size});
    EXPECT_EQ(progress->bytesToDownload, int64_t{size});

    Refresh().Result();
    // The tag still matches, so the second refresh has to end after the check and the count stays
    // at 1.
    EXPECT_EQ(downloads, 1);

    version = '2';
    cutOff = true;
    EXPECT_THROW(Refresh().Result(), IOException);
    // The old tag has to survive together with the old file. Were the new tag stored already, the
    // next refresh would take the old content for version 2.
    ExpectLocalVersion('1');

    cutOff = false;
    Refresh().Result();
    ExpectLocalVersion('2');
}

TEST_F(WebDownloadsTest, AMissingFileOrServerOrAFullDiskFailsAndWritesNothing) {
    EXPECT_EQ(Finish(factory->Check(base + "/data", {})).Result().size, int64_t{size});
    EXPECT_EQ(Finish(factory->Check(base + "/missing", {})).Result().onlineStatus, FileStatus::NotAvailable);
    EXPECT_THROW(Refresh("/missing").Result(), IOException);

    {
        // Four bytes are far less than the 100,000 to be written, so writing fails part of the
        // way. The limit ends with this block.
        const Disposable fullDisk = Testing::LimitFileSize(4);
        EXPECT_THAT(Inspect(Refresh().exception()).message, testing::StartsWith("Could not write"));
    }

    server.stop();
    thread.join();
    EXPECT_EQ(Finish(factory->Check(base + "/data", {})).Result().onlineStatus, FileStatus::NoConnection);
    EXPECT_FALSE(std::filesystem::exists(local));
}

}  // namespace
}  // namespace Tav
