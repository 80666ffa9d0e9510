/*
 * Checks when a local copy with a stored tag counts as current and when it is downloaded again. A
 * fake remote answers the check with whatever the test sets and counts the downloads, so no
 * network is involved. The cases run both the plain check and the check with download against the
 * same folder and compare the two outcomes.
 */
#include "foundation/files/etagged_files.h"

#include <gtest/gtest.h>

#include "runtime/base/stream.h"
#include "support/runtime/temporary_folder.h"

namespace Tav {
namespace {

// The answer to a check comes from a completion source, so a test decides when it arrives. A
// download succeeds without writing a file.
struct FakeRemote : IDownloadableFilesFactory {
    Task<FileCheckResult> Check(std::string, CancellationToken) override { return check.task(); }
    Task<DownloadToFileResult> DownloadToFile(std::string, std::filesystem::path, Ptr<DownloadProgress>,
                                              CancellationToken, bool) override {
        ++downloads;
        co_return {};
    }

    TaskCompletionSource<FileCheckResult> check;
    int downloads = 0;
};

TEST(ETaggedFiles, ACopyIsUpToDateOnlyWithItsFileAndExactlyTheRemoteTag) {
    struct Case {
        bool hasFile;
        const char* storedTag;
        FileCheckResult remote;
        bool cached;
        bool upToDate;
    };
    // A null storedTag writes no tag file, and neither a file without a tag nor a tag without its
    // file counts as cached. "v1" against "V1" is cached but not current, as letter case matters.
    // Equal tags are not enough either when the remote reports no connection.
    const Case cases[] = {
        {true, "v1", {FileStatus::Available, {}, "v1"}, true, true},
        {true, "v1", {FileStatus::Available, {}, "V1"}, true, false},
        {true, "v1", {FileStatus::NoConnection, {}, "v1"}, true, false},
        {true, "", {FileStatus::Available}, true, false},
        {true, nullptr, {FileStatus::Available}, false, false},
        {false, "v1", {FileStatus::Available, {}, "v1"}, false, false},
    };
    for (const Case& test : cases) {
        const Testing::TemporaryFolder folder;
        if (test.hasFile) WriteAllText(folder / "data", "content");
        if (test.storedTag) WriteAllText(folder / "data.tag", test.storedTag);
        const auto remote = Make<FakeRemote>();
        // The answer is set before the calls, so both tasks can finish without waiting.
        remote->check.SetResult(test.remote);

        const ETaggedFileCheckResult result = CheckETagged(remote, "url", folder / "data").Result();
        CheckAndDownloadETagged(remote, "url", folder / "data", nullptr, {}).Result();

        EXPECT_EQ(result.isCachedLocally, test.cached);
        EXPECT_EQ(result.isUpToDateLocally, test.upToDate);
        EXPECT_EQ(remote->downloads, test.upToDate ? 0 : 1);
    }
}

TEST(ETaggedFiles, CancellingDuringTheCheckDownloadsNothing) {
    const Testing::TemporaryFolder folder;
    const auto remote = Make<FakeRemote>();
    const CancellationTokenSource cancellation;
    const Task<> task =
        CheckAndDownloadETagged(remote, "url", folder / "data", nullptr, cancellation.token());
    // The check is still pending when the cancellation comes. Its later success must not lead on
    // to a download.
    cancellation.Cancel();
    remote->check.SetResult({FileStatus::Available});
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(remote->downloads, 0);
}

}  // namespace
}  // namespace Tav
