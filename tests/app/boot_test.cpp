/*
 * Boots the whole game under different build settings and answers, and checks what the player sees
 * and which services have started. A test writes its settings first, launches, and then drives the
 * game through the player, which taps, waits and relaunches. Services are looked up through root()
 * and the interface through the playtester.
 */
#include "app/root_main.h"
#include "engine/canvas/canvas.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "foundation/bridges/engine_events_listener.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "services/sound/sound_manager.h"
#include "services/wrappers/publisher.h"
#include "shell/boot/boot_controller.h"
#include "shell/persistent_settings.h"
#include "shell/screens/root_view.h"
#include "support/app/game_test.h"
#include "support/sdk/stand_in_helpers.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using BootTest = Testing::GameTest;

TEST_F(BootTest, DecliningConsentQuitsBeforeAnybodyIsLoggedInOrAnArenaLoads) {
    Launch();
    player->Tap("DeclineConsent");
    // Run returns the exit code, so the test gets past this line only if declining really ends the
    // program.
    EXPECT_EQ(player->game().engine().Run(), 0);
    EXPECT_EQ(root().services().plxn->userId(), std::nullopt);
    // The in-game advertising is granted consent whatever the answer, so it must not start here.
    EXPECT_THAT(Testing::ServiceLog("in-game ads"), testing::IsEmpty());
}

TEST_F(BootTest, BrokenBuildSettingsEndTheProgramAndSayWhy) {
    WriteAsset("Conf/environment.json", R"({"misspelt": true})");
    Launch();
    // Set before the run, because the error about the unknown key is the expected outcome here.
    player->expectsErrors = true;
    EXPECT_EQ(player->game().engine().Run(), 1);
    EXPECT_THAT(player->errors, ElementsAre(HasSubstr("misspelt")));
}

TEST_F(BootTest, MaintenanceComesBeforeAnUpdateAndCanBeRetried) {
    WriteAsset("Conf/environment.json", R"({"maintenance": true, "forcedUpdate": true})");
    Launch();
    player->Tap("AcceptConsent");
    player->Tap("GenericDialogButtonText");
    // Waiting for the dialog to go and then to return proves that the button started a new
    // attempt. Without the first wait, the old dialog would satisfy the second at once.
    player->UntilGone("GenericDialog");
    player->Until("GenericDialog");
    EXPECT_THAT(TextOf("GenericDialog"), HasSubstr("MAINTENANCE"));
    // With both flags set, the maintenance text wins, and no user may be logged in by then.
    EXPECT_EQ(root().services().plxn->userId(), std::nullopt);
}

TEST_F(BootTest, AForcedUpdateOffersItsAddressIfItHasOne) {
    WriteAsset("Conf/environment.json", R"({"forcedUpdate": true, "updateURL": "https://example.org/new"})");
    Launch();
    player->Tap("AcceptConsent");
    player->Tap("GenericDialogButtonText");
    // After the tap and the back key, the address must have been opened exactly once and the
    // dialog must still stand.
    player->Key(KeyCode::Escape);
    EXPECT_THAT(openedUrls, ElementsAre("https://example.org/new"));
    EXPECT_THAT(TextOf("GenericDialog"), HasSubstr("TIME TO UPDATE"));

    // The second launch has no address to offer, so the dialog must come without its button. It
    // appears without another tap on AcceptConsent.
    WriteAsset("Conf/environment.json", R"({"forcedUpdate": true})");
    player->Relaunch();
    player->Until("GenericDialog");
    EXPECT_EQ(Playtester::Find("GenericDialogButtonText"), nullptr);
}

TEST_F(BootTest, TheVolumesFollowTheStoredSettings) {
    Launch();
    player->Step();
    // The change is made in one run and checked in the next, so it has to pass through storage.
    // Music stays at 1 to show that the two volumes are separate.
    root().services().persistentSettings->sound.SetValue(false);
    player->Relaunch();
    player->Step();
    EXPECT_EQ(root().services().soundManager->GetVolume("sound"), 0);
    EXPECT_EQ(root().services().soundManager->GetVolume("music"), 1);
}

TEST_F(BootTest, TheBusHearsTheFramesAndTheApplicationGoingToTheBackground) {
    struct Listener final : IEventSubscriber<UpdateEvent>, IEventSubscriber<OnSuspendingEvent> {
        void Handle(UpdateEvent) override { ++frames; }
        void Handle(OnSuspendingEvent event) override { log.push_back(event.Suspending); }
        int frames = 0;
        std::vector<bool> log;
    } listener;
    Launch();
    player->Step();
    const Ptr<EventAggregator> bus = root().services().eventAggregator;
    bus->Subscribe<UpdateEvent>(&listener);
    bus->Subscribe<OnSuspendingEvent>(&listener);

    player->Background(5);
    EXPECT_THAT(listener.log, ElementsAre(true, false));
    EXPECT_GT(listener.frames, 0);
    EXPECT_NE(Playtester::Find("_Vex.Platform.PauseCatcherObject"), nullptr);
    // The bus was given the address of a local object while the game outlives this function, so
    // both subscriptions must end here. The checks above are EXPECTs, which let the function reach
    // these lines even when they fail.
    bus->Unsubscribe<UpdateEvent>(&listener);
    bus->Unsubscribe<OnSuspendingEvent>(&listener);
}

TEST_F(BootTest, TheContainerBasedRootBootsToo) {
    WriteAsset("Conf/environment.json", R"({"maintenance": true})");
    Launch();
    RootMain& main = *Scenes::FindFirst<RootMain>();
    // The scene's own root is switched off before a second one is built from the container on the
    // same view and canvas.
    main.SetEnabled(false);

    Container container;
    RootRegistrator::RegisterRoot(container.Scope("root"), Resources::Load<RuntimeGameProperties>(
                                                               "RuntimeGameProperties_DeviceEmbedded"));
    const Ptr<IConfigurableScope> scope = container.OpenScope("root");
    // The view and the canvas come from the scene, so they are put into the scope before the boot
    // controller is resolved from it.
    scope->SetContext<Handle<RootView>>("RootView", main.rootView);
    scope->SetContext<Handle<Canvas>>("UICanvas", main.canvas);
    scope->Resolve<BootController>()->Boot().Forget();
    player->Tap("AcceptConsent");
    player->Until("GenericDialog");
    EXPECT_THAT(TextOf("GenericDialog"), HasSubstr("MAINTENANCE"));
}

}  // namespace
}  // namespace Tav::Kel
