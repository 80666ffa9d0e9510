/*
 * Drives the engine through time, shutdown, restarts and a data folder that gets damaged, replaced
 * or locked by another, and checks what is left on disk. The engine already runs when a test body
 * begins. Stop() writes out the preferences and lets go of the folder's lock, while Start() brings
 * up an engine from the current options, so options and files are changed before it is called.
 * Preferences live in preferences.txt, and the .lock file beside it decides who may write to the
 * folder.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/system/application.h"
#include "engine/system/preferences.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "runtime/base/data_file.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/kept_aside.h"
#include "runtime/base/stream.h"
#include "runtime/tasks/task.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using SystemTest = Testing::EngineTest;

TEST_F(SystemTest, ScaledTimeIsCappedScaledAndFrozenWhileRealTimeGoesOn) {
    const Task<> real = Tasks::Delay(TimeSpan::FromSeconds(10));
    const Task<> scaled = Tasks::DelayScaled(TimeSpan::FromSeconds(1));
    Time::SetTimeScale(0.5f);
    engine().Step(5);
    // The frame lasted 5 seconds but counts as MaximumDeltaTime at most; the cap comes before the
    // scale of 0.5, hence the half.
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::MaximumDeltaTime / 2);

    Application::InjectPause(true);
    engine().Step(0);
    engine().Step(5);
    // The paused steps add nothing to scaled time, while the unscaled clock sums them in full: 5 +
    // 0 + 5 = 10, just enough for the real delay.
    EXPECT_FLOAT_EQ(Time::time(), Time::MaximumDeltaTime / 2);
    EXPECT_EQ(Time::unscaledTime(), 10);
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());
}

Task<> QuitAfterASecond() {
    co_await Tasks::Delay(TimeSpan::FromSeconds(1));
    Application::Quit(3);
}

TEST_F(SystemTest, RunFollowsTheInjectedClockAndPausesOnQuit) {
    // Each reading moves the clock on by a quarter of a second, so the run needs no real waiting:
    // the one-second delay is over after four such steps. It starts at 100 to show that only
    // differences count.
    options.clock = [now = 100.0]() mutable { return now += 0.25; };
    Start();
    Application::SetTargetFrameRate(0);
    std::vector<bool> pauses;
    const Disposable subscription = Application::pauseChanges().Subscribe([&](bool paused) {
        pauses.push_back(paused);
        Preferences::SetInt("savedOnPause", 1);
    });
    // The engine is not paused, so this changes nothing and must not reach the subscriber; the
    // single true expected below comes from quitting.
    Application::InjectPause(false);
    QuitAfterASecond().Forget();

    EXPECT_EQ(engine().Run(), 3);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_THAT(pauses, ElementsAre(true));
    // The subscriber sets this key while the engine is quitting, so the final save has to come
    // after the pause notice.
    EXPECT_THAT(ReadAllText(options.dataFolder / "preferences.txt"), HasSubstr("savedOnPause"));
}

TEST_F(SystemTest, ForgottenFailuresReachListenersWhichMayFailThemselves) {
    std::vector<LogMessage> heard;
    const Disposable listener = EngineLog::Listen([&](const LogMessage& message) {
        heard.push_back(message);
        // Logging and throwing inside the listener must neither call it again, which would recurse
        // without end, nor add to the errors: one message is heard and one error is taken.
        EngineLog::Error("from the listener");
        throw IOException("from the listener");
    });
    Tasks::FromException(std::make_exception_ptr(FormatException("lost"))).Forget();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, LogType::Exception);
    EXPECT_THAT(heard[0].stackTrace, testing::StartsWith("at "));
    EXPECT_THAT(TakeErrors(), ElementsAre("FormatException: lost"));
}

TEST_F(SystemTest, PreferencesSurviveARestartAndADamagedLine) {
    // The file keeps a key and its value on one line with a tab between, so a raw tab or newline
    // would break the entry. The text that already looks escaped must come back as it is, not
    // decoded.
    const std::string awkward = "a\tb\nc%0A%";
    Preferences::SetString(awkward, awkward);
    Preferences::SetInt("count", -7);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    Stop();
    const std::filesystem::path file = options.dataFolder / "preferences.txt";
    // The bad line goes in front, so reading has to carry on past it to find the entries behind.
    WriteAllText(file, "garbage\n" + ReadAllText(file));
    Start();

    EXPECT_EQ(Preferences::GetString(awkward), awkward);
    EXPECT_EQ(Preferences::GetInt("count"), -7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    // The key exists but holds an integer; asking for a string yields the fallback, not a
    // converted "-7".
    EXPECT_EQ(Preferences::GetString("count", "another kind"), "another kind");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_EQ(TakeWarnings().size(), 1u);
}

TEST_F(SystemTest, DamagedPreferencesAreReplacedOnlyOnceCopiedAsideAndTheNewestCopiesStay) {
    Preferences::SetInt("consent", 1);
    Stop();
    const std::filesystem::path file = options.dataFolder / "preferences.txt";
    const std::string whole = ReadAllText(file);
    for (int start = 1; start <= 5; ++start) {
        const std::string damaged = whole + "cut short " + std::to_string(start);
        // The damage is a tail behind intact lines, with the round's number in it so that each
        // copy can be told from the others. The intact lines are still read, hence consent stays
        // 1.
        WriteAllText(file, damaged);
        Start();
        const std::string copy = Preferences::GetString(Preferences::DamagedCopyKey);
        EXPECT_EQ(TakeWarnings().size(), 1u);
        EXPECT_EQ(copy, file.string() + ".damaged" + std::to_string(start));
        EXPECT_EQ(ReadAllText(copy), damaged);
        EXPECT_EQ(Preferences::GetInt("consent"), 1);
        Stop();
        // The copy's path is itself a preference, so it must have been saved along with the rest.
        EXPECT_THAT(ReadAllText(file), HasSubstr(copy));
    }
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(options.dataFolder)) {
        // The added dot leaves out preferences.txt itself and matches only names derived from it.
        if (entry.path().string().starts_with(file.string() + ".")) copies.push_back(entry.path().filename());
    }
    std::ranges::sort(copies);
    // Five rounds made copies 1 to 5 and only the last three are left. Numbers go on rising and
    // are not reused for copies that went.
    EXPECT_THAT(copies, ElementsAre("preferences.txt.damaged3", "preferences.txt.damaged4",
                                    "preferences.txt.damaged5"));
    Start();
}

TEST_F(SystemTest, APipeInThePlaceOfThePreferencesIsNamed) {
    Stop();
    const std::filesystem::path file = options.dataFolder / "preferences.txt";
    // mkfifo fails if the name exists. No preference was set before Stop(), so there is no file in
    // the way.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    Start();
    const std::exception_ptr failure = Preferences::CheckFile();
    ASSERT_TRUE(failure);
    EXPECT_EQ(FailedPath(failure), file);
    Preferences::SetInt("kept", 1);
    Stop();
    // Shutdown had an unsaved value, yet the pipe still stands: it was neither replaced nor moved
    // aside. symlink_status looks at the entry itself without opening it.
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
    std::filesystem::remove(file);
    Start();
    EXPECT_FALSE(Preferences::CheckFile());
}

// A link is never followed, so nothing of it is read: it is kept aside itself, numbered among the copies of
// damaged files, and no copy that goes takes it along.
TEST_F(SystemTest, ALinkInThePlaceOfThePreferencesIsKeptAsideUnreadAndOutlivesTheCopies) {
    Preferences::SetInt("consent", 1);
    Stop();
    const std::filesystem::path file = options.dataFolder / "preferences.txt";
    const std::filesystem::path theirs = folder() / "theirs";
    const std::string whole = ReadAllText(file);
    WriteAllText(theirs, whole);
    const auto kept = [&](int number) { return file.string() + ".damaged" + std::to_string(number); };
    // Two older copies take the numbers 1 and 2, so the links must be numbered from 3, which is
    // where index + 3 below comes from.
    for (int number = 1; number <= 2; ++number) WriteAllText(kept(number), "old damage");

    // A readable preferences file, a target that does not exist, and a device whose reading never
    // ends: following the link would show in a different way for each.
    const std::filesystem::path targets[] = {theirs, folder() / "nothing", "/dev/zero"};
    for (std::size_t index = 0; index < std::size(targets); ++index) {
        SCOPED_TRACE(targets[index]);
        std::filesystem::remove(file);
        std::filesystem::create_symlink(targets[index], file);
        Start();
        EXPECT_FALSE(Preferences::CheckFile());
        // The first target holds consent as 1, so 0 proves that its content was not taken over.
        EXPECT_EQ(Preferences::GetInt("consent"), 0);
        const std::string copy = Preferences::GetString(Preferences::DamagedCopyKey);
        EXPECT_EQ(copy, kept(static_cast<int>(index) + 3));
        EXPECT_EQ(TakeWarnings().size(), 1u);
        // Replaced at once by the preferences that tell of it.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        Stop();
        ASSERT_TRUE(std::filesystem::is_symlink(copy));
        EXPECT_EQ(std::filesystem::read_symlink(copy), targets[index]);
    }
    // Real damage again, to make old copies go. With copy 6 the plain copies are 1, 2 and 6, still
    // three; copy 7 pushes out 1. Links 3 to 5 do not count towards the three, so 2 to 7 remain.
    for (int start = 6; start <= 7; ++start) {
        WriteAllText(file, whole + "cut short " + std::to_string(start));
        Start();
        EXPECT_EQ(Preferences::GetString(Preferences::DamagedCopyKey), kept(start));
        EXPECT_EQ(Preferences::GetInt("consent"), 1);
        TakeWarnings();
        Stop();
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(options.dataFolder)) {
        if (entry.path().string().starts_with(file.string() + ".")) names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    EXPECT_THAT(names, ElementsAre("preferences.txt.damaged2", "preferences.txt.damaged3",
                                   "preferences.txt.damaged4", "preferences.txt.damaged5",
                                   "preferences.txt.damaged6", "preferences.txt.damaged7"));
    EXPECT_EQ(ReadAllText(theirs), whole);
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(std::filesystem::exists(folder() / "nothing"));
    Start();
}

TEST_F(SystemTest, FailedSaveIsReportedOnceAndTriedAgainAtShutdown) {
    Preferences::SetInt("count", 1);
    // The count was never saved, so from here it exists only in memory.
    std::filesystem::remove_all(options.dataFolder);
    Step(3);
    // Three frames pass without a folder to save to, yet the failure is logged once and not in
    // every frame.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot be saved")));
    std::filesystem::create_directories(options.dataFolder);
    // Start() without a Stop() still ends the running engine first, and that shutdown writes the
    // count into the folder made again.
    Start();
    EXPECT_EQ(Preferences::GetInt("count"), 1);
}

/// Every file of the folder by name, with its content.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        // Pipes, folders and dangling links get a marker instead of being opened, since reading a
        // pipe could block for ever. The map sorts by name, so results can be compared in a fixed
        // order.
        files[file.path().filename()] = file.is_regular_file() ? ReadAllText(file.path()) : "(no plain file)";
    }
    return files;
}

TEST_F(SystemTest, AFolderWhoseLockAnotherStartTookGetsNoChangeOfAnyKind) {
    const std::filesystem::path data = options.dataFolder;
    const std::filesystem::path kept = data / "kept.txt";
    Preferences::SetInt("count", 1);
    Step(1);
    WriteAllText(kept, "kept");
    // The engine's lock stays on the removed file. Creating .lock again gives a different file,
    // which the rival can lock even from within the same process.
    std::filesystem::remove(data / ".lock");
    const int rival = open((data / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(flock(rival, LOCK_EX | LOCK_NB), 0);
    const std::map<std::string, std::string> before = FilesIn(data);

    // One entry for each way of changing the folder, since every one of them has to check the lock
    // for itself. The names serve as trace text when one fails.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a new file", [&] { WriteAllText(data / "new.txt", "new"); }},
        {"a stream appending", [&] { FileStream(kept, FileStream::Mode::Append).Write(AsBytes("more")); }},
        {"a replacement", [&] { WriteAllTextAtomically(kept, "replaced"); }},
        {"an append", [&] { DataFile::Append(kept, AsBytes("more")); }},
        {"a rename", [&] { DataFile::Rename(kept, data / "renamed.txt"); }},
        {"a removal", [&] { DataFile::Remove(kept); }},
        {"a kept copy", [&] { KeepCopy(kept, "damaged", 3); }},
        {"a move aside", [&] { MoveAside(kept); }},
        {"the preferences",
         [&] {
             Preferences::SetInt("count", 2);
             Preferences::Save();
         }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        try {
            make();
            // Reached only if the change went through. A plain EXPECT_THROW would not do, because
            // the path and the message of the exception are checked too.
            ADD_FAILURE() << "it was made";
        } catch (const IOException&) {
            EXPECT_EQ(FailedPath(std::current_exception()), data);
            EXPECT_THAT(Describe(std::current_exception()), HasSubstr("no longer this game's"));
        }
    }
    Stop();
    // The refused count of 2 is still unsaved at shutdown, which tries once more and logs that
    // single error.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no longer this game's")));
    EXPECT_EQ(FilesIn(data), before);
    // Closing the descriptor releases the rival's lock; without that the fixture would leave it
    // held.
    close(rival);
    std::filesystem::remove(data / ".lock");
    Start();
}

TEST_F(SystemTest, AFolderWhoseLockCannotBeTakenGetsNothingUntilItCan) {
    namespace fs = std::filesystem;
    const fs::path data = options.dataFolder;
    const fs::path lock = data / ".lock";
    const std::pair<const char*, std::function<void()>> obstacles[] = {
        {"a link to nothing", [&] { fs::create_symlink(folder() / "nothing", lock); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directory(lock); }},
    };
    for (const auto& [kind, obstruct] : obstacles) {
        SCOPED_TRACE(kind);
        // Each round leaves the count at 2, so it is set back to 1 and saved before the next
        // obstacle.
        Preferences::SetInt("count", 1);
        Stop();
        fs::remove(lock);
        obstruct();
        const std::map<std::string, std::string> before = FilesIn(data);

        // Starting succeeds although the lock cannot be taken; only writing is refused.
        Start();
        Preferences::SetInt("count", 2);
        EXPECT_THROW(Preferences::Save(), IOException);
        Step(3);
        try {
            WriteAllTextAtomically(data / "new.txt", "new");
            ADD_FAILURE() << "it was written";
        } catch (const IOException&) {
            // Here the lock itself is named as the obstacle, whereas a lock lost to another start
            // names the data folder.
            EXPECT_EQ(FailedPath(std::current_exception()), lock);
        }
        // As the data-folder dialog has it.
        EXPECT_EQ(FailedPath(Application::CheckFolders()), lock);
        EXPECT_EQ(FilesIn(data), before);
        // Opening the lock through the dangling link with creation allowed would have made this
        // file.
        EXPECT_FALSE(fs::exists(folder() / "nothing"));
        TakeErrors();

        fs::remove(lock);
        // Checking again takes the lock without a restart, so writing works from here on.
        EXPECT_EQ(Application::CheckFolders(), nullptr);
        WriteAllTextAtomically(data / "new.txt", "new");
        Stop();
        // The value set while the folder was blocked stayed in memory and is saved at shutdown.
        EXPECT_THAT(ReadAllText(data / "preferences.txt"), HasSubstr("count\t2"));
        EXPECT_EQ(ReadAllText(data / "new.txt"), "new");
        fs::remove(data / "new.txt");
        Start();
    }
}

TEST_F(SystemTest, AFolderMadeAgainGetsItsKeptFilesAsTheyStoodBeforeAnythingElse) {
    const std::filesystem::path data = options.dataFolder;
    Preferences::SetInt("count", 1);
    Preferences::Save();
    // Each keeper's name, with the other kept files that were there when it wrote.
    std::vector<std::string> written;
    bool isDiskFull = true;
    const auto keeper = [&](std::string name) {
        // The name is captured by copy because the parameter is gone once keeper returns; the rest
        // is captured by reference and outlives the callbacks.
        return [&, name] {
            // std::exchange hands back the old value and clears it, so only the first call for the
            // save fails. It throws before anything is noted, so that attempt leaves no entry in
            // written.
            if (name == "save" && std::exchange(isDiskFull, false)) throw IOException("The disk is full");
            std::string found = name + ":";
            for (const char* other : {"purchases", "save", "names the save"}) {
                if (std::filesystem::exists(data / (other + std::string(".txt"))))
                    found += std::string(" ") + other;
            }
            written.push_back(found);
            WriteAllTextAtomically(data / (name + ".txt"), name);
        };
    };
    // Kept in another order than their turns.
    const Disposable named =
        Application::KeepInDataFolder(keeper("names the save"), Application::KeptTurn::Last);
    const Disposable save = Application::KeepInDataFolder(keeper("save"), Application::KeptTurn::TheSave);
    const Disposable purchases =
        Application::KeepInDataFolder(keeper("purchases"), Application::KeptTurn::BeforeTheSave);
    Preferences::SetInt("count", 2);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    // Until every kept file is back, nothing else is written.
    EXPECT_THROW(WriteAllText(data / "log.txt", "line"), IOException);
    EXPECT_THAT(FilesIn(data), ElementsAre(testing::Key(".lock"), testing::Key("purchases.txt")));
    WriteAllText(data / "log.txt", "line");
    // The second attempt begins again from the first turn, so purchases runs twice and finds its
    // own earlier file. The last keeper sees both the purchases and the save.
    EXPECT_THAT(written, ElementsAre("purchases:", "purchases: purchases", "save: purchases",
                                     "names the save: purchases save"));
    // The restored file holds what was last saved, not the 2 waiting in memory; that follows with
    // the next step.
    EXPECT_THAT(ReadAllText(data / "preferences.txt"), HasSubstr("count\t1"));
    // The lock, the log, the preferences and the three kept files.
    EXPECT_EQ(FilesIn(data).size(), 6u);
    Step(1);
    EXPECT_THAT(ReadAllText(data / "preferences.txt"), HasSubstr("count\t2"));
    EXPECT_EQ(written.size(), 4u);
}

TEST_F(SystemTest, AFolderRemovedAgainWhileItIsTakenBackGetsNoneOfTheRestUntilItIsTakenBackWhole) {
    const std::filesystem::path data = options.dataFolder;
    bool isRemovedAgain = false;
    const auto keeper = [&](std::string name) {
        return [&, name] {
            // The flag is false only on the first call for the save, so the folder is swapped
            // once, after purchases has been written and before the save is.
            if (name == "save" && !std::exchange(isRemovedAgain, true)) {
                std::filesystem::remove_all(data);
                std::filesystem::create_directories(data);
            }
            WriteAllTextAtomically(data / (name + ".txt"), name);
        };
    };
    const Disposable purchases =
        Application::KeepInDataFolder(keeper("purchases"), Application::KeptTurn::BeforeTheSave);
    const Disposable save = Application::KeepInDataFolder(keeper("save"), Application::KeptTurn::TheSave);
    const Disposable named =
        Application::KeepInDataFolder(keeper("names the save"), Application::KeptTurn::Last);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    EXPECT_THROW(WriteAllText(data / "log.txt", "line"), IOException);
    // Purchases went with the removed folder, and the save must not land alone in the new one. Not
    // even a lock is there until the next attempt, which puts back all three files.
    EXPECT_THAT(FilesIn(data), testing::IsEmpty());
    WriteAllText(data / "log.txt", "line");
    EXPECT_THAT(FilesIn(data), ElementsAre(testing::Key(".lock"), testing::Key("log.txt"),
                                           testing::Key("names the save.txt"), testing::Key("purchases.txt"),
                                           testing::Key("save.txt")));
}

TEST_F(SystemTest, AFolderThatLeadsElsewhereInPlayGetsNothingMore) {
    namespace fs = std::filesystem;
    const fs::path parent = folder() / "player";
    const fs::path data = parent / "data";
    const fs::path elsewhere = folder() / "elsewhere";
    const std::pair<const char*, std::function<void()>> leadings[] = {
        {"a link to an empty folder",
         [&] {
             fs::remove_all(data);
             fs::create_directories(elsewhere);
             fs::create_directory_symlink(elsewhere, data);
         }},
        {"a link to the folder itself, moved away",
         [&] {
             // Same folder, same files, same lock, only reached through a link now: that alone
             // must be enough to refuse.
             fs::rename(data, elsewhere);
             fs::create_directory_symlink(elsewhere, data);
         }},
        {"a link in the parent's place, to a folder that holds an empty one",
         [&] {
             // Here data is a real folder and the link sits one level higher, so looking at the
             // last part of the path would not notice it.
             fs::remove_all(parent);
             fs::create_directories(elsewhere / "data");
             fs::create_directory_symlink(elsewhere, parent);
         }},
    };
    options.dataFolder = data;
    for (const auto& [leading, lead] : leadings) {
        SCOPED_TRACE(leading);
        fs::remove_all(parent);
        fs::remove_all(elsewhere);
        Start();
        Preferences::SetInt("count", 1);
        Preferences::Save();
        lead();
        const std::map<std::string, std::string> before = FilesIn(elsewhere);

        // A plain file and the preferences are tried in turn, and both must name the data folder
        // as the failed path.
        for (const auto& write :
             std::initializer_list<std::function<void()>>{[&] { WriteAllText(data / "log.txt", "line"); },
                                                          [&] {
                                                              Preferences::SetInt("count", 2);
                                                              Preferences::Save();
                                                          }}) {
            try {
                write();
                ADD_FAILURE() << "it was written";
            } catch (const IOException&) {
                EXPECT_EQ(FailedPath(std::current_exception()), data);
                EXPECT_THAT(Describe(std::current_exception()), HasSubstr("no longer this game's"));
            }
        }
        // A null result becomes an empty path, so a missing failure shows as a mismatch instead of
        // rethrowing a null pointer.
        EXPECT_EQ(Application::CheckFolders() ? FailedPath(Application::CheckFolders()) : fs::path(), data);
        Stop();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no longer this game's")));
        EXPECT_EQ(FilesIn(elsewhere), before);
        // Removes the link itself: in the first two cases it is data, in the third it is the
        // parent, as data is then a real folder.
        fs::remove(fs::is_symlink(data) ? data : parent);
    }
}

TEST_F(SystemTest, AFolderReachedThroughALinkAtTheStartIsTakenBackThere) {
    namespace fs = std::filesystem;
    const fs::path real = folder() / "real";
    fs::create_directories(real);
    options.dataFolder = folder() / "link";
    // The link is there before the engine starts, so it is part of the folder's accepted path,
    // unlike one that appears during play.
    fs::create_directory_symlink(real, options.dataFolder);
    Start();
    Preferences::SetInt("count", 1);
    Preferences::Save();
    EXPECT_TRUE(fs::exists(real / "preferences.txt"));

    fs::remove_all(real);
    fs::create_directories(real);
    // The log line triggers the restoring, so the saved preferences come back into the new folder
    // before it is written.
    WriteAllText(options.dataFolder / "log.txt", "line");
    EXPECT_THAT(ReadAllText(real / "preferences.txt"), HasSubstr("count\t1"));
    EXPECT_EQ(ReadAllText(real / "log.txt"), "line");
    EXPECT_FALSE(Application::CheckFolders());
    Stop();
    Start();
    EXPECT_EQ(Preferences::GetInt("count"), 1);
}

TEST_F(SystemTest, OneEngineAProcessAndOneProcessADataFolder) {
    EXPECT_THROW(Engine{options}, InvalidOperationException);
    Stop();
    EXPECT_THROW(Time::time(), InvalidOperationException);

    // Opened without O_CREAT: the lock file remains after Stop(), and only the lock on it has been
    // released.
    const int rival = open((options.dataFolder / ".lock").c_str(), O_RDWR);
    ASSERT_EQ(flock(rival, LOCK_EX | LOCK_NB), 0);
    EXPECT_THROW(Start(), IOException);
    close(rival);
    Start();
}

TEST_F(SystemTest, OnlyLinksAreOpened) {
    std::vector<std::string> opened;
    options.openUrl = [&](const std::string& url) { opened.push_back(url); };
    Start();
    // Of these only the web address may reach the hook; a file address, an option-like text and an
    // empty one are dropped.
    for (const char* url : {"https://example.org/a", "file:///etc/passwd", "--help", ""}) {
        Application::OpenUrl(url);
    }
    EXPECT_THAT(opened, ElementsAre("https://example.org/a"));
}

/// Notes the phases that place, draw and show a frame.
struct PhaseLog final : EngineModule {
    std::vector<std::string> phases;

    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Layout) phases.emplace_back("layout");
        if (phase == FramePhase::Cameras) phases.emplace_back("draw");
        if (phase == FramePhase::Present) phases.emplace_back("show");
    }
};

TEST_F(SystemTest, APictureIsShownAsItsFrameEndsOrLateOnceTheNextHasUpdated) {
    for (const bool late : {false, true}) {
        options.presentsLate = late;
        Start(DisplayMode::Offscreen);
        // The module belongs to the engine just started, so its list is empty at the beginning of
        // each round.
        std::vector<std::string>& phases = engine().Module<PhaseLog>().phases;
        Step(2);
        engine().drawingEnabled = false;
        Step(2);
        if (late) {
            // By frame: layout, draw; layout, show, draw; layout, show; layout. The second frame's
            // picture still appears in the third although drawing is off by then, and the fourth
            // has none left to show.
            EXPECT_THAT(phases,
                        ElementsAre("layout", "draw", "layout", "show", "draw", "layout", "show", "layout"));
        } else {
            EXPECT_THAT(phases,
                        ElementsAre("layout", "draw", "show", "layout", "draw", "show", "layout", "layout"));
        }
    }
}

TEST_F(SystemTest, ScreenIsLetterboxedInAnyWindow) {
    // Window size, then the expected x, y, width and height at 9 to 16. A window of 1280 by 640
    // gives a width of 640 * 9 / 16 = 360 and a left edge of (1280 - 360) / 2 = 460. An empty
    // window still yields 1 by 1, so no size is ever zero here.
    const std::pair<std::array<int, 2>, std::array<int, 4>> cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},
        {{1280, 640}, {460, 0, 360, 640}},
        {{360, 1000}, {0, 180, 360, 640}},
        {{0, 0}, {0, 0, 1, 1}},
    };
    for (const DisplayMode display : {DisplayMode::None, DisplayMode::Offscreen}) {
        Start(display);
        for (const auto& [window, expected] : cases) {
            Screen::SetWindowSize(window[0], window[1]);
            Step();
            const Screen::Placement& place = Screen::placement();
            // The outer brackets keep the macro from splitting the array at its commas.
            EXPECT_EQ((std::array{place.x, place.y, place.width, place.height}), expected);
        }
    }
}

}  // namespace
}  // namespace Tav
