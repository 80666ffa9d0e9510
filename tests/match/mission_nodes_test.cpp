/*
 * Runs small mission scripts in a real match and checks what their nodes and the flow controller
 * do to units, waves, supplies, stars, goals and the order of flows. A test describes a script,
 * plays it, advances time and then compares the notes left by the script or reads the state of the
 * world. Times matter: what RunWithGuard has already advanced counts towards the waits in the
 * script. The controller and the guard belong to the running match, so they can be reached after
 * Play and not before.
 */
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "match/scripting/flow_controller.h"
#include "match/scripting/flow_manager.h"
#include "match/scripting/unit_view.h"
#include "match_fixture.h"
#include "simulation/ai/ai_manager.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Lt;
using testing::SizeIs;
using testing::ThrowsMessage;

// The id lets other nodes refer to this node's unit as "{guard}", while the unitTag is what goals
// and guard() look it up by.
constexpr const char* spawnGuard =
    R"(<SpawnUnitAtPoint id="guard" unitData="units/Dummy" unitTag="guard" spawnPointTag="east"/>)";

class MissionNodeTest : public MatchTest {
protected:
    // Describes and plays in one go, which leaves no room to change startup. Tests that need to do
    // so take the steps themselves.
    void Run(const std::string& script, const std::string& records = {}) {
        DescribeScript(script, records);
        Play();
    }
    /// The steps run once a guard has appeared at (0, 0, 0).
    void RunWithGuard(const std::string& steps, const std::string& otherNodes = {}) {
        Run(std::string("<OnStart>") + spawnGuard + "<Wait seconds='1.1'/>" + steps + "</OnStart>" +
            otherNodes);
        // Goes 0.05 seconds past the Wait of 1.1, so on return the steps have just begun. Later
        // advances are measured from about that point.
        Advance(1.15);
    }
    static IFlowController& controller() { return *FlowGlobals::controller; }
    // The lookup is not checked for a missing unit, so the guard must have been spawned before.
    static PlayerState& guard() { return world().TryFindUnitWithTag("guard")->state(); }
};

TEST_F(MissionNodeTest, ASpawnedUnitIsScaledArmedAndAppearsAfterItsMarker) {
    AddAssets(
        R"(<Template name="Wits"><AIPlayerSettingsHolder/><AIBotPresetHolder losing="." neutral="." winning="."/></Template>
                 <Template name="Idle"><GraphOwner><script><OnUpdate/></script></GraphOwner></Template>)");
    Describe({}, "flowTemplate='Idle' aiPresetTemplate='Wits'");
    Play();
    UnitData data;
    data.vehicleRef = "tank";
    data.attackRef = "card_gun";
    data.effects = {{"haste", 2}};

    // The level asked for is 99 and the unit gets 5. Further down, -3 becomes 1: values beyond the
    // range are brought to its nearer end.
    PlayerState& unit = controller().SpawnUnit(0.5f, data, 99, 1, "tag", {3, 0, 4}, {1, 0, 0}, 2).Resolve();
    EXPECT_EQ(unit.level, 5);
    EXPECT_EQ(unit.maxHealth, 400);
    EXPECT_EQ(unit.health, 400);
    EXPECT_EQ(unit.damageBonuses.back(), 200);
    EXPECT_THAT(unit.actions, SizeIs(2));
    EXPECT_EQ(unit.spawn->timestampMS, world().timestampSimMS() + 1500);

    // Changed after the first spawn, so just the second unit goes without a bot, and the two can
    // be told apart in the list of bots.
    data.canUseDefaultAI = false;
    const PlayerState& mindless = controller().SpawnUnit(0, data, -3, 1, "", {}, {0, 0, 1}, 1).Resolve();
    EXPECT_EQ(mindless.level, 1);
    const AIPlayers& bots = Resolve<FullSimulation>().aiManager->GetLocalControlledAIPlayers();
    EXPECT_TRUE(bots.contains(unit.id) && !bots.contains(mindless.id));

    // Long enough for the units to have appeared, as the first one is due at 1500 ms. The effects
    // are looked at once that is past.
    Advance(1.6);
    EXPECT_THAT(mindless.effects, SizeIs(2));
}

TEST_F(MissionNodeTest, AWaveUsesEachPointOnceAndKeepsWhatItSpawnedBeforeFailing) {
    Run("<OnUpdate/>");
    // Two scouts for the tag "north", which has exactly two points. Different positions show that
    // neither point was used twice.
    WaveData wave{{{Resources::Load<UnitDataHolder>("units/Scout"), 0, 2, "", ""}}, "north"};
    const std::vector<UnitLink> units = controller().SendWave(wave);
    EXPECT_NE(units.at(0).Resolve().position, units.at(1).Resolve().position);

    wave.items[0].count = 3;
    EXPECT_THAT([&] { controller().SendWave(wave); },
                ThrowsMessage<ArgumentOutOfRangeException>(
                    "No free spawn point found for teamIndex 1 and tag north"));
    // The points are free again for the second wave. It places two of its three units and then
    // throws, and those two stay: 2 + 2 = 4.
    EXPECT_THAT(world().state().units, SizeIs(4));
}

TEST_F(MissionNodeTest, SuppliesArePickedByTagAndNeedAPointOfThatTag) {
    // The group "script" makes Describe add the perk to the match's supplies, and the tag "rare"
    // is what the mission's action asks for.
    Run("<OnUpdate/>", R"(
        <records refClass="SupplyRef"><record id="perk" dropRef="drop_haste" weight="1" tag="rare" groupTag="script"/></records>
        <records refClass="SpawnRandomSupplyActionRef"><record id="drop" stageRef="mission" supplyTag="rare"/></records>)");
    EXPECT_EQ(controller().SelectRandomSupply(), "perk");
    // No supply has the tag "common", so nothing falls and nothing is thrown.
    controller().SpawnNextSupplyDrop(0, "common", "");
    EXPECT_THAT(world().supplyDrops(), IsEmpty());
    // With no position given, a supply point of the tag "rare" would be needed, and there is none.
    // Given a position, the same call below succeeds.
    EXPECT_THAT([] { controller().TrySpawnRandomStageSupply({}); },
                ThrowsMessage<InvalidOperationException>("Failed to spawn supply, supplyRef=perk"));

    EXPECT_NE(controller().TrySpawnRandomStageSupply(Vector3(1, 0, 2)), nullptr);
    controller().SpawnSupplyDrop("perk", {3, 5, 4}, 7.5f, SupplySource::Manual);
    ASSERT_THAT(world().supplyDrops(), SizeIs(2));
    EXPECT_THAT(world().supplyDrops()[0]->targetPos, IsAt({1, 0, 2}));
    // The drop was asked for at height 5 and its target lies at height 0. The delay turns from 7.5
    // seconds into 7500 ms.
    EXPECT_THAT(world().supplyDrops()[1]->targetPos, IsAt({3, 0, 4}));
    EXPECT_EQ(world().supplyDrops()[1]->dropDelay, 7500);
}

TEST_F(MissionNodeTest, StarsGetThePositiveLifetimesAndAscendingTimesWithinTheGaps) {
    AddAssets(R"(<Template name="Stars"><GraphOwner><script>
        <OnStart><InitSupplyStars waves="60 9.2"/><InitSupplyStarsOnBoss/></OnStart></script></GraphOwner></Template>)");
    Describe(R"(<records refClass="MissionStarRef"><record id="stars" lifeTimeStar2="30" lifeTimeStar3="40"
                  startGapSec="5" finishGapSec="10" minimalMarginSec="3" starGapHp="10" finishGapHp="30"/></records>)",
             "flowTemplate='Stars' starConfigRef='stars'");
    Play();

    const std::vector<Ptr<SupplyStar>>& stars = world().supplyStars();
    // Two stars by time and two by the boss's health. The record gives lifetimes for star 2 and
    // star 3 alone, so these become the first two entries, with 30 and 40 seconds.
    ASSERT_THAT(stars, SizeIs(4));
    EXPECT_EQ(stars[0]->lifeTimeMs, 30'000);
    EXPECT_EQ(stars[1]->lifeTimeMs, 40'000);
    EXPECT_NE(stars[0]->targetPos, stars[1]->targetPos);
    EXPECT_GE(stars[0]->creationTimeMs - world().timestampSimMS(), 15'000);
    // The margin is minimalMarginSec, 3 seconds in the record. Times are drawn within bounds, so
    // the test checks limits and not exact values.
    EXPECT_GE(stars[1]->creationTimeMs - stars[0]->creationTimeMs, 3000);
    EXPECT_LT(stars[1]->creationTimeMs - world().timestampSimMS(), 50'000);
    EXPECT_THAT(stars[2]->creationBossHpPer, AllOf(Ge(70), Lt(90)));
    // Stars for the boss appear by its share of health, here from 70 to below 90, so they have no
    // creation time.
    EXPECT_EQ(stars[2]->creationTimeMs, 0);
}

TEST_F(MissionNodeTest, AStartingPerkMaySummonBeforeTheScriptHasStarted) {
    DescribeScript("<OnUpdate/>", R"(<records refClass="SummonUnitEffectRef">
        <record id="call" allyUnitData="units/Scout" enemyUnitData="units/Scout"/></records>)");
    // The effect is taken from matchReference, which DescribeScript has just rebuilt, and is put
    // into the startup that it made.
    startup.simulationParameters.players[0].effects = {matchReference->Get<EffectRef>("call")};
    Load();
    // Starts the task without the fixture's Play, which would already run a step. The single step
    // below is then the first of the match, and the summoning effect works in it.
    playing = gameplay->Play();
    engine().Step(0.2);
    EXPECT_THAT(world().state().units, SizeIs(1));
}

TEST_F(MissionNodeTest, EventNodesReportShotsHitsAndPickUps) {
    RunWithGuard(R"(<ResolveEffectOnTarget target="{GetPlayer()}" caster="{guard}" effectId="bullet"/>
                    <Wait seconds="1"/>
                    <GiveSupplyDrop target="{GetPlayer()}" supplyId="supply_ultimate"/>)",
                 R"(<UnitSpawnedEventNode unitTag="guard"><Note value="spawned"/></UnitSpawnedEventNode>
        <OnProjectileLaunchedEventNode id="shot"><Note>shot.effectId</Note></OnProjectileLaunchedEventNode>
        <ProjectileCollisionEventNode id="end"><Note>end.casterLink == guard</Note></ProjectileCollisionEventNode>
        <UnitDamageReceivedEventNode id="hit"><Note>hit.result.amount</Note></UnitDamageReceivedEventNode>
        <UnitDamageReceivedEventNode unitTag="guard"><Note value="guard hit"/></UnitDamageReceivedEventNode>
        <OnUnitPickedUpSupplyEventNode id="got"><Note>got.supplyId</Note></OnUnitPickedUpSupplyEventNode>
        <OnUnitPickedUpSupplyEventNode supplyId="supply_haste"><Note value="haste"/></OnUnitPickedUpSupplyEventNode>
        <OnUnitInputCommandEventNode id="cast"><Note>cast.isUltimate</Note></OnUnitInputCommandEventNode>
        <UserInputEvents id="own"><Note>own.evt.inputTapTap</Note></UserInputEvents>)");
    // Covers the Wait of one second between the shot and the supply, so both have been reported by
    // then.
    Advance(1.2);
    // The bullet hits the player for 10. The node without a tag reports that, while the one for
    // the guard stays silent, as does the pick-up node that asks for another supply.
    EXPECT_THAT(TakeNotes(), ElementsAre("spawned", "bullet", "True", "10", "supply_ultimate"));

    Resolve<IGameplayController>()->CastAtPoint(2, {-25, 0, -15});
    Step(3);
    // The cast reaches three nodes: the launch notes the effect, the command notes that it is an
    // ultimate, and the player's input notes that there was no double tap. Their order is left
    // open.
    EXPECT_THAT(TakeNotes(), testing::UnorderedElementsAre("ultimate", "True", "False"));
}

TEST_F(MissionNodeTest, ATriggerOnTheOwnersNodeReportsThePlayersUnitViewsOnly) {
    // Stands in for a vehicle's view. The trigger learns from the id which unit has touched it,
    // and 0 is the player.
    struct UnitView final : Component, IUnitView {
        int id = 0;

        int unitId() const override { return id; }
    };
    AddAssets(R"(<Template name="Zone"><BoxCollider isTrigger="true"/><GraphOwner><script>
        <ColliderWithPlayerEvents id="zone">
          <Enter><Note>GetPlayerName(zone.PlayerState)</Note></Enter><Exit><Note>IsSelfOnly(zone)</Note></Exit>
        </ColliderWithPlayerEvents></script></GraphOwner></Template>)");
    Describe({}, "flowTemplate='Zone'");
    Play();
    // This collider has no unit view. It lies in the zone too and must not lead to a note.
    SpawnXml("<BoxCollider/>");
    SceneNode& vehicle = SpawnXml("<BoxCollider/>");
    UnitView& view = vehicle.AddComponent<UnitView>();
    Step(3);
    // At x = 9 the box has left the zone, so the Exit flow follows the Enter flow.
    vehicle.transform().SetPosition({9, 0, 0});
    Step(3);
    EXPECT_THAT(TakeNotes(), ElementsAre("Player 0", "True"));

    const UnitData& enemy = Resources::Load<UnitDataHolder>("units/Dummy")->data;
    // The same collider now stands for a unit spawned by the controller. Going in and out again
    // shows that neither flow runs for it.
    view.id = controller().SpawnUnit(0, enemy, 1, 1, "", {}, {0, 0, 1}, 1).unitId();
    for (const float x : {0.0f, 9.0f}) {
        vehicle.transform().SetPosition({x, 0, 0});
        Step(3);
    }
    EXPECT_THAT(TakeNotes(), ElementsAre()) << "a unit of a wave is no player";
}

TEST_F(MissionNodeTest, SwitchesAndMergesRouteFlows) {
    // The value 7 matches the first and third case, so both ports run, and 3 matches none and
    // takes Default. Signalling both.0 twice does not count as two inputs: "half" comes before
    // "both".
    Run(R"(<WhenAllMerge id="both"><Note value="both"/></WhenAllMerge>
        <WhenMerge id="each">
          <Port name="0"><Note value="zero"/></Port><Port name="1"><Note value="one"/></Port>
          <Any><Note value="any"/></Any><All><Note value="all"/></All>
        </WhenMerge>
        <OnStart>
          <ForEach id="n" in="{[7, 3]}">
            <SwitchIntCustom intCases="7 8 7" Index="{n}">
              <Port name="0"><Note value="first"/></Port><Port name="2"><Note value="third"/></Port>
              <Default><Note value="other"/></Default>
            </SwitchIntCustom>
          </ForEach>
          <Signal to="both.0"/><Signal to="both.0"/><Note value="half"/><Signal to="both.1"/><Signal to="both.1"/>
          <Signal to="each.1"/><Signal to="each.0"/><Signal to="each.1"/>
        </OnStart>)");
    // Port 1 gives "one" and "any"; port 0 gives "zero" and "any", and completes the set with
    // "all". The last signal repeats port 1 and adds nothing.
    EXPECT_THAT(TakeNotes(),
                ElementsAre("first", "third", "other", "half", "both", "one", "any", "zero", "any", "all"));
}

TEST_F(MissionNodeTest, ALockIsReleasedOnlyByItsOwnFlow) {
    Run(R"(<OnUpdate><LockBegin/><Note value="in"/><Wait seconds="1"/><LockEnd/></OnUpdate>
           <OnUpdate><LockEnd/></OnUpdate>)");
    Advance(2.5);
    // Notes come at about 0, 1 and 2 seconds. If the LockEnd of the other flow released the lock,
    // there would be far more.
    EXPECT_THAT(TakeNotes(), SizeIs(3));
}

TEST_F(MissionNodeTest, GoalsRunInTurnForTheirPassesAndTheNodeThenStaysDeaf) {
    // One pass takes 1 + 0.5 + 0 seconds, and two take 3. The Finish port signals the node again
    // to show that it does not start over.
    RunWithGuard(R"(<RunGoals id="goals" goalCount="3" repeatCount="2">
          <Port name="0"><CreateMoveTowardsPointGoal unitTag="guard" point="20 0 0" duration="1"/></Port>
          <Port name="1">CreateStayGoal('guard', 0.5)</Port>
          <Port name="2">CreateCastEffectGoal('guard', 'hit', 0)</Port>
          <Finish><Note value="done"/><Signal to="goals"/></Finish>
        </RunGoals>)");
    // Still within the second pass, so the node must not have finished.
    Advance(2.5);
    EXPECT_THAT(TakeNotes(), IsEmpty());
    Advance(5);
    EXPECT_THAT(TakeNotes(), ElementsAre("done"));
    // Two moves of one second bring the guard to x = 10. A further pass would have taken it
    // beyond, and another cast would have lowered the player's health again.
    EXPECT_TRUE(IsNear(guard().position, {10, 0, 0}, 0.3f));
    EXPECT_EQ(self().health, 80);
}

TEST_F(MissionNodeTest, AnEndlessRunOfInstantGoalsGivesTheFrameBackUntilItIsBroken) {
    // The goal ends at once and the passes are not limited, so without giving the frame back the
    // run would not let the engine go on.
    RunWithGuard(
        R"(<RunGoals id="goals"><Port name="0">CreateStayGoal('nobody', 0)</Port><Note value="done"/></RunGoals>
                    <Wait seconds="1"/><Signal to="goals.Break"/>)");
    EXPECT_THAT(TakeNotes(), IsEmpty());
    // Passes the Wait of one second, after which the Break signal ends the run and lets the flow
    // go on to the note.
    Advance(1.1);
    EXPECT_THAT(TakeNotes(), ElementsAre("done"));
}

TEST_F(MissionNodeTest, AWallEndsAMoveOrTurnsItRound) {
    // The first move stops at the wall well before its 9 seconds are over, which lets the flow
    // reach the note. The second has the same target but keeps moving after the wall.
    RunWithGuard(R"(<MoveUnitTowardsPoint unitLink="{guard}" point="0 0 20" duration="9">
          <settings wallSensorDistance="2"/>
        </MoveUnitTowardsPoint>
        <Note value="wall"/>
        <MoveUnitTowardsPoint unitLink="{guard}" point="0 0 20" duration="1"
                              settings="{MoveSettings(wallSensorDistance = 2, keepMovingAfterWallCollision = true)}"/>)");
    Advance(2.3);
    EXPECT_THAT(TakeNotes(), ElementsAre("wall"));
    // The target lies towards positive z, so an input of -1 shows that the guard has turned round.
    EXPECT_THAT(guard().moveInput, IsAt({0, 0, -1}));
    // The second move lasts one second, so by now it is over and must have cleared its input.
    Advance(1);
    EXPECT_EQ(guard().moveInput, UVector3::zero);
}

}  // namespace
}  // namespace Tav::Kel
