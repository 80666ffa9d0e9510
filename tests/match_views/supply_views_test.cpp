/*
 * Follows supply drops and mission stars from the match state to pooled visuals. The tests write a
 * drop or star into the state, set the simulation clock and publish, then count active nodes by
 * name. Views also run on engine time, so leaving animations need Advance after the state has
 * changed. Removing an entry from the state starts its departure; the instance goes back to the
 * pool later.
 */
#include "engine/scene/scene.h"
#include "match_views/supplies/supply_drop_view.h"
#include "views_test.h"

namespace Tav::Kel {
namespace {

class SupplyViewsTest : public ViewsTest {
protected:
    WorldState& state() { return *shown->match.state; }

    void AddDrop(SupplySource source, int32_t dropDelay) {
        const auto drop = Make<SupplyDrop>();
        drop->supplyRef = shown->match.Get<SupplyRef>("id_supply_repair");
        // The clock is reset to the moment of creation, so a delay of 5000 makes the drop due at
        // 15,000.
        drop->creationTime = state().timestampSimMS = 10'000;
        drop->dropDelay = dropDelay;
        drop->targetPos = {4, 0, 2};
        drop->source = source;
        state().supplyDrops = {drop};
        shown->Publish();
    }

    void ShowAt(int32_t timeMS) {
        state().timestampSimMS = timeMS;
        shown->Publish();
        Step();
    }
};

TEST_F(SupplyViewsTest, ADropIsAnnouncedFallsAndReturnsASecondAfterLeaving) {
    AddDrop(SupplySource::Timer, 5000);
    const Handle<SceneNode> instance = ActiveNodes("id_vfx_supply_drop_heal").at(0);
    // For a drop due at 15,000 the marker appears 2000 ms ahead, at 13,000, and the box 1000 ms
    // ahead, at 14,000; one millisecond earlier neither has changed.
    const struct {
        int32_t timeMS;
        size_t markers, boxes;
    } moments[] = {{12'999, 0, 0}, {13'000, 1, 0}, {13'999, 1, 0}, {14'000, 1, 1}};
    for (const auto& [timeMS, markers, boxes] : moments) {
        ShowAt(timeMS);
        EXPECT_EQ(std::pair(Showing("Marker"), Showing("Box")), std::pair(markers, boxes)) << timeMS;
    }
    EXPECT_THAT(instance->transform().position(), IsAbout(Vector3(4, 0, 2)));

    Advance(1.5);
    state().supplyDrops.clear();
    shown->Publish();
    Advance(0.9);
    EXPECT_EQ(Showing("Taking"), 1);
    Advance(0.2);
    EXPECT_FALSE(instance->activeSelf());

    // The pool hands back the same instance, so whatever the first drop switched on must have been
    // reset.
    AddDrop(SupplySource::Manual, 5000);
    Step();
    EXPECT_TRUE(instance->activeSelf());
    EXPECT_EQ(Showing("Taking") + Showing("Box"), 0);
}

TEST_F(SupplyViewsTest, TheSourceChoosesTheTemplate) {
    AddDrop(SupplySource::PlayerRespawn, 500);
    EXPECT_EQ(Showing("id_vfx_supply_drop_crate_in_place"), 1);
    state().supplyDrops.clear();
    shown->Publish();

    AddDrop(SupplySource::PlayerDeath, 500);
    const auto& view = *Scenes::FindFirst<OnDeathSupplyDropView>();
    Step();
    EXPECT_THAT(view.transform().position(), IsAbout(Vector3::zero));
    // Half the duration brings the view halfway from x 0 to x 4. The full duration added next runs
    // past the end, where the view must rest on the target.
    Advance(view.animDuration / 2);
    EXPECT_NEAR(view.transform().position().x, 2, 0.15);
    Advance(view.animDuration);
    EXPECT_THAT(view.transform().position(), IsAbout(Vector3(4, 0, 2)));

    state().supplyDrops.clear();
    shown->Publish();
    // No source has the value 9; the exception comes out of the publish inside AddDrop.
    EXPECT_THROW(AddDrop(static_cast<SupplySource>(9), 500), ArgumentOutOfRangeException);
}

TEST_F(SupplyViewsTest, AnInstanceThatComesBackAfterTheMatchAndTheDrainIsDestroyed) {
    AddDrop(SupplySource::Timer, 0);
    const Handle<SceneNode> instance = ActiveNodes("id_vfx_supply_drop_heal").at(0);
    // Ending the match starts the departure, and the pool is drained before it finishes. The
    // instance then has nowhere to return to and must be destroyed.
    shown->End();
    shown->pool->Drain();
    Advance(1.1);
    EXPECT_FALSE(instance);
}

TEST_F(SupplyViewsTest, AStarShowsOnceItHasAppearedAndLeavesTakenOrMissed) {
    for (const bool isTaken : {true, false}) {
        const auto star = Make<SupplyStar>();
        star->starRef = shown->match.Get<MissionStarRef>("id_missionstar_waves");
        state().supplyStars = {star};
        ShowAt(10'000);
        EXPECT_EQ(Showing("Prize"), 0);
        // The view reads this flag from the shared star on its next step, without a new publish.
        star->appeared = true;
        Step();
        EXPECT_EQ(Showing("Prize"), 1);

        star->pickedUp = isTaken;
        // The view needs steps to see whether the star was picked up before it leaves the list, as
        // that chooses between Taking and Going.
        Step(3);
        state().supplyStars.clear();
        ShowAt(10'000);
        EXPECT_EQ(Showing("Taking"), isTaken);
        EXPECT_EQ(Showing("Going"), !isTaken);
        Advance(1.1);
        EXPECT_EQ(Showing("id_vfx_supply_drop_star"), 0);
    }
}

}  // namespace
}  // namespace Tav::Kel
