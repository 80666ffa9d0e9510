/*
 * Checks how units, pets and the camera present the match state. Tests edit the state directly,
 * then either step, for values the views read each frame, or publish first, for changes such as
 * defeats, effects and units coming or going. Expected motion is worked out from the match
 * configuration with a step of 1/60 second, so tuning those values rarely breaks a test. The
 * camera tests compute the expected size from the screen's aspect.
 */
#include "engine/graphics/renderer.h"
#include "engine/system/screen.h"
#include "match_views/camera/gameplay_camera_view.h"
#include "match_views/units/pet_view.h"
#include "match_views/units/vfx_view.h"
#include "views_test.h"

namespace Tav::Kel {
namespace {

constexpr int opponent = ShownMatch::opponent;

class UnitViewsTest : public ViewsTest {
protected:
    void Show() {
        shown->Publish();
        Step();
    }

    bool Has(int unitId, std::string_view part) {
        const SceneNode* node = shown->view(unitId).sceneNode().FindDescendant(part);
        // A part below an inactive parent counts as absent, just like one that does not exist.
        return node && node->activeInHierarchy();
    }

    float CameraSize() { return shown->cameraView->orthoSize(); }
};

TEST_F(UnitViewsTest, AViewGlidesWhenNearSnapsWhenFarAndRollsItsWheels) {
    PlayerView& view = shown->view(0);
    const Quaternion wheels = view.FrontWheels->localRotation();
    const float share = shown->match.Get<TanksConfigRef>("id_tanksconfig_main")->inertiaMove / 60;
    // With a share of 1 or more a single step would finish the move, and gliding could not be told
    // from snapping.
    ASSERT_LT(share, 1);
    unit(0).position = {-9, 0, 0};
    Step();
    // The unit is 1 away, so one step covers exactly the share of that distance. The wheels turn
    // 100 degrees per unit travelled.
    EXPECT_THAT(view.position(), IsAbout(Vector3(-10 + share, 0, 0)));
    EXPECT_NEAR(Quaternion::Angle(wheels, view.FrontWheels->localRotation()), share * 100, 0.5);

    // More than 3 away now, and the view arrives in one step instead of gliding.
    unit(0).position = {-9, 0, 3};
    Step();
    EXPECT_THAT(view.pos().Value(), IsAbout(Vector3(-9, 0, 3)));
}

// All four drive the same vehicle; the other team's is in its foe paint.
TEST_F(UnitViewsTest, AnOpponentDrivesTheHostileVariantOfTheSameVehicle) {
    const auto hull = [this](int unitId) {
        return shown->view(unitId).Chassis->GetComponent<MeshRenderer>()->sharedMesh->name;
    };
    EXPECT_EQ(hull(0), "RangerHull");
    EXPECT_EQ(hull(1), "RangerHull");
    EXPECT_EQ(hull(opponent), "RangerFoeHull");
}

TEST_F(UnitViewsTest, TheHullTurnsItsNearerEndIntoTheWayAtABoundedSpeed) {
    PlayerView& view = shown->view(0);
    view.SetChassisDirection(Vector3::forward);
    // The hull faces (0, 0, 1) and the way is (1, 0, -1). Its front is 135 degrees off but its
    // rear only 45, so it turns 45 degrees to the left and drives backwards, ending at (-1, 0, 1).
    unit(0).forward = UVector3(1, 0, -1).normalized();
    unit(0).launchDirection = {-3, 0, 0};
    Step();
    const float step = shown->match.Get<TanksConfigRef>("id_tanksconfig_main")->rotationSpeed / 60;
    EXPECT_THAT(view.chassisDirection(), IsAbout(Quaternion::Euler(0, -step, 0) * Vector3::forward));
    Step(30);
    EXPECT_THAT(view.chassisDirection(), IsAbout(Vector3(-1, 0, 1).normalized()));
    EXPECT_THAT(view.turretDirection(), IsAbout(Vector3::left));
    // The own marker follows the hull as shown, not the unit's forward, which points the opposite
    // way.
    EXPECT_THAT(ActiveNodes("SelfMarker").at(0)->transform().forward(),
                IsAbout(Vector3(-1, 0, 1).normalized()));
}

TEST_F(UnitViewsTest, DefeatAndRevivalSwitchTheLookAndTheOwnMarker) {
    Show();
    EXPECT_TRUE(Has(0, "Common"));
    EXPECT_FALSE(Has(1, "Common"));
    shown->settings->simpleHud.SetValue(true);
    EXPECT_TRUE(Has(0, "Simple") && !Has(0, "Common"));

    unit(0).health = 0;
    Show();
    // Publishing the same defeat again must not bring out a second wreck.
    Show();
    EXPECT_EQ(Showing("Wreck"), 1);
    EXPECT_FALSE(Has(0, "Body") || Has(0, "Simple"));

    unit(0).health = 1;
    Show();
    EXPECT_TRUE(Has(0, "Body") && Has(0, "Simple"));

    shown->End();
    Step(2);
    EXPECT_EQ(Showing("Wreck") + Showing("Body") + Showing("SelfMarker"), 0);
}

TEST_F(UnitViewsTest, OnlyTheRunningAutomaticTargetIsMarked) {
    unit(0).autoTargetId = opponent;
    Show();
    EXPECT_TRUE(Has(opponent, "Sight"));
    EXPECT_EQ(Showing("Sight"), 1);
    // A respawn time takes the mark away although unit 0 still names this target.
    unit(opponent).timestampRespawnMS = 1;
    Show();
    EXPECT_EQ(Showing("Sight"), 0);
}

TEST_F(UnitViewsTest, EachShotCuePlaysOnceHoweverLongItIsListed) {
    for (const int64_t id : {1, 2}) {
        const auto cue = Make<DummyPlayerEffect>();
        cue->instanceId = id;
        cue->effectPlayerAnimation = EffectPlayerAnimations::DoShot;
        // The first cue is still listed when the second arrives, so a cue must be told apart by
        // its instance id: id 1 stays silent on republishing while id 2 flashes.
        unit(0).effects.push_back(cue);
        Show();
        EXPECT_TRUE(Has(0, "Flash"));
        Advance(0.5);
        Show();
        EXPECT_FALSE(Has(0, "Flash"));
    }
}

TEST_F(UnitViewsTest, ASpawnedUnitHasAViewFromAppearingUntilLeaving) {
    World& world = shown->match.world();
    PlayerState& scout =
        world.SpawnUnit(1, shown->match.Get<VehicleRef>("id_vehicle_scout"), 1, {3, 0, 4}, UVector3::forward)
            .state();
    const int id = scout.id;
    // While the spawn component is set the unit has no view, and looking one up throws.
    scout.spawn = Make<SpawnComponent>();
    Show();
    EXPECT_THROW(shown->view(id), KeyNotFoundException);

    scout.spawn = nullptr;
    // The view exists as soon as the state is published, before any step.
    shown->Publish();
    const Handle<PlayerView> view = &shown->view(id);
    EXPECT_EQ(view->Index, id);
    EXPECT_THAT(view->position(), IsAbout(Vector3(3, 0, 4)));

    world.DestroyUnit(id);
    Show();
    EXPECT_FALSE(view);
}

TEST_F(UnitViewsTest, APetFollowsAndFlashesOncePerStepForItsOwnCasts) {
    World& world = shown->match.world();
    world.AddPet(0, shown->match.Get<PetRef>("id_pet_buzz"));
    PetState& pet = *world.pets().begin()->second;
    pet.forward = UVector3::right;
    Show();
    const Handle<PetView> view = Scenes::FindFirst<PetView>();
    pet.pos = {1, 2, 3};
    pet.posOffset = {0, 1, 0};
    // A zero forward gives no direction, so the pet must keep facing right. Its place is position
    // plus offset: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
    pet.forward = UVector3::zero;
    Step();
    EXPECT_THAT(view->transform().position(), IsAbout(Vector3(1, 3, 3)));
    EXPECT_THAT(view->transform().forward(), IsAbout(Vector3::right));

    const auto cast = Make<PetCastedEffectAtPointEvent>();
    // Both entries are the same event, so changing its pet id below changes both, and two casts in
    // one step must still give one flash.
    world.state().events = {cast, cast};
    cast->petId = pet.id + 1;
    Show();
    EXPECT_EQ(Showing("PetFlash"), 0);
    cast->petId = pet.id;
    Show();
    EXPECT_EQ(Showing("PetFlash"), 1);
    Advance(0.5);
    EXPECT_EQ(Showing("PetFlash"), 0);

    // A flash that is out when its pet is destroyed goes with it.
    view->attachFlashToMuzzle = false;
    Show();
    const Handle<SceneNode> flash = ActiveNodes("PetFlash").at(0);
    // As a root node the flash no longer goes down with the pet's hierarchy, so it must be
    // destroyed in its own right.
    flash->SetParent(nullptr);
    shown->End();
    shown->pool->Drain();
    Step(2);
    EXPECT_FALSE(view || flash);
    // Lets the time pass in which a flash normally goes out, now that the flash and its pet are
    // both destroyed.
    Advance(0.5);
}

TEST_F(UnitViewsTest, TheCameraFollowsUntilSwitchedOffOrThreeSecondsAfterDeath) {
    const Transform& rig = shown->cameraView->transform();
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // The orthographic size is half the visible height, so a width of 19 needs 19 / (2 * aspect):
    // 19 at an aspect of 0.5, where the fixed view needs 27.
    const float following = 19 / (2 * aspect);
    const float fixed = 27 / (2 * aspect);
    EXPECT_THAT(rig.position(), IsAbout(Vector3(-10, 36.862f, -23.811f)));
    EXPECT_THAT(rig.forward(), IsAbout((Vector3(-10, 0, 1) - rig.position()).normalized()));

    unit(0).timestampDeadMS = shown->match.state->timestampSimMS - 3000;
    Step();
    EXPECT_FLOAT_EQ(CameraSize(), following);
    // Exactly 3000 ms after death the camera still follows; one millisecond more switches it to
    // the fixed view.
    --unit(0).timestampDeadMS;
    Step();
    EXPECT_FLOAT_EQ(CameraSize(), fixed);
    EXPECT_THAT(rig.forward(), IsAbout(Vector3(0, -40, 33).normalized()));

    unit(0).timestampDeadMS = 0;
    unit(0).teamIndex = 1;
    // The unit counts as alive again, so the fixed view now comes from the setting alone; for team
    // 1 the camera stands at positive z.
    shown->settings->cameraFollows.SetValue(false);
    Step();
    EXPECT_THAT(rig.position(), IsAbout(Vector3(0, 40, 30)));
}

TEST_F(UnitViewsTest, TheFixedViewKeepsItsHeightOnAWideScreen) {
    shown.reset();
    // The engine reads the aspect when it starts, so the match is taken down first and built anew.
    // Width alone would give 27 / (2 * 0.75) = 18, but the size stays at 20.
    options.aspect = 0.75f;
    Start();
    shown.emplace().settings->cameraFollows.SetValue(false);
    Step();
    EXPECT_EQ(CameraSize(), 20);
}

TEST_F(UnitViewsTest, AShakeMovesTheCameraAndPutsItBack) {
    const Transform& camera = shown->cameraView->cameraMain()->transform();
    shown->services.cameraViewController->ShakeCamera();
    Step(2);
    EXPECT_GT(camera.localPosition().magnitude(), 0.1);
    // The shake is an offset local to the rig, so it must fade back to zero or the camera would
    // stay displaced.
    Advance(1);
    EXPECT_THAT(camera.localPosition(), IsAbout(Vector3::zero));
}

TEST_F(UnitViewsTest, VehicleParticlesSwitchBetweenIdlingAndStarting) {
    auto& view =
        *SpawnXml(R"(<VfxView vfxRun="Run" vfxIdle="Idle" vfxStart="Start"/><ParticleSystem name="Run"/>
                              <ParticleSystem name="Idle"/><ParticleSystem name="Start" loop="true"/>)")
             .GetComponent<VfxView>();
    view.StartIdle();
    Advance(2);
    EXPECT_TRUE(view.vfxIdle->isEmitting() && !view.vfxStart->isEmitting());
    // The start particles are set to loop in the scene; DoStart has to turn that off so that the
    // burst ends by itself.
    view.DoStart();
    EXPECT_TRUE(!view.vfxIdle->isEmitting() && view.vfxStart->isEmitting() && !view.vfxStart->loop);
}

}  // namespace
}  // namespace Tav::Kel
