// What can happen around the whole game: the player is told where that is due, and loses nothing.
#include <SDL.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ranges>

#include "content/meta/progression.h"
#include "engine/system/preferences.h"
#include "engine/system/screen.h"
#include "meta_screens/starters/match_outcome.h"
#include "rules/meta_models/meta_model.h"
#include "rules/meta_models/store_models.h"
#include "rules/state/damaged_save_notice.h"
#include "runtime/base/guid.h"
#include "runtime/base/random.h"
#include "runtime/base/text.h"
#include "shell/persistent_settings.h"
#include "simulation/world/world.h"
#include "soak/soak.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

namespace fs = std::filesystem;
namespace Match = GamePlayContainerForFlowScriptAccess;
using testing::HasSubstr;

/// While it lives, no file can grow. Standard error is a file meanwhile, as when the output of the tests is
/// kept, so that what the game says there is as unwritable as the rest.
Disposable FillTheDisk() {
    // The sink is a real file because the size limit set below governs regular files and not
    // terminals or pipes. Whatever standard error has buffered is flushed first, so that it still
    // goes to the usual place.
    std::FILE* sink = std::tmpfile();
    std::fflush(stderr);
    const int usualError = dup(STDERR_FILENO);
    dup2(fileno(sink), STDERR_FILENO);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops to 0. The hard limit stays as it was, since a process without
    // privileges could not raise it again and the disposal could then not put the usual limit
    // back.
    const rlimit nothing{0, usual.rlim_max};
    // A write past the limit raises this signal, whose default action ends the process. Ignored,
    // it lets the write fail with an error code that the game has to handle. It stays ignored
    // after the disposal.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nothing);
    // The order matters. The limit is lifted first, so that the flush can still empty the buffer
    // into the sink; then standard error gets its usual descriptor back, and only then is the sink
    // closed.
    return MakeDisposable([usual, sink, usualError] {
        setrlimit(RLIMIT_FSIZE, &usual);
        std::fflush(stderr);
        dup2(usualError, STDERR_FILENO);
        close(usualError);
        std::fclose(sink);
    });
}

/// Root would read and write in spite of permissions.
void ObeyPermissions(bool obeys) {
    // Version 3 of the interface takes two sets of 32 bits each. Both capabilities used here have
    // numbers below 32, so that only the first set is changed and the second goes back as it was
    // read.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[2]{};
    syscall(SYS_capget, &header, sets);
    const uint32_t overrides = CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH);
    // Computed from the permitted set, which is left alone, and not from the last effective one:
    // that is how a later call with false regains what true took away. With permitted bits 1111
    // and overrides 0110, true gives 1001 and false gives 1111. Without privileges the permitted
    // set is empty, and both calls change nothing. Capabilities belong to a thread, so threads
    // that already run keep theirs, while threads started afterwards inherit the change.
    sets[0].effective = sets[0].permitted & ~(obeys ? overrides : 0u);
    syscall(SYS_capset, &header, sets);
}

// For a folder this stops names from being made, renamed or removed in it, while the files inside
// keep their own permissions and can still be written in place. The path is captured by value,
// since the disposal runs after this call has returned.
Disposable MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
    ObeyPermissions(true);
    return MakeDisposable([path] {
        ObeyPermissions(false);
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    });
}

/// A folder at mode 000, which cannot even be looked into.
Disposable MakeUnreachable(const fs::path& path) {
    // Without an option the whole mode is replaced, not just some bits. The disposal therefore
    // sets 0700 outright and does not bring back what the mode was before.
    fs::permissions(path, fs::perms::none);
    ObeyPermissions(true);
    return MakeDisposable([path] {
        ObeyPermissions(false);
        fs::permissions(path, fs::perms::owner_all);
    });
}

/// As another process writes: past whatever this one checks before its own writes.
void WriteAsAnotherStart(const fs::path& file, std::string_view text) {
    // Plain system calls, which create the file or empty it first. The ASSERT below leaves just
    // this function when it fails, so the calling test goes on.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0) << file;
    EXPECT_EQ(write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(descriptor);
}

/// Every file of the folder by name, with its content.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    // A map keeps the names sorted, so that two listings of a folder can be compared whatever
    // order the disk gives. If the folder is itself a link, the files it leads to are listed.
    std::map<std::string, std::string> files;
    for (const auto& file : fs::directory_iterator(folder)) {
        // Reading a pipe would wait for a writer and reading a folder would fail, so such entries
        // get a fixed text and still count as present.
        files[file.path().filename()] = file.is_regular_file() ? ReadAllText(file.path()) : "(no plain file)";
    }
    return files;
}

// Launches the whole game on a data folder that has been harmed, and checks both what the player
// is shown and what is left on disk. A test usually lays out the rich game first, then damages,
// blocks or takes away a file or folder, launches, reads the dialog and mends the trouble. The
// coins tell at the end whether the old game came through. Files are altered or compared mostly
// between Stop and the next launch, when no running game can write them.
class MishapTest : public Testing::GameTest {
protected:
    // Unusual enough to serve as a mark: tests compare the coins with it, and also search the text
    // of the save for its digits, 123456.
    static constexpr int64_t Fortune = 123'456;

    /// Fills the data folder with a game past the tutorial, whose fortune tells it from a new one. It is
    /// played only once for all tests.
    void LayOutARichGame() {
        // Static, so the contents outlive the fixture and later tests just write them out again.
        // The keys are bare file names, as they are put into the data folder of whichever test is
        // running.
        static std::map<fs::path, std::string> files;
        if (files.empty()) {
            StartInMenu();
            const auto rules = meta().Resolve<PlayRules>();
            // Gives the difference, so the total comes out the same whatever the tutorial paid:
            // with 500 coins in hand, 122,956 are added.
            rules->inventory.Give("sc", Fortune - Amount("sc"));
            rules->serialization.SaveGameState(rules->gameState);
            const fs::path saved = GameStateSerialization::SavePath();
            Stop();
            // Read after Stop, so that the copies are what an ended game leaves behind. The path
            // of the save was asked for beforehand, while the game still ran.
            for (const fs::path& file : {saved, preferencesFile}) files[file.filename()] = ReadAllText(file);
        }
        // Writes just these two files and removes nothing, so leftovers of an earlier start stay
        // in the folder. A test that needs a clean one must empty it first.
        fs::create_directories(folder / "data");
        for (const auto& [name, content] : files) {
            WriteAllText(folder / "data" / name, content);
            // The name of the save depends on the player's id and is not known in advance, so the
            // file is recognised by its extension.
            if (name.extension() == ".json") saveFile = folder / "data" / name;
        }
    }

    // Quits first, so that the game can finish its writing, and then destroys it. Afterwards
    // player is null, and Amount or meta must wait for the next launch.
    void Stop() {
        player->Quit();
        player.reset();
    }

    // Asks the running game and not the file, so after a new launch it shows what was really
    // loaded.
    int64_t Amount(const char* currency) const {
        return meta().Resolve<PlayRules>()->currencyRules.GetQuantity(currency);
    }

    // Buys the first item of the first active layout and returns right after the confirming tap,
    // without waiting for the gems. Tests use that gap to bring on the trouble before the purchase
    // is saved.
    void ConfirmGemPurchase() {
        meta().Resolve<IMetaModel>()->store().GetAllActiveLayouts().front().items.front()->Buy();
        player->Tap("ConfirmPurchase");
    }

    /// Through the consent notice, if it comes, until that is up.
    bool WaitPastConsent(const std::function<bool()>& isUp) {
        // Either the wanted thing or the notice ends the first wait. If it was the notice, it is
        // accepted and the second wait begins afresh, so together they can last up to 10. If the
        // wanted thing is already up, the second wait just confirms it.
        player->WaitFor([&] { return isUp() || Playtester::Find("AcceptConsent"); }, 5);
        if (!isUp()) player->Tap("AcceptConsent");
        return player->WaitFor(isUp, 5);
    }

    /// Until the menu or the tutorial is up.
    void LaunchAndEnter() {
        Launch();
        player->expectsErrors = true;
        EXPECT_TRUE(WaitPastConsent([] { return Playtester::Find(MainMenu) || Playtester::Find("HUD"); }));
        // A fatal error may come up shortly after the menu does, so a moment passes before its
        // absence is checked.
        player->Wait(0.3);
        EXPECT_EQ(Playtester::Find("FatalError"), nullptr);
    }

    // Builds the player with the given options instead of calling Launch. The tests that use it
    // lay out no game, so a new player's consent notice and tutorial are what come up.
    void StartTutorialWith(const EngineOptions& options) {
        player = std::make_unique<Playtester>(options);
        player->Tap("AcceptConsent");
        player->Until("HUD");
        player->Wait(1);
    }

    /// How far the player's vehicle gets in that time.
    float DistanceDriven(double seconds) {
        const auto position = [] { return Match::World().Value()->self().state().position; };
        // A copy taken before the wait, while the lambda reads the position anew at each call. The
        // result is the straight line between start and end with height left out: from (0, 0) to
        // (3, 4) it is 5, however winding the way was.
        const UVector3 from = position();
        player->Wait(seconds);
        return std::hypot(position().x - from.x, position().z - from.z);
    }

    /// What the preferences `text` hold as a region run's note, ahead of its stage's save.
    static std::string NoteIn(const std::string& text) {
        for (const std::string& line : Split(text, '\n')) {
            // The value is what follows the last tab: a line of a type, the key and "abc", parted
            // by tabs, gives "abc". Without such a line the result is empty, which the tests take
            // as no note being left.
            if (line.find(LastGameProgression::PendingKey) != std::string::npos)
                return line.substr(line.rfind('\t') + 1);
        }
        return "";
    }

    // Empty until LayOutARichGame has run, so a test must call that before it uses the path.
    fs::path saveFile;
    const fs::path preferencesFile = folder / "data" / "preferences.txt";
};

TEST_F(MishapTest, ADamagedSaveIsKeptAndThePlayerIsTold) {
    LayOutARichGame();
    // The first 200 characters of the JSON, as an interrupted write might leave it. The copy kept
    // aside must equal this exactly, which shows that the game did not tidy it up on the way.
    const std::string damaged = ReadAllText(saveFile).substr(0, 200);
    WriteAllText(saveFile, damaged);

    Launch();
    player->Until("GenericDialog");
    EXPECT_THAT(TextOf("GenericDialog"), HasSubstr("damaged"));
    EXPECT_EQ(ReadAllText(saveFile.string() + ".damaged1"), damaged);
    player->Tap("GenericDialogButtonText");
    player->Until("HUD");
    // Once the dialog has been closed the notice must no longer be due, or the player would be
    // told again at the next start.
    EXPECT_FALSE(DamagedSaveNotice::IsDue());
}

TEST_F(MishapTest, ASaveThatNamesUnknownRecordsKeepsTheRest) {
    LayOutARichGame();
    // Each quoted text that begins with id_ gets a prefix that no record has, while the file
    // remains well-formed JSON. The currency key "sc" is untouched, so the coins must survive even
    // though the records around them are unknown.
    const std::string garbled = ReplaceAll(ReadAllText(saveFile), R"("id_)", R"("hd_)");
    WriteAllText(saveFile, ReplaceAll(garbled, R"("selectedPetId":null)", R"("selectedPetId":"what")"));
    LaunchAndEnter();
    EXPECT_EQ(Amount("sc"), Fortune);
}

TEST_F(MishapTest, GarbledPreferencesCountAsUnsetAndTheSaveIsStillFound) {
    LayOutARichGame();
    // The line with the id, which names the saved game, is wiped; all others keep only their keys.
    std::string nonsense;
    for (const std::string& line : Split(ReadAllText(preferencesFile), '\n')) {
        const bool isTheId = line.find("offlinePlayerID") != std::string::npos;
        // A sound line with the value 1 keeps its type, key and last tab and ends in "{?". A line
        // without a tab becomes just "{?", because npos plus one wraps around to 0.
        nonsense += (isTheId ? std::string(80, '\0') : line.substr(0, line.rfind('\t') + 1) + "{?") + '\n';
    }
    WriteAllText(preferencesFile, nonsense);
    Launch();
    player->expectsErrors = true;
    ASSERT_TRUE(WaitPastConsent([] { return Playtester::Find("GenericDialog") != nullptr; }));
    player->Tap("GenericDialogButtonText");
    player->Until(MainMenu);
    EXPECT_EQ(Amount("sc"), Fortune);
}

TEST_F(MishapTest, DamagedPreferencesAreKeptAsideAndThePlayerIsTold) {
    LayOutARichGame();
    const std::string whole = ReadAllText(preferencesFile);
    // Cut in the middle, so the file most likely ends partway through a line. The copy kept aside
    // is later compared with this half.
    const std::string half = whole.substr(0, whole.size() / 2);
    WriteAllText(preferencesFile, half);

    Launch();
    player->expectsErrors = true;
    ASSERT_TRUE(WaitPastConsent([] { return Playtester::Find("GenericDialog") != nullptr; }));
    EXPECT_THAT(TextOf("GenericDialog"), HasSubstr("settings are damaged"));
    EXPECT_EQ(ReadAllText(preferencesFile.string() + ".damaged1"), half);
    player->Tap("GenericDialogButtonText");
    player->Wait(0.3);
    // The preferences themselves remember that a damaged copy was kept. The mark must be gone from
    // memory once the dialog is closed, and from the file once the game has quit.
    EXPECT_FALSE(Preferences::HasKey(Preferences::DamagedCopyKey));
    Stop();
    EXPECT_THAT(ReadAllText(preferencesFile), testing::Not(HasSubstr(Preferences::DamagedCopyKey)));
}

TEST_F(MishapTest, NoFlippedBitKeepsTheGameFromStarting) {
    LayOutARichGame();
    const std::pair<fs::path, std::string> originals[] = {{saveFile, ReadAllText(saveFile)},
                                                          {preferencesFile, ReadAllText(preferencesFile)}};
    // A fixed seed, so a failing round can be repeated with the same places and bits.
    RandomGenerator random(1);
    for (int index = 0; index < SizeOf("KEL_DAMAGES", 1); ++index) {
        // Both files are written anew in each round, since the game of the round before may have
        // changed either of them.
        for (const auto& [file, content] : originals) WriteAllText(file, content);
        // A copy, so that the flip leaves the originals whole. Even rounds damage the save and odd
        // ones the preferences; with the default of one round it is just the save.
        auto [file, content] = originals[index % 2];
        const int place = random.Next(static_cast<int>(content.size()));
        // The shift binds tighter than the exclusive or, so one single low bit is turned over:
        // with a shift of 1, the character 1 (0x31) becomes 3 (0x33). Plain ASCII stays plain
        // ASCII this way, and the damage can pass for a valid but wrong value.
        content[place] = static_cast<char>(content[place] ^ 1 << random.Next(3));
        WriteAllText(file, content);
        // Shows up to 60 characters around the damage in a failure: for place 100 those from 60 to
        // 119.
        SCOPED_TRACE(content.substr(std::max(place - 40, 0), 60));

        Launch();
        player->expectsErrors = true;
        player->Wait(1);
        EXPECT_EQ(Playtester::Find("FatalError"), nullptr);
        // A flipped bit in the save may have changed the coins themselves, so the amount is
        // checked just for damaged preferences, and only when the menu came up.
        if (Playtester::Find(MainMenu) && file == preferencesFile) EXPECT_EQ(Amount("sc"), Fortune);
        Stop();
    }
}

TEST_F(MishapTest, APurchaseThatCannotBeSavedSaysWhyAndArrivesOnceThereIsRoom) {
    LayOutARichGame();
    LaunchAndEnter();
    for (const bool isFull : {true, false}) {
        const int64_t gems = Amount("hc");
        ConfirmGemPurchase();
        // Made after the confirming tap, so the purchase is already under way when saving fails.
        // It is disposed of before the dialog is tapped, so that the next attempt finds room.
        Disposable trouble = isFull ? FillTheDisk() : MakeReadOnly(folder / "data");
        player->Until("FatalError");
        const std::string message = TextOf("FatalError");
        trouble->Dispose();
        EXPECT_THAT(message, HasSubstr("disk is full"));
        EXPECT_THAT(message, testing::Not(HasSubstr(".tmp")));

        player->Tap("FatalError/GenericDialogButtonText");
        // The menu may still stand from before the error. Waiting for the loading screen first
        // makes sure that the menu found next belongs to the new start.
        player->Until("Loading");
        player->Until(MainMenu);
        player->Wait(0.3);
        // Exactly 100 more, so the purchase was neither lost nor granted twice. The gems are read
        // again in each round: from 50 the first must reach 150 and the second 250.
        EXPECT_EQ(Amount("hc"), gems + 100);
        EXPECT_EQ(Amount("sc"), Fortune);
    }
}

TEST_F(MishapTest, AFolderInThePlaceOfTheSaveIsNamedUntilItIsMended) {
    LayOutARichGame();
    const std::string saved = ReadAllText(saveFile);
    fs::remove(saveFile);
    fs::create_directory(saveFile);
    Launch();
    player->expectsErrors = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        player->Until("FatalError");
        // The full stop right after the path makes sure that the save itself is named, and not
        // some longer name beside it that begins alike.
        EXPECT_THAT(TextOf("FatalError"), HasSubstr("cannot use " + saveFile.string() + "."));
        player->Tap("FatalError/GenericDialogButtonText");
        player->Until("Loading");
    }
    // Mended while the error is up, so the tap that follows is the first attempt that can succeed.
    // The two before it showed that the error returns as long as the folder is there. Removing
    // works only on an empty folder, so it would throw if the game had put anything inside.
    player->Until("FatalError");
    fs::remove(saveFile);
    WriteAllText(saveFile, saved);
    player->Tap("FatalError/GenericDialogButtonText");
    player->Until(MainMenu);
    EXPECT_EQ(Amount("sc"), Fortune);
}

// A pipe or a device is named until the player removes it. A link at the save's or the preferences' name is
// a damaged file instead, since it is never followed: it is kept aside, the player is told, and the game goes
// on.
TEST_F(MishapTest, WhatIsNoPlainFileInThePlaceOfAFileIsNamedUntilItIsMended) {
    LayOutARichGame();
    const fs::path serverData = folder / "data" / "server_data.json";
    const std::map<fs::path, std::string> originals = {{saveFile, ReadAllText(saveFile)},
                                                       {preferencesFile, ReadAllText(preferencesFile)}};
    // Opening a pipe to read waits until somebody writes, and nobody does here. A start that
    // opened it in the ordinary way would hang.
    const auto pipe = [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); };
    const auto endless = [](const fs::path& file) { fs::create_symlink("/dev/zero", file); };
    // The target is the link's own name, looked up in the same folder, so following it comes back
    // to the link until the system gives up.
    const auto loop = [](const fs::path& file) { fs::create_symlink(file.filename(), file); };
    struct Row {
        fs::path file;
        const char* kind;
        std::function<void(const fs::path&)> obstruct;
        // True where the game must stop at an error that names the file, false where the link is
        // put aside and the game goes on.
        bool isNamed;
    };
    const Row rows[] = {
        {preferencesFile, "pipe", pipe, true},  {preferencesFile, "endless", endless, false},
        {saveFile, "pipe", pipe, true},         {saveFile, "endless", endless, false},
        {saveFile, "loop", loop, false},        {serverData, "pipe", pipe, true},
        {serverData, "endless", endless, true},
    };
    for (const auto& [file, kind, obstruct, isNamed] : rows) {
        SCOPED_TRACE(file.filename().string() + ", " + kind);
        fs::remove(file);
        obstruct(file);
        Launch();
        player->expectsErrors = true;
        if (!isNamed) {
            // Read before the dialog is answered and compared later with the link kept aside, to
            // prove that the link itself was moved and not a copy of what it leads to.
            const fs::path target = fs::read_symlink(file);
            ASSERT_TRUE(WaitPastConsent([] { return Playtester::Find("GenericDialog") != nullptr; }));
            EXPECT_THAT(TextOf("GenericDialog"), HasSubstr("damaged"));
            // The string_view compares the characters. Two plain const char pointers would be
            // compared by address.
            if (kind == std::string_view("endless")) Picture(file.filename().string() + "-" + kind);
            player->Tap("GenericDialogButtonText");
            // Without its save the game begins again at the tutorial. Without its preferences it
            // still finds the save, so the menu and the old coins must be there.
            player->Until(file == saveFile ? "HUD" : MainMenu);
            player->Wait(1);
            EXPECT_EQ(Playtester::Find("FatalError"), nullptr);
            if (file == preferencesFile) EXPECT_EQ(Amount("sc"), Fortune);
            Stop();
            const fs::path kept = file.string() + ".damaged1";
            ASSERT_TRUE(fs::is_symlink(kept));
            EXPECT_EQ(fs::read_symlink(kept), target);
            // symlink_status looks at the entry itself. The plain check would follow a link and
            // could take its target for the new file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            // Cleared so that the next row for the same file can expect the number 1 again.
            fs::remove(kept);
            WriteAllText(file, originals.at(file));
            continue;
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            player->Until("FatalError");
            EXPECT_THAT(TextOf("FatalError"), HasSubstr("cannot use " + file.string() + "."));
            if (attempt == 0) Picture(file.filename().string() + "-" + kind);
            player->Tap("FatalError/GenericDialogButtonText");
            player->Wait(0.3);
        }
        player->Until("FatalError");
        fs::remove(file);
        // The server data has no original here and simply stays missing after the obstacle is
        // removed, which the game must cope with as well.
        if (originals.contains(file)) WriteAllText(file, originals.at(file));
        player->Tap("FatalError/GenericDialogButtonText");
        player->Until(MainMenu);
        player->Wait(1);
        EXPECT_EQ(Playtester::Find("FatalError"), nullptr);
        EXPECT_EQ(Amount("sc"), Fortune);
        Stop();
    }
}

/// Every file that the game reads or writes in the data folder, with what may stand at its name.
TEST_F(MishapTest, NothingAtTheNameOfAFileHoldsTheStartLeadsOutOfTheFolderOrCostsTheSave) {
    const fs::path data = folder / "data";
    const fs::path outside = folder / "outside";
    const std::pair<const char*, std::function<void(const fs::path&)>> obstacles[] = {
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a link outside", [&](const fs::path& file) { fs::create_symlink(outside / "theirs", file); }},
        {"a link to nothing", [&](const fs::path& file) { fs::create_symlink(outside / "nothing", file); }},
        {"a second name of a file outside",
         [&](const fs::path& file) { fs::create_hard_link(outside / "theirs", file); }},
        {"a link to an endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"a file of a gibibyte",
         [](const fs::path& file) {
             WriteAllText(file, "");
             // Growing an empty file leaves a hole instead of written data on usual file systems,
             // so the gibibyte takes next to no room or time.
             fs::resize_file(file, std::uintmax_t{1} << 30);
         }},
    };
    // Run once before the loop just to learn the name of the save, from which the first two names
    // are made.
    LayOutARichGame();
    const std::string save = saveFile.filename().string();
    const std::string names[] = {
        save,
        save + ".tmp",
        "preferences.txt",
        "preferences.txt.tmp",
        "preferences.txt.damaged1",
        "preferences.txt.damaged1.tmp",
        "server_data.json",
        "server_data.json.tmp",
        "store_purchases.txt",
        "store_purchases.txt.tmp",
        "services.log",
        "services.log.old",
        "analytics.log",
        "analytics.log.old",
        "loggingSettings.xml",
        ".lock",
        "playtest_clock.txt",
        "playtest_clock.txt.tmp",
    };
    Watchdog watchdog;
    for (const std::string& name : names) {
        for (const auto& [kind, obstruct] : obstacles) {
            SCOPED_TRACE(name + ", " + kind);
            // 18 names with 7 obstacles each make 126 starts, so the watchdog is fed before each
            // one and not once for the whole test.
            watchdog.Feed();
            // Removing does not follow links: a link left by the last round goes, and what it led
            // to is cleared separately with the outer folder.
            fs::remove_all(data);
            fs::remove_all(outside);
            LayOutARichGame();
            // A kept copy is written only of damaged preferences, and far more than a pipe takes.
            if (name.starts_with("preferences.txt.damaged")) {
                WriteAllText(preferencesFile, ReadAllText(preferencesFile) + std::string(100'000, 'x'));
            }
            const fs::path file = data / name;
            // What a link leads to would be read as the file, or as any file of its kind.
            const std::string theirs = fs::is_regular_file(file) ? ReadAllText(file) : "{}";
            fs::create_directories(outside);
            WriteAllText(outside / "theirs", theirs);
            // Links, pipes and folders cannot be made at a name that is taken. Where no file
            // exists yet, this does nothing.
            fs::remove(file);
            obstruct(file);
            const fs::file_type type = fs::symlink_status(file).type();
            // A link at the save's or the preferences' name is damaged: it is kept aside, and the game goes
            // on.
            const bool isKeptAside =
                type == fs::file_type::symlink && (name == save || name == "preferences.txt");
            const fs::path target = type == fs::file_type::symlink ? fs::read_symlink(file) : fs::path();

            const auto started = std::chrono::steady_clock::now();
            Launch();
            player->expectsErrors = true;
            // For a link that is to be kept aside only the dialog will do, since a menu without it
            // would mean the player was not told. Otherwise any of the four ends the wait, and the
            // branches below decide whether it was right.
            EXPECT_TRUE(WaitPastConsent([isKeptAside] {
                return Playtester::Find("GenericDialog") ||
                       (!isKeptAside && (Playtester::Find(MainMenu) || Playtester::Find("HUD") ||
                                         Playtester::Find("FatalError")));
            }));
            // The two waits within WaitPastConsent could together take longer, so the real time
            // from launch to an answer is limited separately.
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
            if (isKeptAside) {
                EXPECT_THAT(TextOf("GenericDialog"),
                            HasSubstr(name == save ? "saved game is damaged" : "settings are damaged"));
                player->Tap("GenericDialogButtonText");
                EXPECT_TRUE(player->WaitFor(
                    [&] { return Playtester::Find(name == save ? "HUD" : MainMenu) != nullptr; }, 5));
                EXPECT_EQ(Playtester::Find("FatalError"), nullptr);
                if (name != save) EXPECT_EQ(Amount("sc"), Fortune);
            } else if (Playtester::Find("FatalError")) {
                EXPECT_THAT(TextOf("FatalError"), HasSubstr("cannot use " + file.string() + "."));
            } else {
                // The notice of a damaged file is read.
                if (Playtester::Find("GenericDialog")) player->Tap("GenericDialogButtonText");
                EXPECT_TRUE(
                    player->WaitFor([] { return Playtester::Find(MainMenu) || Playtester::Find("HUD"); }, 5));
                // Damage to the save may lead to the tutorial, where there is no fortune to
                // compare. With any other name the menu is required by the next check, and so are
                // the coins.
                if (Playtester::Find(MainMenu)) EXPECT_EQ(Amount("sc"), Fortune);
                if (name != save) EXPECT_TRUE(Playtester::Find(MainMenu));
            }
            Stop();

            std::vector<fs::path> there;
            for (const auto& entry : fs::directory_iterator(outside)) there.push_back(entry.path());
            // One entry and no more: a game that wrote through the link to nothing would have
            // created a second one. The next check finds writes through the other link or through
            // the second name, which share their content with this file.
            EXPECT_EQ(there, std::vector{outside / "theirs"});
            EXPECT_EQ(ReadAllText(outside / "theirs"), theirs);
            if (isKeptAside) {
                // The link itself, untouched, and a plain file in its place.
                const fs::path kept = file.string() + ".damaged1";
                ASSERT_TRUE(fs::is_symlink(kept));
                EXPECT_EQ(fs::read_symlink(kept), target);
                EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
            }
            if (isKeptAside && name == save) {
                // The save in the link's place must be a new game's. Finding the old fortune there
                // would mean that the link had been followed, as its target is a copy of the rich
                // save.
                EXPECT_THAT(ReadAllText(file), testing::Not(HasSubstr(std::to_string(Fortune))));
            } else if (name == save) {
                // Refused and left as it is, or, too long to be a save, kept aside as a damaged one.
                const fs::path kept = fs::exists(fs::symlink_status(file.string() + ".damaged1"))
                                          ? fs::path(file.string() + ".damaged1")
                                          : file;
                // Whichever name it ended up under, the obstacle must still be of the same kind,
                // so the game did not replace it on the quiet.
                EXPECT_EQ(fs::symlink_status(kept).type(), type);
            } else {
                EXPECT_THAT(ReadAllText(saveFile), HasSubstr(std::to_string(Fortune)));
            }
        }
    }
}

TEST_F(MishapTest, ADataFolderRemovedInPlayIsNamed) {
    LayOutARichGame();
    LaunchAndEnter();
    ConfirmGemPurchase();
    // Removed between the confirming tap and the save, so the purchase is what runs into the
    // missing folder. The folder must be named, not silently made again, and at the second attempt
    // too.
    fs::remove_all(folder / "data");
    for (int attempt = 0; attempt < 2; ++attempt) {
        player->Until("FatalError");
        EXPECT_THAT(TextOf("FatalError"), HasSubstr("cannot use " + (folder / "data").string() + "."));
        player->Tap("FatalError/GenericDialogButtonText");
        player->Until("Loading");
    }
}

TEST_F(MishapTest, AStartOnAFullDiskHarmsNoFile) {
    LayOutARichGame();
    Disposable trouble = FillTheDisk();
    Launch();
    player->expectsErrors = true;
    player->Wait(1);
    // Quits while the disk is still full, so the writes made on quitting fail as well. The start
    // that follows expects no errors and must find the old coins.
    Stop();
    trouble->Dispose();

    Launch();
    player->Until(MainMenu);
    EXPECT_EQ(Amount("sc"), Fortune);
}

// A region run noted ahead of its stage's save, which was made or not, and the disk full at the next start:
// the start goes on, tells of the disk as of any failed write and offers no run, again at each start until
// there is room. Then the note is settled as on a disk that was never full.
TEST_F(MishapTest, ARegionRunNotedBeforeTheDiskFilledIsSettledOnceThereIsRoom) {
    for (const bool isStageSaved : {true, false}) {
        SCOPED_TRACE(isStageSaved ? "the stage saved" : "the stage not saved");
        LayOutARichGame();
        Launch();
        player->Until(MainMenu);
        const RegionRef* region = Record<RegionRef>("id_region_1");
        const MissionRef* won = At(region->missions, 0);
        const MissionRef* next = At(region->missions, 1);
        const EntityRefId wonId = won->id;
        const EntityRefId nextId = next->id;
        const auto progression = meta().Resolve<ILastGameProgression>();
        progression->SetProgress(LastGameProgressState{.region = region, .mission = won});
        // The run stands at the first stage and notes the second ahead of its save. Whether the
        // win below takes place decides which of the two the note must lead to later.
        progression->SetProgressOnceSaved(LastGameProgressState{.region = region, .mission = next});
        if (isStageSaved) Win(next->id.id());
        // Taken after the win, if there was one. Settling the note must not count a match or pay
        // coins a second time, so both have to be the same at the end.
        const int64_t matches = meta().Resolve<PlayRules>()->playerMatchmaking.GetTotalMatchCount();
        const int64_t coins = Amount("sc");
        Stop();
        const std::string noted = ReadAllText(preferencesFile);
        // Without a note in the file the rest would prove nothing, so the test ends here if there
        // is none.
        ASSERT_NE(NoteIn(noted), "");

        Disposable trouble = FillTheDisk();
        Launch();
        player->expectsErrors = true;
        for (int attempt = 0; attempt < 2; ++attempt) {
            player->Until("FatalError");
            EXPECT_THAT(TextOf("FatalError"), HasSubstr("cannot use " + preferencesFile.string() + "."));
            player->Wait(1);
            // Looked for behind the error: the failed write is reported, yet the start must have
            // gone through to the menu.
            EXPECT_TRUE(Playtester::Find(MainMenu)) << "the start stopped";
            EXPECT_FALSE(meta().Resolve<ILastGameProgression>()->progress()) << "a run was offered";
            player->Tap("FatalError/GenericDialogButtonText");
            player->Wait(0.1);
        }
        trouble->Dispose();
        // Compared in full before the error is tapped again, so the starts on the full disk have
        // neither settled the note nor spoilt another setting.
        EXPECT_EQ(ReadAllText(preferencesFile), noted);
        player->Until("FatalError");
        Picture(isStageSaved ? "run-noted-before-a-full-disk" : "run-noted-before-a-full-disk-stage-unsaved");
        player->Tap("FatalError/GenericDialogButtonText");
        player->Until(MainMenu);
        player->Until("GenericDialog/Title");
        EXPECT_EQ(TextOf("GenericDialog/Title"), "CONTINUE?");
        const std::optional<LastGameProgressState> run = meta().Resolve<ILastGameProgression>()->progress();
        // With the stage saved the run goes on at the second mission, otherwise at the first. A
        // missing run gives an empty id, which matches neither and fails the check instead of
        // crashing.
        EXPECT_EQ(run ? Require(run->mission).id : EntityRefId(), isStageSaved ? nextId : wonId);
        EXPECT_EQ(meta().Resolve<PlayRules>()->playerMatchmaking.GetTotalMatchCount(), matches);
        EXPECT_EQ(Amount("sc"), coins);
        Stop();
        EXPECT_EQ(NoteIn(ReadAllText(preferencesFile)), "") << "the note was not settled";
        // LayOutARichGame would leave other files of this round in place, so the folder is removed
        // before the second round.
        fs::remove_all(folder / "data");
    }
}

TEST_F(MishapTest, AFolderOrPreferencesUnusableAtTheStartAreNamedUntilMended) {
    LayOutARichGame();
    const std::string preferences = ReadAllText(preferencesFile);
    struct Trouble {
        std::function<Disposable()> make;
        fs::path named;
    };
    const Trouble troubles[] = {
        {[this] { return MakeReadOnly(folder / "data"); }, folder / "data"},
        {[this] { return MakeUnreachable(folder / "data"); }, folder / "data"},
        {[this, preferences] {
             fs::remove(preferencesFile);
             fs::create_directory(preferencesFile);
             // The contents are captured by value in both lambdas, because the disposal writes
             // them back after the outer one has returned.
             return MakeDisposable([this, preferences] {
                 fs::remove(preferencesFile);
                 WriteAllText(preferencesFile, preferences);
             });
         },
         preferencesFile},
        {[this] {
             // In a folder that takes files: the lock is at fault, not the folder.
             const fs::path lock = folder / "data" / ".lock";
             // Changing permissions throws if the file is missing, so this row relies on an
             // earlier start having left a lock in the folder.
             fs::permissions(lock, fs::perms::none);
             ObeyPermissions(true);
             return MakeDisposable([lock] {
                 ObeyPermissions(false);
                 fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
             });
         },
         folder / "data" / ".lock"},
    };
    for (const auto& [make, named] : troubles) {
        SCOPED_TRACE(named);
        Disposable trouble = make();
        Launch();
        player->expectsErrors = true;
        // Two failed attempts while the trouble lasts, then a third error during which it is
        // ended. The tap after that must lead to the menu without restarting the program.
        for (int attempt = 0; attempt < 2; ++attempt) {
            player->Until("FatalError");
            EXPECT_THAT(TextOf("FatalError"), HasSubstr("cannot use " + named.string() + "."));
            player->Tap("FatalError/GenericDialogButtonText");
            player->Wait(0.1);
        }
        trouble->Dispose();
        player->Until("FatalError");
        player->Tap("FatalError/GenericDialogButtonText");
        player->Until(MainMenu);
        EXPECT_EQ(Amount("sc"), Fortune);
        Stop();
    }
}

TEST_F(MishapTest, ANewPlayersFolderThatCannotBeWrittenIsNamedUntilMended) {
    struct Trouble {
        fs::path dataFolder;
        fs::path toMend;  ///< Made read-only.
    };
    const Trouble troubles[] = {
        {folder / "locked" / "data", folder / "locked"},
        {folder / "empty", folder / "empty"},
    };
    for (const auto& [dataFolder, toMend] : troubles) {
        SCOPED_TRACE(dataFolder);
        fs::create_directories(toMend);
        Disposable trouble = MakeReadOnly(toMend);
        EngineOptions options = Options();
        options.dataFolder = dataFolder;
        player = std::make_unique<Playtester>(options);
        player->expectsErrors = true;
        for (int attempt = 0; attempt < 2; ++attempt) {
            player->Until("FatalError");
            EXPECT_THAT(TextOf("FatalError"), HasSubstr("cannot use " + dataFolder.string() + "."));
            player->Tap("FatalError/GenericDialogButtonText");
            player->Wait(0.1);
        }
        trouble->Dispose();
        player->Until("FatalError");
        player->Tap("FatalError/GenericDialogButtonText");
        EXPECT_TRUE(WaitPastConsent([] { return Playtester::Find("HUD") != nullptr; }));
        // Reaching the tutorial is not enough: the new player's game must also have been written
        // to the mended folder.
        EXPECT_TRUE(fs::exists(GameStateSerialization::SavePath()));
        Stop();
    }
}

TEST_F(MishapTest, PreferencesMendedAtTheStartGiveTheSettings) {
    LayOutARichGame();
    const std::string quiet = ReplaceAll(ReadAllText(preferencesFile), "i\tsound\t1\n", "i\tsound\t0\n");
    // Makes sure that the replacement found its line. Had the sound not been on in the
    // preferences, the checks below would test nothing.
    ASSERT_THAT(quiet, HasSubstr("i\tsound\t0\n"));
    fs::remove(preferencesFile);
    fs::create_directory(preferencesFile);
    Launch();
    player->expectsErrors = true;
    player->Until("FatalError");
    fs::remove(preferencesFile);
    WriteAllText(preferencesFile, quiet);
    player->Tap("FatalError/GenericDialogButtonText");
    player->Until(MainMenu);
    // Sound off comes from the file put back during the error, so the preferences were read again
    // after the mending. Music still on shows that the setting was read and not everything
    // silenced.
    EXPECT_FALSE(root().services().persistentSettings->sound.Value());
    EXPECT_TRUE(root().services().persistentSettings->music.Value());
    EXPECT_EQ(Amount("sc"), Fortune);
    Stop();
    // Quitting writes the preferences, which must not put the setting from before the mending
    // back.
    EXPECT_THAT(ReadAllText(preferencesFile), HasSubstr("i\tsound\t0\n"));
}

TEST_F(MishapTest, AFolderTakenFromAGameInPlayGetsNothingMoreOfIt) {
    const fs::path data = folder / "data";
    const fs::path lock = data / ".lock";
    const std::string anothersPreferences = "s\tofflinePlayerID_v4\t" + Guid::NewGuid().ToString() + "\n";
    const fs::path elsewhere = folder / "elsewhere";
    // The descriptor of the other start's lock, or -1 while no such start is played. It is also
    // what chooses the name of the picture.
    int rival = -1;
    const std::function<void()> takings[] = {
        [&] {
            // Removed, and made again by a second start, which has ended since.
            fs::remove_all(data);
            fs::create_directories(data);
            WriteAsAnotherStart(lock, "");
            WriteAsAnotherStart(preferencesFile, anothersPreferences);
        },
        [&] {
            // Replaced by another start that holds it still.
            fs::remove(lock);
            // The game's own lock stays with the removed file, so locking the new file of that
            // name succeeds. Such a lock belongs to the opened file and not to the process, which
            // lets one program play both sides.
            rival = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            flock(rival, LOCK_EX | LOCK_NB);
        },
        [&] {
            // Replaced by a link to a folder elsewhere, which holds no lock.
            fs::remove_all(data);
            fs::create_directories(elsewhere);
            WriteAllText(elsewhere / "preferences.txt", anothersPreferences);
            fs::create_directory_symlink(elsewhere, data);
        },
    };
    for (const auto& take : takings) {
        LayOutARichGame();
        LaunchAndEnter();
        take();
        // Taken after the folder has changed hands and before the game tries to save, so it is
        // exactly what the other owner left there.
        const std::map<std::string, std::string> before = FilesIn(data);
        ConfirmGemPurchase();
        player->Until("FatalError");
        EXPECT_THAT(TextOf("FatalError"), HasSubstr("cannot use " + data.string() + "."));
        Picture(rival >= 0             ? "purchase-in-a-folder-whose-lock-is-held"
                : fs::is_symlink(data) ? "purchase-in-a-folder-replaced-by-a-link"
                                       : "purchase-in-a-folder-made-again");
        player->Tap("FatalError/GenericDialogButtonText");
        player->Wait(1);
        // The comparison comes after quitting, so that the last writes of the game are caught too.
        Stop();
        const std::map<std::string, std::string> after = FilesIn(data);
        const auto names = [](const auto& files) {
            return std::vector<std::string>(std::views::keys(files).begin(), std::views::keys(files).end());
        };
        EXPECT_EQ(names(after), names(before));
        for (const auto& [name, content] : before) {
            EXPECT_TRUE(after.contains(name) && after.at(name) == content) << name << " was changed";
        }
        // Closing gives up the lock. The descriptor returns to -1, so that the next round is not
        // taken for one whose lock is held.
        if (rival >= 0) close(std::exchange(rival, -1));
        fs::remove_all(data);
        fs::remove_all(elsewhere);
    }
}

TEST_F(MishapTest, AFolderMadeAgainInPlayGetsAllOfTheGamesFilesOrNone) {
    LayOutARichGame();
    // The store keeps a purchase open that this version cannot grant, for a later one.
    const fs::path purchases = folder / "data" / "store_purchases.txt";
    const std::string later = "gems_of_a_later_version";
    WriteAllText(purchases, "#\n" + later);
    LaunchAndEnter();
    const int64_t gems = Amount("hc");
    const auto holdsTheOpenPurchase = [&] {
        // Exactly one line, so that a purchase lost and a purchase written twice both fail.
        return fs::exists(purchases) && std::ranges::count(Split(ReadAllText(purchases), '\n'), later) == 1;
    };
    // A second start may look at any moment that the game is killed, which a frame's end stands for.
    const auto isWhole = [&] {
        // The save and the preferences must be there together or not at all, and a save must have
        // the open purchase beside it. An empty folder therefore counts as whole.
        return fs::exists(saveFile) == fs::exists(preferencesFile) &&
               (!fs::exists(saveFile) || holdsTheOpenPurchase());
    };
    const std::function<void()> plays[] = {
        [this] { root().services().persistentSettings->sound.SetValue(false); },
        [this] { ConfirmGemPurchase(); },
        [this] { root().services().persistentSettings->sound.SetValue(true); },
    };
    // Made again empty, with no lock and no files of another player, which is what sets it apart
    // from the folders taken over in the test before.
    fs::remove_all(folder / "data");
    fs::create_directories(folder / "data");
    for (const auto& play : plays) {
        play();
        for (int frame = 0; frame < 20; ++frame) {
            // One frame at a time, so that a state in which just some of the files exist is caught
            // even if the next frame would complete it.
            player->Step();
            ASSERT_TRUE(isWhole()) << "frame " << frame;
        }
    }
    Stop();
    EXPECT_TRUE(fs::exists(saveFile));
    EXPECT_TRUE(isWhole());

    LaunchAndEnter();
    EXPECT_EQ(Amount("sc"), Fortune);
    EXPECT_EQ(Amount("hc"), gems + 100);
    // The last of the three plays turned the sound on again, so the file must hold the latest
    // value and not the one that was written first.
    EXPECT_TRUE(root().services().persistentSettings->sound.Value());
    EXPECT_TRUE(holdsTheOpenPurchase());
}

TEST_F(MishapTest, WithoutASoundDeviceTheGameSaysSoAndPlays) {
    // The sound library reads this once, and no other test of this program opens it.
    setenv("ALSOFT_DRIVERS", "no-such-driver", /*overwrite=*/1);
    EngineOptions options = Options();
    options.audio = AudioOutput::Device;
    // Capturing begins before the start, since the message may come as soon as the device is
    // opened. If the start does not throw, the tutorial was reached without sound.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(StartTutorialWith(options));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("no sound device"));
}

TEST_F(MishapTest, AGamepadPulledInMidMatchLetsGoAndTheKeysTakeOver) {
    EngineOptions options = Options();
    options.readDevicesWithoutWindow = true;
    StartTutorialWith(options);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // SDL finds a joystick by its instance only once it has been opened, so the game gets a frame
    // to notice the new pad before the next line asks for it.
    player->Step();
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    // Full deflection to the right. The stick and the button are not let go before the pad is
    // detached, so a game that kept the last values would drive on.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    EXPECT_GT(DistanceDriven(0.5), 0.3f);

    SDL_JoystickDetachVirtual(device);
    // Time to roll to a stop. After that the vehicle may move at most 0.01 in the next 0.2, where
    // the held stick took it beyond 0.3 in 0.5.
    player->Wait(0.5);
    EXPECT_LT(DistanceDriven(0.2), 0.01f);
    Input::Inject(KeyInput{KeyCode::A, true});
    EXPECT_GT(DistanceDriven(0.8), 0.3f);
}

TEST_F(MishapTest, AWindowShrunkToNothingComesBackAsItWas) {
    EngineOptions options = Options();
    options.display = DisplayMode::Offscreen;
    StartTutorialWith(options);
    const auto shrinkAndRestore = [this] {
        // No area at all, one pixel high, three pixels wide, and at last a usable size. A picture
        // is taken at each, so the game really has to draw at sizes where a ratio of width to
        // height is useless or extreme.
        for (const auto& [width, height] : {std::pair{0, 0}, {700, 1}, {3, 700}, {360, 640}}) {
            Screen::SetWindowSize(width, height);
            player->Shot(folder / "shot.png");
        }
        player->Wait(0.2);
    };
    shrinkAndRestore();
    Input::Inject(KeyInput{KeyCode::A, true});
    EXPECT_GT(DistanceDriven(0.5), 0.3f);

    // Leads out of the match to the menu, so that the same shrinking is tried on the other kind of
    // screen. The tap that follows shows that the button is again found and answers at the
    // restored size.
    Lose("id_mission_tutorial");
    Restart();
    player->Until(MainMenu);
    shrinkAndRestore();
    player->Tap("HomeScreen/Battle");
    player->Until("BattleSelection");
}

}  // namespace
}  // namespace Tav::Kel
