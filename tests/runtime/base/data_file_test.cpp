// What stands at a file's name in the data folder never leads a write elsewhere, holds anything up, or leaks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <functional>

#include "runtime/base/data_file.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/kept_aside.h"
#include "runtime/base/stream.h"
#include "support/runtime/temporary_folder.h"

namespace {

// Process-wide: while it is set, calls that reach the fcntl below fail, whoever makes them.
bool failsFileControl = false;

}  // namespace

// Stands in for the system's, so that a test can make it fail after a file has been opened.
extern "C" int fcntl(int descriptor, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    const long argument = va_arg(arguments, long);
    va_end(arguments);
    // The kernel is not entered, so a descriptor opened before the call stays open until its owner
    // closes it.
    if (failsFileControl) {
        errno = EIO;
        return -1;
    }
    // Goes straight to the system call, because calling fcntl by name here would only enter this
    // function again.
    return static_cast<int>(syscall(SYS_fcntl, descriptor, command, argument));
}

namespace Tav {
namespace {

namespace fs = std::filesystem;

// Reading the folder opens a descriptor that is listed too. It is in both counts a test takes, so
// only their difference means anything.
int OpenDescriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST(DataFileTest, AFileThatFailsOnceOpenedIsClosed) {
    const Testing::TemporaryFolder folder;
    WriteAllText(folder / "file", "content");
    const int before = OpenDescriptors();
    failsFileControl = true;
    // EXPECT rather than ASSERT, so that a failure here still reaches the line that clears the
    // flag.
    EXPECT_THROW(FileStream(folder / "file", FileStream::Mode::Read), IOException);
    failsFileControl = false;
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(DataFileTest, WhateverStandsAtTheTemporaryIsReplacedAndWhatItLeadsToIsUntouched) {
    const Testing::TemporaryFolder folder;
    const fs::path outside = folder / "outside";
    const fs::path file = folder / "data" / "file";
    const fs::path temporary = file.string() + ".tmp";
    // The obstacles are functions because the data folder is emptied for each round and the
    // obstacle has to be made afresh in it.
    const std::pair<const char*, std::function<void()>> obstacles[] = {
        {"a link to a file outside", [&] { fs::create_symlink(outside, temporary); }},
        {"a hard link to a file outside", [&] { fs::create_hard_link(outside, temporary); }},
        {"a link to nothing", [&] { fs::create_symlink(folder / "nothing", temporary); }},
        {"a link to a device", [&] { fs::create_symlink("/dev/full", temporary); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(temporary.c_str(), 0600), 0); }},
        {"a stale file", [&] { WriteAllText(temporary, "the leftover of a killed run"); }},
    };
    for (const auto& [kind, obstruct] : obstacles) {
        SCOPED_TRACE(kind);
        // Removes links and not what they point to. The outside file lies beside this folder and
        // is rewritten below, so an earlier round cannot hide a change to it.
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        WriteAllText(outside, "the player's own");
        WriteAllText(file, "old");
        obstruct();
        EXPECT_NO_THROW(WriteAllTextAtomically(file, "new"));
        // symlink_status looks at the name itself. A plain status would follow a link and report a
        // regular file behind it.
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
        // Reads only what is a regular file, so that a pipe or device wrongly left here fails the
        // check above instead of blocking the test.
        if (fs::is_regular_file(fs::symlink_status(file))) EXPECT_EQ(ReadAllText(file), "new");
        // Asking for the link's own status also finds a dangling link, which a plain exists would
        // report as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
        EXPECT_EQ(ReadAllText(outside), "the player's own");
        // A write through the dangling link would have created this file.
        EXPECT_FALSE(fs::exists(folder / "nothing"));
    }
}

TEST(DataFileTest, KeptCopiesPassOverWhatIsNoFileAndCountEveryNumberHoweverLarge) {
    const Testing::TemporaryFolder folder;
    const fs::path file = folder / "file";
    const auto copy = [&](std::string_view number) {
        return fs::path(file.string() + ".damaged" + std::string(number));
    };

    // A folder at the next copy's name, with the player's file in it.
    WriteAllText(copy("1"), "damage 1");
    fs::create_directories(copy("2"));
    WriteAllText(copy("2") / "mine", "mine");
    // Copy 1 is the highest that is a file, and the name for 2 is taken by the folder, so the
    // damage goes to 3.
    EXPECT_EQ(KeepCopy(file, "damage 2", 3), copy("3"));
    EXPECT_EQ(ReadAllText(copy("2") / "mine"), "mine");

    // Copies beyond 32 and 64 bits are still the newest, and the oldest go.
    WriteAllText(copy("4294967296"), "damage 4");
    // The two numbers are 2 to the 32nd and 2 to the 64th, each one more than an unsigned integer
    // of that width holds.
    WriteAllText(copy("18446744073709551616"), "damage 5");
    // A leading zero makes it no copy, so it neither counts towards the limit nor is deleted.
    WriteAllText(copy("0123"), "not a copy");
    // With a limit of 2, the new copy and the one numbered just below it stay, and the three lower
    // ones go.
    EXPECT_EQ(KeepCopy(file, "damage 6", 2), copy("18446744073709551617"));
    for (const char* gone : {"1", "3", "4294967296"}) EXPECT_FALSE(fs::exists(copy(gone))) << gone;
    EXPECT_EQ(ReadAllText(copy("18446744073709551616")), "damage 5");
    EXPECT_EQ(ReadAllText(copy("18446744073709551617")), "damage 6");
    EXPECT_TRUE(fs::exists(copy("0123")));
    EXPECT_TRUE(fs::is_directory(copy("2")));
}

TEST(DataFileTest, ALinkIsKeptUnderASecondNameOnceAndStaysUntilReplaced) {
    const Testing::TemporaryFolder folder;
    const fs::path file = folder / "file";
    WriteAllText(folder / "file.damaged1", "damage 1");
    fs::create_symlink(folder / "theirs", file);

    // Number 1 is taken, so the link is kept as 2, while the original link stays in place with its
    // target unchanged.
    EXPECT_EQ(KeepLink(file), folder / "file.damaged2");
    EXPECT_EQ(fs::read_symlink(file), folder / "theirs");
    // A run ended before it replaced the link keeps it under no third name.
    EXPECT_EQ(KeepLink(file), folder / "file.damaged2");
    // Another link in its place is another damaged file.
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
    EXPECT_EQ(KeepLink(file), folder / "file.damaged3");
    EXPECT_EQ(fs::read_symlink(folder / "file.damaged2"), folder / "theirs");
    EXPECT_EQ(fs::read_symlink(folder / "file.damaged3"), "/dev/zero");
    EXPECT_FALSE(fs::exists(folder / "theirs"));
    // The link itself and the three numbered names. A leftover temporary would make it five.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 4);
}

TEST(DataFileTest, ACopyWhoseNextNumberMakesTooLongANameStillKeepsTheDamage) {
    const Testing::TemporaryFolder folder;
    const fs::path file = folder / "file";
    // The longest name the folder takes, and one shorter, whose temporary would not fit.
    for (const std::size_t shorterBy : {0, 1}) {
        SCOPED_TRACE(shorterBy);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        const std::string prefix = "file.damaged";
        // The prefix has 12 characters, so 243 nines fill a name of 255. The next number has 244
        // digits and does not fit. With 242 nines the next number just fits, but not with .tmp
        // after it.
        const fs::path highest =
            file.string() + ".damaged" + std::string(255 - prefix.size() - shorterBy, '9');
        WriteAllText(highest, "damage 1");
        fs::path kept;
        // ASSERT, because the checks below need the path that is returned.
        ASSERT_NO_THROW(kept = KeepCopy(file, "damage 2", 3));
        EXPECT_EQ(ReadAllText(kept), "damage 2");
        EXPECT_EQ(ReadAllText(highest), "damage 1");
        // A run ended before it replaced the file keeps no second copy of the same damage.
        EXPECT_EQ(KeepCopy(file, "damage 2", 3), kept);
    }
}

TEST(DataFileTest, ALogGrowsPastAFolderAtItsOldOnesNameButNotPastItsGuard) {
    const Testing::TemporaryFolder folder;
    const fs::path log = folder / "test.log";
    const fs::path old = folder / "test.log.old";
    WriteAllText(log, "full");
    fs::create_directory(old);
    // The log already holds its limit of 4 bytes, so this append would first move it to the old
    // name. The folder there prevents that, and the log grows instead of losing the line.
    DataFile::Append(log, AsBytes(" more"), 4);
    EXPECT_EQ(ReadAllText(log), "full more");

    fs::remove(old);
    // The guard objects only to the old name, so the refusal comes when the log is to be moved
    // aside, not when it is written.
    const Disposable taken = DataFile::GuardFolder(folder.Path(), [](const fs::path& file) {
        if (file.extension() == ".old") throw IOException("taken", FileFailure(file, EBUSY));
    });
    // Unlike the folder above, a refusing guard ends the append, and neither file changes.
    EXPECT_THROW(DataFile::Append(log, AsBytes(" again"), 4), IOException);
    EXPECT_EQ(ReadAllText(log), "full more");
    EXPECT_FALSE(fs::exists(old));
}

}  // namespace
}  // namespace Tav
