// The game's own scripts, played to their end.
#include "match_fixture.h"
#include "simulation/world/game_statistics.h"

namespace Tav::Kel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

// Records shared by the stages below; unit spawn actions are left out because the tests bring
// their own. The id "stars" is named again in the stage attributes and "perk" in
// ExpectWonWithThePerkAndTheStar, so they must be renamed together. The catch radius of 1 matches
// the distance below which DriveTo stops; a smaller radius could leave the unit standing short of
// its pickup.
constexpr const char* stageRecords = R"(
<records refClass="MissionStarRef">
  <record id="stars" catchRadius="1" lifeTimeStar2="30" startGapSec="2" finishGapSec="2" starGapHp="20" finishGapHp="40"/>
</records>
<records refClass="SupplyRef">
  <record id="perk" dropRef="drop_haste" catchRadius="1" weight="1" tag="tutorial" groupTag="script"/>
</records>
<records refClass="SupplyPointRef"><record id="point_north" weight="1" tag="tutorial"/></records>
<records refClass="SpawnRandomSupplyActionRef"><record id="drop" stageRef="mission" supplyTag="tutorial"/></records>
)";

class MissionScriptTest : public MatchTest {
protected:
    void PlayStage(const std::string& script, const std::string& unitActions) {
        // The parentheses make the inner sum a std::string first; two plain character pointers
        // could not be added.
        Describe(stageRecords + ("<records refClass='SpawnUnitActionRef'>" + unitActions + "</records>"),
                 "starConfigRef='stars' flowTemplate='Missions/" + script + "'");
        Play();
    }

    // Polls until no enemy is left, and casts from slot 0 only when CanCast reports no error, so
    // refused casts do not pile up. The limit of 60 replaces RunUntil's default. Running out of it
    // fails the expectation but does not stop the test.
    void ShootAllEnemies() {
        const Ptr<IGameplayController> controller = Resolve<IGameplayController>();
        EXPECT_TRUE(RunUntil(
            [&] {
                if (world().self().CanCast(0) == EnqueueCastCommandErrorCode::None) controller->CastAuto(0);
                return Enemies().empty();
            },
            60));
    }

    void DriveTo(UVector3 point) {
        const Ptr<IGameplayController> controller = Resolve<IGameplayController>();
        EXPECT_TRUE(RunUntil([&] {
            // The direction is taken anew at each poll, from where the unit stands now to the
            // point, so a drift off the line corrects itself.
            controller->EnqueueCommand({point - self().position, UVector3::zero});
            return UVector3::Distance(point, self().position) < 1;
        }));
        // The last command from the loop still carries a direction; this one carries none.
        controller->EnqueueCommand({});
    }

    /// Drives to the stage's one supply drop, then to its star once that has appeared.
    void PickUpTheSupplyAndTheStar() {
        // Guards the index below. A failed ASSERT leaves just this helper, and the calling test
        // goes on.
        ASSERT_THAT(world().supplyDrops(), SizeIs(1));
        DriveTo(world().supplyDrops()[0]->targetPos);
        const Ptr<SupplyStar> star = world().supplyStars().at(0);
        RunUntil([&] { return star->appeared; });
        DriveTo(star->targetPos);
    }

    // ElementsAre with a single record demands exactly one pickup, so a perk counted twice fails
    // as well as one that was missed.
    void ExpectWonWithThePerkAndTheStar() {
        const Ptr<GameResultForPlayer> result = AwaitResult().resultRecords.at(0);
        EXPECT_EQ(result->place, 1);
        EXPECT_EQ(result->stars, 1);
        EXPECT_THAT(result->statistics->pickedUpSupplyList,
                    ElementsAre(matchReference->Get<SupplyRef>("perk")));
    }
};

// The records stand out of time order on purpose. "first" and "flank" have no delay and arrive
// together as wave one, 2 + 1 = 3 units; "late" is wave two. "elsewhere" names no stage and must
// count neither as a wave nor as a unit.
TEST_F(MissionScriptTest, WavesComeByTheirTimesAndTheStageIsWonWithItsSupplyAndStar) {
    PlayStage("Waves", R"(
        <record id="late" stageRef="mission" unitAssetName="Dummy" count="2" delay="30" spawnPointTag="east"/>
        <record id="first" stageRef="mission" unitAssetName="Scout" count="2" spawnPointTag="east"/>
        <record id="flank" stageRef="mission" unitAssetName="Scout" count="1" spawnPointTag="north"/>
        <record id="elsewhere" unitAssetName="Dummy" count="1" spawnPointTag="west"/>)");
    AwaitEnemies(3);
    // TakeNotes hands over what was noted since the last call: the check after wave two no longer
    // lists this note.
    EXPECT_THAT(TakeNotes(), ElementsAre("wave 1/2"));
    ShootAllEnemies();

    PickUpTheSupplyAndTheStar();

    AwaitEnemies(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("wave 2/2"));
    // Even with the last wave on the field and time passing, the flow must stay open until those
    // units are gone.
    Advance(5);
    EXPECT_FALSE(world().state().flowCompleted);
    DestroyEnemies();

    ExpectWonWithThePerkAndTheStar();
}

// The next wave waits for the field to be cleared, however long that takes, and then comes after a pause; it
// still never comes before its time.
TEST_F(MissionScriptTest, WavesOneByOneComeOnlyOnceTheFieldIsClear) {
    PlayStage("WavesOneByOne", R"(
        <record id="first" stageRef="mission" unitAssetName="Scout" count="2" spawnPointTag="east"/>
        <record id="second" stageRef="mission" unitAssetName="Dummy" count="1" delay="5" spawnPointTag="north"/>
        <record id="third" stageRef="mission" unitAssetName="Scout" count="1" delay="40" spawnPointTag="west"/>)");
    AwaitEnemies(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("wave 1/3"));
    // Ten seconds is well past the second wave's delay of 5, so what holds it back can only be the
    // two scouts still standing.
    Advance(10);
    EXPECT_THAT(Enemies(), SizeIs(2)) << "the second wave came on its time, with the first still there";
    ShootAllEnemies();

    // Reads the simulated clock in seconds, so the bounds below do not depend on how fast the test
    // runs.
    const auto now = [] { return world().timestampSimMS() / 1000.0; };
    const double cleared = now();
    AwaitEnemies(1);
    // The wrecks take a moment to go, and the new units to appear.
    EXPECT_THAT(now() - cleared, testing::AllOf(testing::Ge(2), testing::Le(4)))
        << "the second wave did not come a pause after the first fell";
    EXPECT_THAT(TakeNotes(), ElementsAre("wave 2/3"));
    // Wave two's dummy is left standing during the drive, which keeps wave three from coming in
    // the meantime.
    PickUpTheSupplyAndTheStar();
    DestroyEnemies();

    AwaitEnemies(1);
    // The delay of 40 is measured on the simulation's own clock, not from the moment the field was
    // cleared.
    EXPECT_GE(now(), 40) << "the third wave came before its time";
    EXPECT_THAT(TakeNotes(), ElementsAre("wave 3/3"));
    DestroyEnemies();

    ExpectWonWithThePerkAndTheStar();
}

// The chief and the guard are the two units awaited at first. The reserve is due at 8, after the
// boss has been killed, and so must stay away.
TEST_F(MissionScriptTest, TheBossBarFollowsTheBossWhoseEscortStopsComingWithItsDeath) {
    PlayStage("Boss", R"(
        <record id="chief" stageRef="mission" unitAssetName="Dummy" count="1" spawnPointTag="boss"/>
        <record id="guard" stageRef="mission" unitAssetName="Scout" count="1" delay="2" spawnPointTag="west"/>
        <record id="reserve" stageRef="mission" unitAssetName="Scout" count="2" delay="8" spawnPointTag="west"/>)");
    AwaitEnemies(2);
    // A reference into the live unit: writing its health sets the exact values the bar should
    // report, without any shooting.
    PlayerState& boss = world().TryFindUnitWithTag("boss")->state();
    const Ptr<SupplyStar> star = world().supplyStars().at(0);
    EXPECT_FALSE(star->appeared);

    // Half health brings out the star, which was still hidden at full health. The few steps give
    // the script time to notice before health changes again; otherwise the note for 50 could be
    // missed.
    boss.health = 50;
    Step(4);
    EXPECT_TRUE(star->appeared);
    boss.health = 0;
    // Ten seconds carries the run past the reserve's delay of 8. The one enemy counted afterwards
    // is the guard, and while it lives the match must not complete.
    Advance(10);
    EXPECT_THAT(TakeNotes(), ElementsAre("boss 100/100", "boss 50/100", "boss 0/100"));
    EXPECT_THAT(Enemies(), SizeIs(1));
    EXPECT_FALSE(playing->IsCompleted());

    DestroyEnemies();
    EXPECT_EQ(AwaitResult().resultRecords.at(0)->place, 1);
}

TEST_F(MissionScriptTest, AResumedRunPassesTheStageItHadWonWithoutPlayingItAgain) {
    Describe(stageRecords + std::string(R"(<records refClass='SpawnUnitActionRef'>
        <record id="first" stageRef="mission" unitAssetName="Scout" count="2" spawnPointTag="east"/></records>)"),
             "starConfigRef='stars' flowTemplate='Missions/Waves' flowTemplateRestored='Missions/Restored'");
    // Set between Describe and Play, since the match is started with these parameters. With the
    // flag on, the stage's flowTemplateRestored script is the one expected to run.
    startup.simulationParameters.restored = true;
    Play();

    const Ptr<GameResultForPlayer> result = AwaitResult().resultRecords.at(0);
    EXPECT_EQ(result->place, 1);
    EXPECT_THAT(result->statistics->pickedUpSupplyList, IsEmpty()) << "no perk to carry a second time";
    // Less than one simulated second leaves no room for fighting the wave described above.
    EXPECT_LT(result->statistics->timeSpentMS, 1000);
}

TEST_F(MissionScriptTest, TheTutorialTeachesOneControlAfterAnother) {
    Describe(stageRecords, "flowTemplate='Missions/Tutorial'");
    Play();
    // Idling for five seconds brings up hints but no enemy: the first one is awaited only after
    // the drive.
    Advance(5);
    EXPECT_THAT(TakeNotes(), ElementsAre("move hint", "shoot hint 0"));
    EXPECT_THAT(Enemies(), IsEmpty());

    DriveTo({-10, 0, 3});
    AwaitEnemies(1);
    // Other notes may stand between these two, so neither their order nor the full list is
    // checked.
    EXPECT_THAT(TakeNotes(), IsSupersetOf({"move", "shoot hint 1"}));
    ShootAllEnemies();

    AwaitEnemies(1);
    EXPECT_THAT(TakeNotes(), Contains("shoot hint 2"));
    DestroyEnemies();
    EXPECT_THAT(TakeNotes(), Contains("supply hint"));
    DriveTo(world().supplyDrops().at(0)->targetPos);

    AwaitEnemies(2);
    EXPECT_THAT(TakeNotes(), Contains("supply"));
    DestroyEnemies();
    EXPECT_EQ(AwaitResult().resultRecords.at(0)->place, 1);
}

}  // namespace
}  // namespace Tav::Kel
