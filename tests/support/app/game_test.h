// The fixture of tests that run the whole game, without a display. A logged error fails the test, unless it
// sets `player->expectsErrors`.
#pragma once

#include <gmock/gmock.h>

#include "app/root_scope.h"
#include "content/combat/missions.h"
#include "match/scripting/flow_script_access.h"
#include "playtest/playtester.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/stream.h"
#include "shell/boot/root_controller.h"
#include "simulation/world/game_statistics.h"
#include "support/runtime/temporary_folder.h"

namespace Tav::Testing {

class GameTest : public testing::Test {
protected:
    static constexpr const char* MainMenu = "MainMenuBottomBar";

    void TearDown() override {
        if (player) {
            player->Quit();
        }
    }

    /// Hides the project's asset of that path from the next launch on.
    void WriteAsset(const std::string& path, const std::string& content) const {
        const std::filesystem::path file = folder / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        WriteAllText(file, content);
    }

    EngineOptions Options() {
        return {.display = pictures_ ? DisplayMode::Offscreen : DisplayMode::None,
                .windowWidth = 540,
                .windowHeight = 960,
                .assetRoots = {folder / "assets"},
                .dataFolder = folder / "data",
                .cacheFolder = folder / "cache",
                .openUrl = [this](const std::string& url) { openedUrls.push_back(url); }};
    }

    void Launch() { player = std::make_unique<Kel::Playtester>(Options()); }

    void StartTutorial() {
        Launch();
        player->Tap("AcceptConsent");
        ASSERT_TRUE(player->WaitFor(&Kel::GamePlayContainerForFlowScriptAccess::IsReady, 5));
        player->Wait(0.5);
    }

    /// As a player who has lost the tutorial, and has seen nothing else.
    void StartInMenu() {
        StartTutorial();
        Lose("id_mission_tutorial");
        Restart();
        player->Until(MainMenu);
    }

    void Lose(const std::string& missionId) { Finish(missionId, 2); }
    void Win(const std::string& missionId) { Finish(missionId, 1); }
    void Restart() { Kel::SoftRestart(root().rootController()); }

    Kel::RootScope& root() const { return player->game().root(); }
    IScope& meta() const { return Require(As<IScope>(root().rootController().meta().get())); }

    template <class T>
    const T* Record(const std::string& id) const {
        return meta().Resolve<IReference>()->Get<T>(EntityRefId(id));
    }

    /// Empty when there is no such node.
    static std::string TextOf(const std::string& node) {
        const SceneNode* found = Kel::Playtester::Find(node);
        return found ? Kel::Playtester::TextOf(*found) : "";
    }

    /// Only with KEL_PICTURES naming a folder, which also gives the game a display.
    void Picture(const std::string& name) {
        if (pictures_) player->Shot(std::filesystem::path(pictures_) / (name + ".png"));
    }

    TemporaryFolder folder;
    std::vector<std::string> openedUrls;
    std::unique_ptr<Kel::Playtester> player;

private:
    void Finish(const std::string& missionId, int place) {
        const auto rules = meta().Resolve<Kel::PlayRules>();
        const auto* mission = Record<Kel::MissionRef>(missionId);
        rules->playerMatchmaking.ProcessEndGame(mission, mission->trackRef, "???", 0, place, 0, {0},
                                                Make<Kel::GameStatisticsForPlayer>());
        rules->serialization.SaveGameState(rules->gameState);
    }

    const char* pictures_ = std::getenv("KEL_PICTURES");
};

}  // namespace Tav::Testing
