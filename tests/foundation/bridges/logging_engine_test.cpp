/*
 * Follows log messages from Logging to the engine's own log, to a file in the cache folder and to
 * a window on the screen. The first tests send messages and compare what the engine and the file
 * received, one breaks a settings file to see which settings are then in force, and the last works
 * the on-screen window with simulated clicks.
 */
#include "foundation/bridges/logging_engine.h"

#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "engine/system/gui.h"
#include "foundation/bridges/on_screen_log.h"
#include "foundation/logging/logging.h"
#include "runtime/base/stream.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

using LoggingEngineTest = Testing::EngineTest;

TEST_F(LoggingEngineTest, WarningReachesTheEngineAndTheFileOnce) {
    LoggingEngine::Init();
    EngineLogLogger::Start();
    const auto file = Application::temporaryCachePath() / "Linux-log.txt";
    // An Info message must not create the file, so the file that is there afterwards is owed to
    // the warning alone.
    Logging::Log({"net.Client", LogLevel::Info, "quiet"});
    EXPECT_FALSE(std::filesystem::exists(file));

    Logging::Log({"net.Client", LogLevel::Warn, "slow", nullptr, {"Run", "Client.src", 42}});
    EXPECT_THAT(TakeWarnings(), ElementsAre(MatchesRegex(R"(\[[0-9:]+\] slow \(Client at Client.src:42\))")));
    // The pattern has to match the whole text, so a second copy of the line would fail here.
    EXPECT_THAT(ReadAllText(file),
                MatchesRegex("\\[[0-9/: ]+\\] WARNING : slow \\(Client:Run\\(\\) at Client.src:42\\)\n"));
}

TEST_F(LoggingEngineTest, TheEngineLogIsToldOfAContextThatItKnows) {
    std::vector<const Object*> contexts;
    const Disposable listening =
        EngineLog::Listen([&](const LogMessage& message) { contexts.push_back(message.context); });
    const SceneNode& node = SceneNode::Create();
    const auto plain = Make<Object>();
    LogHandlerEngine handler;
    handler.Handle({.level = LogLevel::Warn, .context = &node}, "about a node");
    handler.Handle({.level = LogLevel::Error, .context = plain.get()}, "about something else");
    // Both messages arrive, but the plain Object is not a context that the engine log takes, so
    // its message comes with a null one.
    EXPECT_THAT(contexts, ElementsAre(&node, nullptr));
    TakeWarnings();
    TakeErrors();
}

TEST_F(LoggingEngineTest, BrokenSettingsFileIsReportedAndTheAssetIsUsed) {
    WriteAsset("Conf/loggingSettings.xml",
               "<LoggingSettings><formatSettings><Format name='mine'/></formatSettings></LoggingSettings>");
    Start();
    // The unfinished tag makes this file unreadable as XML, while the asset above is well formed.
    // The format "mine" found at the end can therefore have come from nowhere but the asset.
    WriteAllText(Application::persistentDataPath() / "loggingSettings.xml", "<broken");
    LoggingEngine::Init();
    LoggingEngine::InitEnginePlayer();
    LoggingEngine::InitEngineCore();
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(Logging::control().GetSettings().formatSettings->contains("mine"));
}

TEST_F(LoggingEngineTest, OnScreenLogObeysItsButtons) {
    auto& log = SceneNode::Create().AddComponent<OnScreenLog>();
    std::vector<bool> changes;
    const Disposable watch =
        log.OnVisibilityChanged.Subscribe([&](const OnScreenLog::VisibilityChange& change) {
            EXPECT_EQ(change.log, &log);
            changes.push_back(change.visible);
        });
    log.InitializeGui();
    EXPECT_EQ(log.messageLabelStyle().margin.top + log.messageLabelStyle().padding.bottom, 0);
    EXPECT_EQ(log.messageLabelStyle().margin.left, Gui::skinLabelStyle().margin.left);
    log.SetVisible(true);
    // Showing a log that is already visible must not raise the event again: the recorded changes
    // are one true from here and one false from the last click.
    log.SetVisible(true);
    log.Handle({.level = LogLevel::Warn}, "a line");

    const Rect window = OnScreenLog::CalcAbsoluteRect(log.windowRect);
    const Disposable panel = Gui::AddPanel([&] { Gui::Window(1, window, [&] { log.WindowProc(); }); });
    Step(3);
    // The window is at the foot of the screen, and its two buttons in its upper right corner.
    Click({window.width - 90, window.height - 22});
    EXPECT_FALSE(log.autoScroll);
    // The button 90 units from the right edge has turned off autoScroll. This one, 42 units from
    // it, hides the log and so adds the false.
    Click({window.width - 42, window.height - 22});
    EXPECT_THAT(changes, ElementsAre(true, false));
}

}  // namespace
}  // namespace Tav
