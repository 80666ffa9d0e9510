#include "foundation/bridges/logging_engine.h"

#include <imgui.h>

#include "engine/system/application.h"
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
    Logging::Log({"net.Client", LogLevel::Info, "quiet"});
    EXPECT_FALSE(std::filesystem::exists(file));

    Logging::Log({"net.Client", LogLevel::Warn, "slow", nullptr, {"Run", "Client.src", 42}});
    EXPECT_THAT(TakeWarnings(), ElementsAre(MatchesRegex(R"(\[[0-9:]+\] slow \(Client at Client.src:42\))")));
    EXPECT_THAT(ReadAllText(file),
                MatchesRegex("\\[[0-9/: ]+\\] WARNING : slow \\(Client:Run\\(\\) at Client.src:42\\)\n"));
}

TEST_F(LoggingEngineTest, BrokenSettingsFileIsReportedAndTheAssetIsUsed) {
    WriteAsset("Conf/loggingSettings.xml",
               "<LoggingSettings><formatSettings><Format name='mine'/></formatSettings></LoggingSettings>");
    Start();
    WriteAllText(Application::persistentDataPath() / "loggingSettings.xml", "<broken");
    LoggingEngine::Init();
    LoggingEngine::Init();
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(Logging::control().GetSettings().formatSettings->contains("mine"));
}

TEST_F(LoggingEngineTest, OnScreenLogClosesFromItsButton) {
    auto& log = SceneNode::Create().AddComponent<OnScreenLog>();
    std::vector<bool> changes;
    const Disposable watch =
        log.OnVisibilityChanged.Subscribe([&](bool visible) { changes.push_back(visible); });
    log.SetVisible(true);
    log.SetVisible(true);
    log.Handle({.level = LogLevel::Warn}, "a line");

    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    const Rect window = OnScreenLog::CalcAbsoluteRect(log.windowRect);
    io.IniFilename = nullptr;
    io.DisplaySize = {window.width, window.height};
    io.Fonts->Build();
    io.MousePos = {window.width - 45, 30};
    for (const bool isDown : {false, false, true, false}) {
        io.MouseDown[0] = isDown;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("Log", nullptr, ImGuiWindowFlags_NoDecoration);
        log.WindowProc();
        ImGui::End();
        ImGui::Render();
    }
    ImGui::DestroyContext(context);
    EXPECT_THAT(changes, ElementsAre(true, false));
}

}  // namespace
}  // namespace Tav
