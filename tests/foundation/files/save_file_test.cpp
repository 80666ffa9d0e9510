/*
 * Saves text over an existing file and makes the operations behind a save fail in turn, to check
 * that the old content stays until a save is complete. New content goes to a temporary file beside
 * the target, which takes the target's place on closing. Failures are provoked with real means
 * such as a directory in the way, a file size limit, a lock or a removed file, and with a replaced
 * fsync for the one that needs a faulty disk.
 */
#include "foundation/files/save_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/base/disposable.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/file_failure.h"
#include "support/runtime/file_size_limit.h"
#include "support/runtime/temporary_folder.h"

namespace {

bool failsSync = false;

}  // namespace

// Stands in for the system's, so that a test can make a disk fail to sync what it took.
extern "C" int fsync(int descriptor) {
    if (failsSync) {
        errno = EIO;
        return -1;
    }
    // The system call is made directly, because calling fsync here would call this function again.
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

namespace Tav {
namespace {

namespace fs = std::filesystem;

using Testing::LimitFileSize;

class SaveFileTest : public testing::Test {
protected:
    SaveFileTest() { SaveFile::WriteAllText(target, "old content"); }

    /// The caller hears of it, the old content stays, and the next save works.
    void ExpectFailure(const std::string& message, const std::function<void()>& save) {
        try {
            save();
            ADD_FAILURE() << "No failure: " << message;
        } catch (const IOException& failure) {
            EXPECT_TRUE(failure.Message().starts_with(message)) << failure.Message();
        }
        EXPECT_EQ(SaveFile::ReadAllText(target), "old content");
        // Whatever blocked the save may still lie in the place of the temporary file, even a
        // directory, and has to go before the next save can work.
        fs::remove(temporary);
        SaveFile::WriteAllText(target, "old content");
    }

    Testing::TemporaryFolder folder;
    fs::path target = folder / "save.json";
    fs::path temporary = folder / "save.json.tmp";
};

TEST_F(SaveFileTest, ReplacesTheWholeContentAndReusesALeftoverTemporaryFile) {
    // The texts take 12 bytes and none, both fewer than the 35 of the leftover, so a temporary
    // file that was not emptied first would show its tail.
    for (const std::string text : {"Ünï 戦車", ""}) {
        WriteAllText(temporary, "the leftover of an interrupted save");
        SaveFile::WriteAllText(target, text);
        EXPECT_EQ(AsText(ReadAllBytes(target)), text);
    }
}

TEST_F(SaveFileTest, EachFailingOperationLeavesTheOldContent) {
    const auto save = [&] { SaveFile::WriteAllText(target, "the new content"); };

    fs::create_directory(temporary);
    ExpectFailure("Could not open", save);

    ExpectFailure("Could not write", [&] {
        // The limit is lifted when the lambda is left, by an exception too, so it does not reach
        // the save that ExpectFailure makes afterwards.
        const Disposable shortWrites = LimitFileSize(4);
        save();
    });

    // It takes every write, but cannot be synced.
    ExpectFailure("Could not sync", [&] {
        failsSync = true;
        // Resets the flag even though save() throws, or later saves would fail as well.
        const Disposable mended = MakeDisposable([] { failsSync = false; });
        save();
    });

    ExpectFailure("Could not replace", [&] {
        SaveFileTextWriter writer = SaveFile::CreateText(target);
        writer.Write("the new content");
        // With the temporary file gone, Close has nothing to put in the target's place.
        fs::remove(temporary);
        writer.Close();
    });
}

TEST_F(SaveFileTest, AFailureNamesTheFileUnlessSomethingStandsInThePlaceOfItsCopy) {
    // Returns the path that the failure carries and checks that the message agrees with it: ".tmp"
    // must be absent exactly when that path is the target.
    const auto named = [&](const std::function<void()>& save) -> fs::path {
        try {
            save();
        } catch (const IOException& failure) {
            EXPECT_EQ(failure.Message().find(".tmp") == std::string::npos,
                      FailedPath(std::current_exception()) == target)
                << failure.Message();
            fs::remove(temporary);
            return FailedPath(std::current_exception()).value_or("");
        }
        ADD_FAILURE() << "no failure";
        return "";
    };
    // Both ways of saving have to name the same path in each situation: the target if writing
    // fails, the temporary file if something else occupies its place.
    for (const auto& write : std::initializer_list<std::function<void(std::string_view)>>{
             [&](std::string_view text) { SaveFile::WriteAllText(target, text); },
             [&](std::string_view text) { WriteAllTextAtomically(target, text); }}) {
        EXPECT_EQ(named([&] {
                      const Disposable fullDisk = LimitFileSize(4);
                      write("the new content");
                  }),
                  target);
        fs::create_directory(temporary);
        EXPECT_EQ(named([&] { write("the new content"); }), temporary);
        EXPECT_EQ(SaveFile::ReadAllText(target), "old content");
        // Held by a writer that is not this game, which removing it leaves behind.
        WriteAllText(temporary, "");
        const int holder = open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
        // A flock lock belongs to the open file it was taken through, so it keeps out a writer
        // that opens the file separately, even in the same process.
        ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(named([&] { write("the new content"); }), temporary);
        close(holder);
        EXPECT_EQ(SaveFile::ReadAllText(target), "old content");
    }
}

TEST_F(SaveFileTest, NeitherAFailedNorAnAbandonedStreamCommits) {
    ExpectFailure("Could not replace", [&] {
        SaveFileStream stream = SaveFile::Create(target);
        EXPECT_EQ(stream.path(), target);
        EXPECT_EQ(stream.tmpPath(), temporary);
        EXPECT_TRUE(fs::is_regular_file(stream.tmpPath()));
        const Disposable shortWrites = LimitFileSize(4);
        EXPECT_THROW(stream.Write(AsBytes("the new content")), IOException);
        // The failed write above has spoilt the stream, so closing must refuse to replace the
        // target with the part that was written.
        stream.Close();
    });
    // The writer is a temporary that is destroyed at the end of this statement without Close, so
    // its text must not reach the target.
    SaveFile::CreateText(target).Write("abandoned");
    EXPECT_EQ(SaveFile::ReadAllText(target), "old content");
}

TEST_F(SaveFileTest, ASecondWriterFailsWithoutDisturbingTheFirst) {
    SaveFileTextWriter first = SaveFile::CreateText(target);
    first.Write("first");
    // The first writer still has the temporary file in use. The second must fail without emptying
    // or removing it, so that the first can still commit its own text.
    EXPECT_THROW(SaveFile::WriteAllText(target, "second"), IOException);
    first.Close();
    EXPECT_EQ(SaveFile::ReadAllText(target), "first");
}

}  // namespace
}  // namespace Tav
