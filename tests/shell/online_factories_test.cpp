/*
 * A local HTTP server answers every GET under /files/ with one string, and the two factories
 * download from it as they would from a remote host. A test sets that string, calls Create and
 * awaits the task while the engine keeps running.
 */
#include "shell/boot/online_factories.h"

#include <httplib.h>

#include "content/meta/config.h"
#include "foundation/bridges/web_downloads.h"
#include "foundation/files/lz4_stream.h"
#include "foundation/json/json_codec.h"
#include "runtime/reflection/type_registry.h"
#include "support/content/load_reference.h"
#include "support/engine/engine_test.h"

namespace Tav::Kel {
namespace {

class OnlineFactoriesTest : public Testing::EngineTest {
protected:
    OnlineFactoriesTest() {
        RegisterEnvironmentState(TypeRegistry::Global());
        server.Get("/files/.*", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(content, "application/octet-stream");
        });
        base = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")) + "/files";
        thread = std::jthread([this] { server.listen_after_bind(); });
        // Neither a request nor stop() may come before the server is running.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~OnlineFactoriesTest() override { server.stop(); }

    // Result() rethrows what the task failed with, which the timeout check relies on.
    template <class T>
    T Await(const Task<T>& task) {
        WaitUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    // The server thread reads this without a lock, so it must be set before a request starts.
    std::string content;
    std::string base;
    httplib::Server server;
    // Declared last, so it is joined before the server is destroyed. The join returns only because
    // the destructor has stopped the server first.
    std::jthread thread;
};

TEST_F(OnlineFactoriesTest, TheEnvironmentIsDownloadedOrTimesOut) {
    content = R"({"forcedUpdate":true,"lobbyOverridePort":9})";
    const auto factory = Make<OnlineEnvironmentStateFactory>(base, "environment.json", Make<JSONCodec>());
    EXPECT_EQ(Await(factory->Create())->lobbyOverridePort, 9);

    server.stop();
    // Once the thread has ended nobody answers on that port, and the same factory has to try the
    // download again.
    thread.join();
    EXPECT_THROW(Await(factory->Create()), TimeoutException);
}

TEST_F(OnlineFactoriesTest, TheReferenceIsReadPlainOrCompressed) {
    MemoryStream plain;
    Reference(LoadRecords(R"(<records refClass="CommonRef"><record id="answer" value="42"/></records>)"))
        .Serialize(plain);
    MemoryStream input(plain.Data());
    MemoryStream compressed;
    Lz4Encoder::Compress(input, compressed);

    const auto factory = Make<OnlineReferenceFactory>(Make<WebDownloadableFilesFactory>());
    for (const MemoryStream* form : {&plain, &compressed}) {
        // Both forms have the same address and key, so only the bytes can tell the factory which
        // one it got.
        content = AsText(form->Data());
        const Ptr<IReference> reference = Await(factory->Create({{"reference_binary", base + "/data.bin"}}));
        EXPECT_EQ(reference->Get<CommonRef>(EntityRefId("answer"))->value, "42");
    }
    EXPECT_EQ(OnlineReferenceFactory::LocalPathOf("abc").filename(), "900150983cd24fb0d6963f7d28e17f72_abc");
}

}  // namespace
}  // namespace Tav::Kel
