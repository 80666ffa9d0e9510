/*
 * Follows a log record from the settings that admit it, through the formatter that lays it out, to
 * the handlers that store it. Logging is global, so the fixture puts a collecting handler in the
 * place of "Console" and resets everything afterwards. Further tests work on real files in a
 * temporary folder: the settings file, backups, rotation, and links or a pipe in the way of the
 * log. The last ones cover the logging entry points, captured console output and assertions.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <iostream>
#include <thread>

#include "foundation/logging/assertion.h"
#include "foundation/logging/log_capture.h"
#include "foundation/logging/log_handlers.h"
#include "foundation/logging/logger.h"
#include "runtime/reflection/type_registry.h"
#include "support/runtime/temporary_folder.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using enum LogLevel;

// Parses settings from text. The result is empty when the root element has no content, so callers
// that dereference it must pass some settings.
std::optional<LoggingSettings> Read(std::string_view xml) {
    MemoryStream stream(AsBytes(xml));
    return LoggingSettingsSerialization::Deserialize(stream);
}

// Collects the finished lines and ignores the record, so tests see what a real handler would
// print.
struct Lines : ILogHandler {
    std::vector<std::string> lines;
    void Handle(const LogRecord&, const std::string& formattedMessage) override {
        lines.push_back(formattedMessage);
    }
};

class LoggingTest : public testing::Test {
protected:
    LoggingTest() { Logging::control().SetLogHandler("Console", console); }
    // The handler and settings would otherwise carry over into the next test.
    ~LoggingTest() override { Logging::Reset(); }

    Ptr<Lines> console = Make<Lines>();
    Testing::TemporaryFolder folder;
};

// Levels are resolved for each handler along the dotted name. "a.b" names Console without a level
// and takes Error from "a", which drops "quiet". "ab" is no child of "a", so it falls back to the
// root's Warn.
TEST_F(LoggingTest, NearestLevelWinsAndAGroupWithoutOneGetsEverything) {
    Logging::control().SetSettings(*Read(R"(<LoggingSettings><loggerSettings>
        <Logger name=""><logLevels><Format name="Console" LogLevel="Warn"/></logLevels></Logger>
        <Logger name="a"><logLevels><Format name="Console" LogLevel="Error"/></logLevels></Logger>
        <Logger name="a.b"><logLevels><Format name="Console"/></logLevels></Logger>
        </loggerSettings></LoggingSettings>)"));
    Logging::Log({"a.b", Warn, "quiet"});
    Logging::Log({"a.b", Error, "error"});
    Logging::Log({"ab", Warn, "warning"});
    const auto everything = Make<Lines>();
    // No logger sets a level for "Other", so it receives even the Debug record that Console turns
    // away.
    Logging::control().SetLogHandler("Other", everything);
    Logging::Log({"a.b", Debug, "debug"});
    EXPECT_THAT(console->lines, ElementsAre("error", "warning"));
    EXPECT_THAT(everything->lines, ElementsAre("debug"));
}

TEST(LogFormatter, LaysALineOutByItsFlags) {
    const Object context;
    // One record with every part filled in, so each case differs by its flags alone. The message
    // ends in white space to show that the formatter trims it.
    const LogRecord record{
        "a.b.c", Warn, "text \n", &context, {"Run", "dir/Y.src", 7}, {{"T", "M", "dir/Z.src", 9}}};
    const std::pair<FormatSettings, const char*> cases[] = {
        {{}, "text"},
        {{.addLevel = true, .addLoggerName = true, .loggerNamePosition = LoggerNamePosition::Leading},
         "WARNING : c: text"},
        {{.addLoggerName = true,
          .addCallerMemberName = true,
          .addCallerFile = true,
          .addCallerLineNumber = true},
         "text (c:Run() at Y.src:7)"},
        {{.addLoggerName = true,
          .addLoggerNamePrefix = true,
          .addCallerFile = true,
          .addCallerFilePath = true},
         "text (a.b.c at dir/Y.src)"},
        {{.addContext = true, .addStackTrace = true}, "text (context: Object)\n\tT:M() (at Z.src:9)"},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(LogFormatter().Format(format, record), expected);
    // The level Nothing prints no word even with addLevel set. Once a message has several lines,
    // the later ones are indented and the context moves to a line of its own.
    EXPECT_EQ(
        LogFormatter().Format({.addLevel = true, .addContext = true}, {"", Nothing, "one\ntwo", &context}),
        "one\n\ttwo\n\t(context: Object)");
}

TEST_F(LoggingTest, SettingsFileKeepsItsFormAndRefusesBadOnes) {
    // Exactly the text that saving must reproduce, with its line endings, tabs and attribute
    // order. Flags that are off are not written.
    const std::string xml =
        "<LoggingSettings>\r\n\t<formatSettings>\r\n"
        "\t\t<Format name=\"a\" addCallerFile=\"True\" addLevel=\"True\" loggerNamePosition=\"Leading\" "
        "/>\r\n"
        "\t\t<Format name=\"raw\" />\r\n\t</formatSettings>\r\n\t<loggerSettings>\r\n"
        "\t\t<Logger name=\"\" captureStackTrace=\"Capture\">\r\n\t\t\t<logLevels>\r\n"
        "\t\t\t\t<Format name=\"a\" LogLevel=\"NotSet\" />\r\n\t\t\t</logLevels>\r\n\t\t</Logger>\r\n"
        "\t</loggerSettings>\r\n</LoggingSettings>";
    // The folder "new" does not exist yet, so saving has to create it.
    LoggingSettingsSerialization::SaveToFile(*Read(xml), folder / "new/settings.xml");
    EXPECT_EQ(ReadAllText(folder / "new/settings.xml"), xml);
    // A format without a single flag is present under its name but empty, meaning that the message
    // is to go out raw.
    EXPECT_FALSE(Read(xml)->formatSettings->at("raw"));
    EXPECT_FALSE(Read("<LoggingSettings/>"));

    // In turn: no name, the same name twice, a flag that is not True or False, an enum value in
    // the wrong case, and broken XML.
    for (const std::string entries :
         {"<Format/>", "<Format name='a'/><Format name='a'/>", "<Format name='a' addLevel='1'/>",
          "<Format name='a' loggerNamePosition='leading'/>", "<"}) {
        EXPECT_THROW(
            Read("<LoggingSettings><formatSettings>" + entries + "</formatSettings></LoggingSettings>"),
            Exception)
            << entries;
    }
    EXPECT_THROW(Read("<Other/>"), Exception);
    EXPECT_THROW(Read("<!DOCTYPE a><LoggingSettings/>"), Exception);
}

TEST_F(LoggingTest, FileHandlerBacksUpAndRotationKeepsTheNewest) {
    WriteAllText(folder / "log.txt", "old");
    // The handler is a temporary that is gone at the end of the statement, before the file is
    // read. The earlier content has to survive as the .bak copy.
    LogHandlerFile(folder / "log.txt").Handle({}, "new");
    EXPECT_EQ(ReadAllText(folder / "log.txt"), "new\n");
    EXPECT_EQ(ReadAllText(folder / "log.txt.bak"), "old");
    // With no folder to write to, the line is lost, but logging must not throw into the program.
    EXPECT_NO_THROW(LogHandlerFile(folder / "missing/log.txt").Handle({}, "lost"));

    // Created in the order c, a, b, so age and name disagree. Keeping two must remove c.log, the
    // oldest; going by name would remove a.log. The other files do not match the pattern and stay.
    for (const char* name : {"c.log", "a.log", "b.log"}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));  // File times are that coarse.
        WriteAllText(folder / name, "");
    }
    MultifileHandler::RemoveOldest(folder.Path(), "*.log", 2);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAre("log.txt", "log.txt.bak", "a.log", "b.log"));
}

TEST_F(LoggingTest, NeitherTheFileNorItsCopyLeadsOutOfTheFolder) {
    const std::filesystem::path log = folder / "logs" / "log.txt";
    const std::filesystem::path copy = log.string() + ".bak";
    const std::filesystem::path outside = folder / "outside";
    // Each entry puts something in the way at the log's own path or at that of its backup. The
    // wording matters, because the loop below reads the end of it to decide on the setup.
    const std::pair<const char*, std::function<void()>> obstacles[] = {
        {"a link at the file", [&] { std::filesystem::create_symlink(outside / "theirs", log); }},
        {"a second name at the file", [&] { std::filesystem::create_hard_link(outside / "theirs", log); }},
        {"a link at the copy", [&] { std::filesystem::create_symlink(outside / "theirs", copy); }},
        {"a link to nothing at the copy",
         [&] { std::filesystem::create_symlink(outside / "nothing", copy); }},
        {"a second name at the copy", [&] { std::filesystem::create_hard_link(outside / "theirs", copy); }},
    };
    for (const auto& [kind, obstruct] : obstacles) {
        SCOPED_TRACE(kind);
        // Each obstacle starts from fresh folders, since a leftover file would make creating the
        // link fail.
        std::filesystem::remove_all(folder / "logs");
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(folder / "logs");
        std::filesystem::create_directories(outside);
        WriteAllText(outside / "theirs", "theirs");
        // A link at the file needs that path to be free. For the copy, an old log must exist, or
        // no backup would be attempted.
        if (!std::string_view(kind).ends_with("the file")) WriteAllText(log, "old");
        obstruct();
        LogHandlerFile(log).Handle({}, "new");
        EXPECT_EQ(ReadAllText(outside / "theirs"), "theirs");
        // Writing through a dangling link would create its target, so the target must still be
        // missing.
        EXPECT_FALSE(std::filesystem::exists(outside / "nothing"));
    }
}

TEST_F(LoggingTest, APipeInThePlaceOfTheFileHoldsNothingUp) {
    const std::filesystem::path log = folder / "log.txt";
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    // More than a pipe holds, unread.
    std::future<void> logged = std::async(std::launch::async, [&] {
        LogHandlerFile handler(log);
        // 64 lines of 4096 characters make 262,144 bytes, well above the 65,536 that a Linux pipe
        // holds by default.
        for (int line = 0; line < 64; ++line) handler.Handle({}, std::string(4096, 'x'));
    });
    // Waiting with a limit turns a hang into a failure. The writer must still be released
    // afterwards, because the future waits for its thread.
    if (logged.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        ADD_FAILURE() << "the log waits for a reader of the pipe";
        // O_NONBLOCK keeps this open from waiting in turn. A reader at the other end also frees a
        // writer stuck in its own open.
        const int reader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
        char drained[65536];
        // Goes on emptying the pipe until the writer is through; a failed read is simply tried
        // again after the next 10 ms.
        while (logged.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            if (read(reader, drained, sizeof drained) < 0) continue;
        }
        close(reader);
    }
    // Rethrows here whatever the handler threw on the other thread.
    logged.get();
}

TEST_F(LoggingTest, EntryPointsAndCapturesLogOnlyInABuildWithTheirLevel) {
    struct Base : virtual Object {};
    struct Client : Base {};
    // The registry is given the address of this attribute, so it is static and outlives the test
    // body.
    static constexpr LoggerNameAttribute kName{"net.Named"};
    // The name is attached to Base, yet both calls below log for Client, which must inherit it.
    TypeRegistry::Global().Class<Base>("Test.LoggingBase").Extension(&kName);
    TypeRegistry::Global().Class<Client, Base>("Test.LoggingClient");
    Logging::control().SetSettings(*Read(R"(<LoggingSettings><formatSettings>
        <Format name="Console" addLoggerName="True" addCallerMemberName="True"/></formatSettings></LoggingSettings>)"));

    DiagnosticsObjectExtension::Info(Client(), "member");
    StaticLogger<Client>::Error("static");
    ConsoleOutLogger::Start();
    // The second Start must change nothing: the printed line is expected once, and a single Stop
    // ends the capture.
    ConsoleOutLogger::Start();
    std::cout << "printed\n";
    ConsoleOutLogger::Stop();

    std::vector<std::string> expected;
    // In a build that compiles Debug out, the same calls must leave no line at all.
    if (Logging::IsCompiled(Debug))
        expected = {"member (Named:TestBody())", "static (Named:TestBody())", "printed (Out)"};
    EXPECT_THAT(console->lines, ElementsAreArray(expected));
}

TEST_F(LoggingTest, AssertionRemembersOnlyAPlaceThatWasIgnoredAlways) {
    int answer = 2;
    std::string seen;
    // Records how many buttons each alert offers: three for an assertion with a known place, two
    // without one.
    Assertion::InitShowAlertSyncDelegate([&](const auto&, const auto&, auto buttons) {
        seen += std::to_string(buttons.size());
        return answer;
    });
    Assertion::InitBreakDelegate([&](const std::string& file, int) { seen += file; });
    // Answer 2 on three buttons means ignoring that place from then on, so the second round is
    // silent for it.
    for (int i = 0; i < 2; ++i) {
        Assertion::Fail("placed", nullptr, {"Run", "a.src", 1});
        Assertion::Fail("unplaced", nullptr, {});
    }
    answer = 0;
    Assertion::Fail("next line", nullptr, {"Run", "a.src", 2});
    // With line tables, an assertion that names no place takes its caller's.
    const bool hasLineTables = CaptureStackTrace(0).at(0).lineNumber > 0;
    // With line tables both assertions ask once, then the next line asks: "333". Without them
    // "unplaced" cannot be remembered and asks in both rounds: 3, 2, 2, 3.
    EXPECT_EQ(seen, hasLineTables ? "333a.src" : "3223a.src");
    // The delegates are global and the lambdas refer to locals of this test, so both are replaced
    // before it ends.
    Assertion::InitShowAlertSyncDelegate(nullptr);
    Assertion::InitBreakDelegate(Assertion::DefaultBreak);
}

}  // namespace
}  // namespace Tav
