/*
 * Runs the visual behaviours of effects against a template that the test itself writes. Define
 * registers the template, Run has the factory build a visual that follows an observable effect
 * state, and Republish announces changes made to that state. Disposing the visual ends the effect,
 * after which its nodes go back to the pool, at once or after a delay. Since pooled nodes are used
 * again, many checks look for traces that an earlier run left on them. A table takes most
 * behaviours through the same life cycle, and single tests cover what is particular to one of
 * them.
 */
#include "engine/animation/particle_system.h"
#include "engine/graphics/line_renderer.h"
#include "engine/resources/resources.h"
#include "foundation/math/conversions.h"
#include "match_views/vfx/fire_wall_views.h"
#include "match_views/vfx/vfx_controllers_factory.h"
#include "runtime/base/format.h"
#include "simulation/effects/effect_markers.h"
#include "simulation/paths/path_manager.h"
#include "views_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

// Joins the plain dummy state with the two road interfaces, standing at default path coordinates
// and without a branch to choose.
struct RoadEffect : DummyEffect, IEffectPlacedOnRoad, IEffectOnRoad {
    PathCoordinates pathCoordinates() const override { return {}; }
    float midPoint() const override { return 0; }
    const IBranchSelector* branchSelector() const override { return nullptr; }
};

/// Shows effects through the factory, with a template that the test writes.
class EffectBehavioursTest : public ViewsTest {
protected:
    // The same id appears in the template path in Define and in the node name counted by Roots;
    // the three must change together.
    static constexpr VFXName subject = VFXName::id_vfx_speedup;

    // "Extra" and "Late" reuse "Part" under names of their own, so that a behaviour with several
    // prototypes can be given one of each and all be counted.
    void SetUp() override {
        ViewsTest::SetUp();
        AddAssets(R"(<Template name="Part"><ParticleSystem loop="true"/></Template>
                     <Template name="Extra" use="Part"/>
                     <Template name="Late" use="Part"/>
                     <Template name="Link"><LineRenderer/><LineChainLinkRenderer lineRenderer="." yOffset="1"/></Template>)");
    }

    void Define(const std::string& content) {
        AddAssets("<Template name='VFX/Templates/id_vfx_speedup'>" + content + "</Template>");
    }

    Disposable Run(Ptr<IEffectState> effect) {
        effect->vfxId = subject;
        // A new source for each run. Republish therefore reaches the effect of the latest Run.
        source = ReactiveProperty<Ptr<IEffectState>>(effect);
        return VFXControllersFactory(shown->services).Create(source, cts);
    }

    // Tests change the effect in place, so the pointer stays equal and an ordinary write could
    // pass for no change. The notification has to be forced.
    void Republish() { source.SetValueAndForceNotify(source.Value()); }
    static Transform& Only(std::string_view name) { return ActiveNodes(name).at(0)->transform(); }
    static size_t Roots() { return Showing("id_vfx_speedup"); }
    static size_t Parts() { return Showing("Part") + Showing("Extra") + Showing("Late") + Showing("Link"); }

    ReactiveProperty<Ptr<IEffectState>> source;
    Ptr<CancellationDisposable> cts = Make<CancellationDisposable>();
};

// A template function, so that New<HealEffect> and its like fit the plain function pointer in
// Case.
template <class T>
Ptr<IEffectState> New() {
    return Make<T>();
}

// Two visited units make one link, which is the one part the table expects of a chain. The
// function's address also marks the chain's row in the test.
Ptr<IEffectState> NewChain() {
    const auto chain = Make<ChainEffect>();
    chain->visitedUnits = {0, 1};
    return chain;
}

// Holds a function instead of an effect because the table is constexpr, and because each run needs
// an effect of its own.
struct Case {
    const char* behaviour;
    const char* fields;
    Ptr<IEffectState> (*makeEffect)();
    size_t parts;    ///< Further instances while it runs.
    double seconds;  ///< From the end of the effect until all is returned.
};

// Some behaviours count delays in whole seconds, and the rows show it: 0.8 ends at once, 1.5 for
// ArcProjectile takes 1, and 1.9 with 1 more takes 2, while Explosion keeps its 1.5 and Dummy its
// 0.3. The pet and status rows name three prototypes but have two parts while running, since the
// one for disappearing is not out yet.
constexpr Case cases[] = {
    {"BindToPlayerView",
     "DestroyDelay='1.9' AdditionalDelayForAfterEffect='1' VFXExplosionRadiusPrototype='@Part'",
     New<HealEffect>, 1, 2},
    {"BindToSubRootPlayerView", "DestroyDelay='0.8' KeepVertical='true'", New<HealEffect>, 0, 0},
    {"SphericFX", "DestroyDelay='1'", New<HealEffect>, 0, 1},
    {"BindPetToPlayerView",
     "PetPrototype='@Part' PetAppearanceFXPrototype='@Extra' PetDisappearFXPrototype='@Late' "
     "AdditionalDelayForAfterEffect='1'",
     New<HealEffect>, 2, 1},
    {"BindStatusToPlayerView",
     "StatusPrototype='@Part' StatusAppearanceFXPrototype='@Extra' StatusDisappearFXPrototype='@Late' "
     "DestroyDelay='1' AdditionalDelayForAfterEffect='1'",
     New<HealEffect>, 2, 2},
    {"Explode", "templateExplode='@Part' DestroyDelay='1'", New<HealEffect>, 1, 1},
    {"MineExplode", "templateExplode='@Part' VFXExplosionRadiusPrototype='@Extra' VFXExplosionRadius='2'",
     New<HealEffect>, 2, 0},
    {"PlanarShift", "", New<HealEffect>, 0, 0},
    {"Terrain", "fire='.' SoundFX='hum' destroyDelay='0.5'", New<AuraEffect>, 0, 0.5},
    {"OnRoad", "PeriodicalSoundFX='tick'", New<DummyEffect>, 0, 0},
    {"Dummy", "effectTemplate='@Part' destroyDelay='0.3'", New<DummyEffect>, 1, 0.3},
    {"Explosion", "explosionTemplate='@Part' DestroyDelay='1.5'", New<ExplosionEffect>, 1, 1.5},
    {"ArcProjectile", "projectileTemplate='@Part' destroyDelay='1.5'", New<LaunchProjectileEffect>, 1, 1},
    {"ArcProjectileForward", "projectileTemplate='@Part'", New<LaunchProjectileEffect>, 1, 0},
    {"ArcProjectile_LandingIndicator", "indicatorTemplate='@Part' destroyDelay='0.4'",
     New<LaunchProjectileEffect>, 1, 0.4},
    {"RicochetRunner", "destroyDelay='0.4'", New<RicochetRunnerEffect>, 0, 0.4},
    {"Chain", "effectTemplate='@Link' destroyDelay='0.4'", NewChain, 1, 0.4},
    {"AirDrop", "dropPrototype='@Part' dropTime='5' destroyDelay='1'", New<RoadEffect>, 1, 1},
    {"SimplePlaceOnRoad", "DestroyDelay='1'", New<RoadEffect>, 0, 1},
    {"RunChick", "DestroyDelay='1'", New<RoadEffect>, 0, 1},
};

class EveryBehaviourTest : public EffectBehavioursTest, public testing::WithParamInterface<Case> {};

// Runs one row three times. The first two end by themselves after the row's delay, checked a tenth
// of a second before and after it; the third is cancelled and must return everything without any
// time passing.
TEST_P(EveryBehaviourTest, FinishesAndReturnsAllItTookTwiceOverAndAtOnceWhenCancelled) {
    const Case& row = GetParam();
    // A sound and a camera shake share the root with the behaviour under test, so they too must
    // finish for the root to be returned.
    Define(Format("<VFXMB_PlaySoundFX soundFX='go'/><VFXMB_ShakeCamera/><VFXMB_{0} {1}/>", row.behaviour,
                  row.fields));
    Handle<SceneNode> first;
    for (int run = 0; run < 3; ++run) {
        const Disposable visual = Run(row.makeEffect());
        // Kept from the first run. Finding it active in the later ones proves that the root came
        // back out of the pool and was not built anew.
        if (!first) first = ActiveNodes("id_vfx_speedup").at(0);
        Step(2);
        // A repeated state must not add parts or play the sound again; the count of three at the
        // end is one for each run.
        Republish();
        EXPECT_TRUE(first->activeSelf());
        EXPECT_EQ(Parts(), row.parts);

        visual->Dispose();
        if (run == 2) {
            // Cancelling after the end cuts short the delay that is still pending.
            cts->Dispose();
        } else if (row.seconds > 0) {
            Advance(row.seconds - 0.1);
            EXPECT_EQ(Roots(), 1);
            Advance(0.2);
        }
        EXPECT_EQ(Roots() + Parts(), 0);
    }
    EXPECT_EQ(std::ranges::count(shown->sounds->lines, "play go"), 3);

    // A chain ignores states of another kind; every other behaviour refuses them.
    if (row.makeEffect != NewChain) EXPECT_THROW(Run(New<SummonUnitEffect>()), InvalidCastException);
}

// The behaviour's name becomes the test's name. Those must be unique, so a behaviour can have one
// row.
INSTANTIATE_TEST_SUITE_P(, EveryBehaviourTest, testing::ValuesIn(cases),
                         [](const auto& row) { return row.param.behaviour; });

TEST_F(EffectBehavioursTest, BehavioursBelowTheRootAreNotRun) {
    // Giving the behaviour a name puts it on a child node. If it were run, its delay of 5 would
    // keep the root from going at once.
    Define("<VFXMB_Explosion name='Child' DestroyDelay='5'/>");
    Run(New<HealEffect>())->Dispose();
    EXPECT_EQ(Roots(), 0);
}

TEST_F(EffectBehavioursTest, TheClosingRadiusIsSkippedWhenDispelledAndNotReturnedAgain) {
    Define(
        "<VFXMB_BindToPlayerView NeedShowExplosionRadiusOnFinish='true' VFXExplosionRadius='3' "
        "VFXExplosionRadiusPrototype='@Part' AdditionalDelayForAfterEffect='1'/>");
    Disposable visual = Run(New<HealEffect>());
    EXPECT_EQ(Parts(), 0);
    // The unit moves during the effect, and the radius shown at the end must stand where the unit
    // is then. Its scale is the radius of 3.
    unit(0).position = {5, 0, 5};
    Step();
    visual->Dispose();
    EXPECT_THAT(Only("Part").position(), IsAbout(Vector3(5, 0, 5)));
    EXPECT_EQ(Only("Part").localScale(), Vector3(3, 3, 3));
    Advance(1.1);

    // Takes from the pool the ring that the first run has just given back, and keeps it active as
    // if another effect were using it.
    const SceneNode& borrowed = shown->pool->Get(Resources::LoadTemplate("Part"));
    const auto dispelled = Make<HealEffect>();
    dispelled->finishFlags = EffectFinishFlags::Dispeled;
    Run(dispelled)->Dispose();
    // The one part counted is the borrowed ring; a dispelled effect adds none.
    EXPECT_EQ(Parts(), 1);
    Advance(1.1);
    // The behaviour still remembers the ring of its first run. Returning it a second time would
    // switch it off under its new user.
    EXPECT_TRUE(borrowed.activeSelf());
}

TEST_F(EffectBehavioursTest, OverlappingStatusesShowOneMarkWhichLeavesWithTheFirst) {
    Define("<VFXMB_BindStatusToPlayerView StatusPrototype='@Part'/>");
    const Disposable first = Run(New<HealEffect>());
    const Disposable second = Run(New<HealEffect>());
    // The second status on the same unit adds no mark of its own.
    EXPECT_EQ(Parts(), 1);
    EXPECT_EQ(Only("Part").parent(), &shown->view(0).transform());
    first->Dispose();
    EXPECT_EQ(Parts(), 0);
    second->Dispose();
    // The second status ended with no mark left to remove; that must not upset the count for the
    // next one.
    const Disposable third = Run(New<HealEffect>());
    EXPECT_EQ(Parts(), 1);
}

TEST_F(EffectBehavioursTest, AVisualMayBeDestroyedWithItsUnitWhileItRunsOrFinishes) {
    Define(
        "<VFXMB_BindToPlayerView DestroyDelay='1' NeedShowExplosionRadiusOnFinish='true' "
        "VFXExplosionRadiusPrototype='@Part'/><VFXMB_SphericFX/>");
    // One visual is waiting out its delay of 1 and another is running when the views are torn
    // down. The pending delay then expires, a state arrives and the running visual is disposed,
    // all without nodes to work on.
    Run(New<HealEffect>())->Dispose();
    const Disposable running = Run(New<HealEffect>());
    shown->End();
    Advance(1.5);
    Republish();
    running->Dispose();
    EXPECT_EQ(Roots() + Parts(), 0);
}

TEST_F(EffectBehavioursTest, AnAuraIsPlacedScaledAndHeardByDistanceUntilItEnds) {
    Define(
        "<VFXMB_Terrain fire='Area' needApplyScale='true' posClampAxis='1 0 1' SoundFX='hum'/><Node "
        "name='Area'/>");
    const auto aura = Make<AuraEffect>();
    aura->pos = {3, 2, 0};
    aura->radius = 5;
    const Disposable visual = Run(aura);
    // The clamp axis "1 0 1" is multiplied in, which removes height from both: position (3, 2, 0)
    // becomes (3, 0, 0), and radius 5 becomes the scale (5, 0, 5).
    EXPECT_EQ(Only("Area").position(), Vector3(3, 0, 0));
    EXPECT_EQ(Only("Area").localScale(), Vector3(5, 0, 5));
    // The volumes fit (25 - distance) / 20, cut off at 0: 10 / 20 = 0.5, then -5 / 20 gives 0, and
    // 25 / 20 = 1.25. The upper end is not capped at 1.
    for (const auto& [distance, volume] : {std::pair(15.0f, 0.5f), {30, 0}, {0, 1.25f}}) {
        unit(0).position = aura->pos + UVector3(distance, 0, 0);
        Republish();
        EXPECT_FLOAT_EQ(shown->sounds->lastVolume, volume);
    }
    visual->Dispose();
    // A state that arrives after the end changes nothing. Were it still followed, the distance of
    // 0 would bring the volume back to 1.25 and the sound might start again.
    Republish();
    EXPECT_EQ(shown->sounds->lastVolume, 1);
    EXPECT_THAT(shown->sounds->lines, ElementsAre("play hum", "stop hum"));
}

TEST_F(EffectBehavioursTest, ARoadSoundRepeatsAndFadesAlongTheRoad) {
    Define("<VFXMB_OnRoad PeriodicalSoundFX='tick'/>");
    const auto effect = Make<DummyEffect>();
    effect->pos = {50, 0, 10};
    const Disposable visual = Run(effect);
    Advance(0.7);
    EXPECT_FLOAT_EQ(shown->sounds->lastVolume, 0.5f);
    visual->Dispose();
    // Another second passes before counting, so ticks that outlived the effect would show up in
    // the total.
    Advance(1);
    EXPECT_EQ(std::ranges::count(shown->sounds->lines, "play tick"), 3);
}

TEST_F(EffectBehavioursTest, AProjectilePointsAlongItsLastMoveAndItsMarkerIsRestored) {
    Define(
        "<VFXMB_ArcProjectile projectileTemplate='@Part'/>"
        "<VFXMB_ArcProjectile_LandingIndicator indicatorTemplate='@Extra'/>");
    const auto shot = Make<LaunchProjectileEffect>();
    shot->impactDirection = UVector3::right;
    shot->estimatedArrivalPos = {7, 0, 0};
    shot->landingRadius = 6;
    const Disposable visual = Run(shot);
    // Before the projectile has moved there is no direction of travel, so the impact direction is
    // used.
    EXPECT_THAT(Only("Part").up(), IsAbout(Vector3::right));
    shot->currentPos = {0, 3, 4};
    Republish();
    // The second announcement brings no movement. The last direction must be kept: (0, 3, 4) has
    // length 5, which gives (0, 0.6, 0.8).
    Republish();
    EXPECT_THAT(Only("Part").up(), IsAbout(Vector3(0, 0.6f, 0.8f)));

    const Transform& marker = Only("Extra");
    // A point one unit to the marker's right lands at 7 + 6 = 13, the arrival position plus the
    // landing radius.
    EXPECT_EQ(marker.TransformPoint(Vector3::right), Vector3(13, 0, 0));
    visual->Dispose();
    // The marker is pooled, not destroyed, so its scale must be put back or the next user would
    // get it six times too large.
    EXPECT_EQ(marker.localScale(), Vector3::one);
}

TEST_F(EffectBehavioursTest, ARunnerShowsItsRingOnceItWaitsInEveryRun) {
    Define("<VFXMB_RicochetRunner BlowRadiusRing='Reach'/><Node name='Reach'/>");
    for (int run = 0; run < 2; ++run) {
        const auto runner = Make<RicochetRunnerEffect>();
        runner->effectRef = shown->match.Get<RicochetRunnerEffectRef>("id_effect_miner_runner");
        const Disposable visual = Run(runner);
        // In the second run the root comes from the pool with its ring left showing, and has to
        // start with it hidden again.
        EXPECT_EQ(Showing("Reach"), 0);
        runner->stayAndWaitBlow = true;
        Republish();
        EXPECT_FLOAT_EQ(Only("Reach").localScale().x,
                        runner->effectRef->explosionEffectRef->damageWaveRadius / 5);
    }
}

TEST_F(EffectBehavioursTest, AChainGrowsLinkByLinkAndFollowsItsUnits) {
    Define("<VFXMB_Chain effectTemplate='@Link'/>");
    const auto chain = Make<ChainEffect>();
    chain->visitedUnits = {0};
    const Disposable visual = Run(chain);
    EXPECT_EQ(Parts(), 0);
    // One unit has no links; the additions bring 1, 2 and 3, always one fewer than the units
    // visited.
    for (const int unitId : {1, 2, 99}) {
        chain->visitedUnits.push_back(unitId);
        Republish();
        EXPECT_EQ(Parts(), chain->visitedUnits.size() - 1);
    }
    unit(1).position = {1, 0, 2};
    // Publishes the match, not the effect: the link has to follow its units even while the chain's
    // own state stays quiet. The link's yOffset of 1 lifts both ends, so (1, 0, 2) becomes (1, 1,
    // 2).
    shown->Publish();
    EXPECT_THAT(Only("Link").GetComponent<LineRenderer>()->positions,
                ElementsAre(Vector3(-10, 1, 0), Vector3(1, 1, 2)));
}

TEST_F(EffectBehavioursTest, AnAirDropFallsToTheLeftEdgeOfTheRoad) {
    AddAssets("<Template name='Crate'><Animator/><AirDropAnimator animator='.'/></Template>");
    Define(
        "<VFXMB_AirDrop dropPrototype='@Crate' dropTime='1' startPointOffset='0 8 0' motionCurve='0, 1'/>");
    // RoadEffect reports default path coordinates, so the expected spot is worked out from the
    // same ones, shifted by 1.5 along z.
    const Vector3 edge =
        ToEngine(shown->match.world().pathManager().GetPosition({}).position) + Vector3(0, 0, 1.5f);
    const Disposable visual = Run(New<RoadEffect>());
    const Animator& animator = *Only("Crate").GetComponent<Animator>();
    // Thirty steps are half of the one-second drop. With a curve from 0 to 1, half of the starting
    // height of 8 is left.
    Step(30);
    EXPECT_THAT(Only("Crate").position(), IsAbout(edge + Vector3(0, 4, 0)));
    EXPECT_FALSE(animator.GetBool("hasDropped"));
    // Seventy steps in all overshoot the drop time; the crate must rest on the edge and not sink
    // past it.
    Step(40);
    EXPECT_THAT(Only("Crate").position(), IsAbout(edge));
    EXPECT_TRUE(animator.GetBool("hasDropped"));
}

TEST_F(EffectBehavioursTest, AFlipBookWrapsAndGoesOnAfterBeingPooled) {
    SceneNode& node =
        SpawnXml("<LineRenderer/><AnimatedTextureHandler columns='4' rows='2' fps='1' currentFrame='4'/>");
    const Material& material = *node.GetComponent<Renderer>()->material();
    // Four columns and two rows make a frame 1/4 wide and 1/2 high. Counting along the rows, the
    // offset is that of frame 5, so the handler has already moved on from 4 when it was enabled.
    EXPECT_EQ(material.GetTextureScale("_MainTex"), Vector2(0.25f, 0.5f));
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
    node.SetActive(false);
    node.SetActive(true);
    Advance(2.5);
    // Enabling moves on to frame 6, then come 7 after one second and 8 after two, which wraps to
    // frame 0.
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0, 0));
}

TEST_F(EffectBehavioursTest, AFireWallStandsAtTheTimeItIsGiven) {
    AddAssets("<Clip name='anim_fire_wall'><Track node='Wall' field='position.y' keys='0: 0, 2: 8'/></Clip>");
    SceneNode& node = SpawnXml(R"(<Animation clip="anim_fire_wall"/><FireWallView fireAnim="."/><Animator/>
        <FireWallPlaneView normalObject="Wall" highlightedObject="Lit" AlphaAnimator="."/>
        <Node name="Wall"/><Node name="Lit"/>)");
    Step();
    // The time is a fraction of the clip, not seconds: a quarter of its 2 seconds is 0.5, where
    // the height is a quarter of 8. The wait that follows shows that the clip does not play on by
    // itself.
    node.GetComponent<FireWallView>()->SetTime(0.25f);
    Advance(1);
    EXPECT_FLOAT_EQ(Only("Wall").position().y, 2);
    node.GetComponent<FireWallPlaneView>()->SetHighlighted(true);
    // Highlighting swaps the two objects, so exactly one of them is showing.
    EXPECT_TRUE(Showing("Lit") && !Showing("Wall"));
}

}  // namespace
}  // namespace Tav::Kel
