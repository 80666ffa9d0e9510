/*
 * Runs the launched app through starting, restarting and leaving a match, and checks what the
 * player sees and what the match's scope hands out. The scope is asked for anew at each use,
 * because a restart puts another match in its place. Drawing is judged by collecting the items of
 * the root canvases, not by whether a node exists.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/system/time.h"
#include "foundation/bridges/platform_bridges.h"
#include "hud/debug/log_viewer.h"
#include "match/runtime/gameplay_delegates.h"
#include "match/runtime/gameplay_scene_loader.h"
#include "match/scripting/tutorial_plan.h"
#include "match_views/camera/scene_rendering_controllers.h"
#include "rendering/shadows/shadow_light.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

/// Of what the canvas would draw now, the items on the node or below it.
long DrawnItemsOn(const SceneNode& node) {
    std::vector<Canvas*> roots = Scenes::FindAll<Canvas>();
    std::erase_if(roots, [](const Canvas* canvas) { return !canvas->isRootCanvas(); });
    std::vector<CanvasItem> items;
    CollectItems(roots, WalkPurpose::Drawing, items);
    return std::ranges::count_if(
        items, [&](const CanvasItem& item) { return item.rect->sceneNode().IsChildOf(node); });
}

using MatchStartTest = Testing::GameTest;

// The HUD takes the place of the loading screen in the frame after the arena's camera starts, and the
// screen goes at that frame's end.
TEST_F(MatchStartTest, TheHudIsNotDrawnOverTheLoadingScreen) {
    Launch();
    int framesWithBoth = 0;
    const Disposable watch = Observables::EveryEndOfFrame().Subscribe([&](int64_t) {
        const SceneNode* loading = Playtester::Find("LoadingMission");
        if (loading && Playtester::Find("HUD")) {
            ++framesWithBoth;
            EXPECT_EQ(DrawnItemsOn(*loading), 0);
        }
    });
    player->Tap("AcceptConsent");
    player->Until("HUD");
    player->Step();
    // A count of 0 would mean that the check in the callback never ran, and 2 that the two screens
    // shared more than one frame.
    EXPECT_EQ(framesWithBoth, 1);
}

class MatchCompositionTest : public Testing::GameTest {
protected:
    void SetUp() override { StartTutorial(); }

    static IScope& match() { return *GamePlayContainerForFlowScriptAccess::DIScope(); }
};

TEST_F(MatchCompositionTest, WhatNoMatchAsksForStillWorksAndGoesWithTheMatch) {
    match().Resolve<LoggerCollectionViewModel>();
    match().Resolve<ITutorialGameplayController>();
    match().Resolve<ShadowViewController>();
    // The handle does not keep the light alive, so it turns false after the restart if the light
    // went with its match.
    const auto light = match().Resolve<Handle<ShadowLight>>();
    player->Wait(0.2);
    EXPECT_TRUE(light);

    const Handle<Camera> camera = match().Resolve<GameplaySceneHandler>()->cameraView->cameraMain();
    // The result is measured from the centre of a 1080 by 1920 canvas: x = (1 - 0.5) * 1080 = 540
    // and y = (0.25 - 0.5) * 1920 = -480.
    const Vector3 point = match().Resolve<WorldToUIPoint>()(camera->ViewportToWorldPoint({1, 0.25f, 20}));
    EXPECT_NEAR(point.x, 540, 1);
    EXPECT_NEAR(point.y, -480, 1);

    Restart();
    player->Wait(0.2);
    EXPECT_FALSE(light);
}

TEST_F(MatchCompositionTest, EveryArenaLendsTheOneAdvertisingComponentItsCamera) {
    const auto cameraOfTheMatch = [] {
        // Yields the camera's address, so that the comparison is of identity and a camera left
        // over from the previous match fails it.
        return &*match().Resolve<GameplaySceneHandler>()->cameraView->cameraMain();
    };
    ASSERT_EQ(Scenes::FindAll<InGameAdsEngine>().size(), 1u);
    EXPECT_EQ(&*InGameAdsObject::Instance->gameViewCamera, cameraOfTheMatch());

    Restart();
    // The new match's scope must be ready before its camera is resolved for the comparison below.
    ASSERT_TRUE(player->WaitFor(&GamePlayContainerForFlowScriptAccess::IsReady, 5));
    player->Wait(0.5);
    EXPECT_EQ(Scenes::FindAll<InGameAdsEngine>().size(), 1u);
    EXPECT_EQ(&*InGameAdsObject::Instance->gameViewCamera, cameraOfTheMatch());
}

TEST_F(MatchCompositionTest, TheHudOfARestartedMatchLeavesTheLoadingScreenUp) {
    Restart();
    // The old match's HUD has to be gone first, or the step would still look at the match being
    // left.
    player->UntilGone("HUD", 1);
    player->Step();
    EXPECT_NE(Playtester::Find("Loading"), nullptr);
}

TEST_F(MatchCompositionTest, LeavingTheWindowPausesUntilTheMenuIsClosed) {
    player->Background(5);
    player->Until("GamePlayPause");
    player->Wait(1);
    EXPECT_EQ(Time::timeScale(), 0);
    player->Key(KeyCode::Escape);
    player->UntilGone("GamePlayPause", 2);
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace Tav::Kel
