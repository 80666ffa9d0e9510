/*
 * A bot in a two-tank match thinks once at a time, and the tests read what it leaves in its
 * PlayerState: the steering input, queued shots and energy timers. Most tests change the settings
 * or the world and think again with a newly made AIPlayer, so what carries over between thinks is
 * in the match and not in the bot. Others build the AI function directly, or run the AI system or
 * manager with bots that stay.
 */
#include <cmath>

#include "simulation/ai/ai_function.h"
#include "simulation/ai/ai_manager.h"
#include "simulation/ai/ai_pass_view.h"
#include "simulation/ai/ai_queries.h"
#include "support/simulation/test_match.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

/// Unit 0 is the bot, at x = -10, and unit 1 its opponent, at x = 10. No chance plays a part.
class Bot : public testing::Test {
protected:
    Bot() {
        settings.noiseChanceInterval = settings.tapShotChance = settings.manaRegenStopChance = 0;
        settings.shotAimMaxScatter = 0;
        // At -1 the bot notices every danger and at 100 it ignores them; the danger tests switch
        // between the two.
        settings.dangerIgnoreChance = -1;
        // Three seconds of play are over before each test, which a start delay of 4 seconds still
        // outlasts.
        match.Run(3000);
    }

    // The losing, neutral and winning tunings are the same, so health does not affect the choice.
    AIPlayer MakeBot(bool pvp = false) {
        return AIPlayer({{}, settings, settings, settings, pvp}, match.simulation.levelManager);
    }
    void Think(bool pvp = false) { MakeBot(pvp).Simulate(match.world(), match.player(0)); }

    UVector3 Steering() {
        Think();
        return self.moveInput;
    }

    /// The launch that one think queues, or null. The bot is ready for the next at once.
    Ptr<LaunchProjectileCommand> Shot(bool pvp = false) {
        Think(pvp);
        // Clearing the time of the last shot lifts the pause between shots, and emptying the queue
        // below makes the next call see only its own command.
        self.timestampLastShotMS = 0;
        const auto commands = std::exchange(self.commands, {});
        return commands.empty() ? nullptr : As<LaunchProjectileCommand>(commands[0]);
    }

    std::string Weapon(bool pvp) {
        const auto shot = Shot(pvp);
        // The energy is refilled after each call, so a test that needs less must set it just
        // before.
        self.energy = 6;
        return shot ? shot->effectRef->id.id() : "none";
    }

    TestMatch match;
    // These refer to the live state inside the match, so writing to them changes what the next
    // think sees.
    PlayerState& self = match.unit(0);
    PlayerState& opponent = match.unit(1);
    AIPlayerSettings settings;
};

TEST_F(Bot, ChoosesItsTuningByRemainingHealth) {
    // A ratio from 0.75 to 2 is neutral, less is losing and more is winning. The noise speeds 1, 2
    // and 3 serve only as labels that show which tuning was chosen.
    AIBotPreset preset{.normalRange = {0.75f, 2}};
    preset.losing.noiseSpeed = 1;
    preset.neutral.noiseSpeed = 2;
    preset.winning.noiseSpeed = 3;
    const AIPlayer bot(preset, match.simulation.levelManager);
    const auto band = [&] { return bot.GetCurrentSettings(match.world(), match.player(0)).noiseSpeed; };

    EXPECT_EQ(band(), 2);
    // A death counts against what the opponent has left, so the bot is winning although both
    // tanks' current health is unchanged.
    opponent.deathCount = 1;
    EXPECT_EQ(band(), 3);
    opponent.deathCount = 0;
    self.health = 50;
    EXPECT_EQ(band(), 1);
    opponent.timestampRespawnMS = 1;
    EXPECT_EQ(band(), 3) << "nobody left to compare with";
}

TEST_F(Bot, KeepsItsShootingDistance) {
    // The tanks are 20 apart, 4.4 beyond the ring at 15.6, so the bot closes in. At 10 apart,
    // below, it backs off.
    EXPECT_GT(Steering().x, 0.9f);
    opponent.position.x = 0;
    EXPECT_LT(Steering().x, -0.9f);
    // 12 * 0.8 + 6: on the ring the slope is too slight to drive on.
    opponent.position.x = 5.6f;
    EXPECT_EQ(Steering(), UVector3::zero);
    // Nor does the ring pull from more than about 8 beyond it: there a bot that is not wandering stays put.
    opponent.position.x = 12;
    // Here the distance is 22, or 6.4 beyond the ring; at x = 15 it is 25, or 9.4 beyond, which is
    // out of reach.
    EXPECT_GT(Steering().x, 0.9f);
    opponent.position.x = 15;
    EXPECT_EQ(Steering(), UVector3::zero);
}

TEST_F(Bot, StaysInTheArenaAndSidestepsABlockedLine) {
    // Without the shooting ring, the steering shows the edge's push alone.
    settings.layerShootingWeight = 0;
    self.position = {-18, 0, 0};
    EXPECT_GT(Steering().x, 0.9f);

    self.position = {0, 0, 0};
    opponent.position = {0, 0, -10};
    const AIFunction field =
        CreateAIFunction(match.world(), match.player(0), settings, {}, *match.simulation.levelManager);
    // The bot stands at the origin and its opponent at z = -10, so this point is beside the middle
    // of the line, 3 away from it. Without a firing line element, at() would throw.
    EXPECT_EQ(field.firingLine.elements.at(0).Profile({3, 0, -5}), 1.5f);
    EXPECT_EQ(field.environmentCollision.elements.size(), 2u) << "walls are no obstacles";
}

TEST_F(Bot, GoesForLandedDropsUnlessCheated) {
    settings.layerShootingWeight = 0;
    const auto drop = Make<SupplyDrop>();
    drop->targetPos = {-10, 0, 4};
    drop->creationTime = match.clockMS;
    match.state->supplyDrops.push_back(drop);
    // A drop created at this very clock time does not count yet; one millisecond more is enough.
    EXPECT_EQ(Steering(), UVector3::zero);
    drop->creationTime -= 1;
    EXPECT_GT(Steering().z, 0.9f);

    // This bot is kept in a variable because the ban belongs to the AIPlayer, and Think() would
    // make a new one without it.
    AIPlayer cheated = MakeBot();
    cheated.DisablePickupSupplyDrops();
    cheated.Simulate(match.world(), match.player(0));
    EXPECT_EQ(self.moveInput, UVector3::zero);
}

TEST_F(Bot, FleesFromWhatOthersFireOnceItHasNoticed) {
    settings.layerShootingWeight = 0;
    const auto shell = Make<LaunchProjectileEffect>();
    shell->currentPos = {-10, 0, 2};
    shell->landingRadius = 4;
    shell->casterPlayerIdx = 1;
    match.state->effects.effects.push_back(shell);
    // The bot is 2 from a shell with a landing radius of 4, but no time has passed for it to
    // react. After half a second it drives to negative z, away from the shell.
    EXPECT_EQ(Steering(), UVector3::zero);
    shell->elapsedTime = 0.5f;
    EXPECT_LT(Steering().z, -0.9f);

    settings.dangerIgnoreChance = 100;
    EXPECT_EQ(Steering(), UVector3::zero);
    settings.dangerIgnoreChance = -1;
    // Its own shell is no danger to it, even with ignoring switched off.
    shell->casterPlayerIdx = 0;
    EXPECT_EQ(Steering(), UVector3::zero);
}

TEST_F(Bot, DrawsForItselfWhetherToDodgeABouncingRunner) {
    settings.layerShootingWeight = 0;
    // The bot's own shell stands ahead of the runner in the list and must neither scare the bot
    // nor hide the runner behind it.
    const auto ownShell = Make<LaunchProjectileEffect>();
    ownShell->currentPos = {10, 0, 10};
    ownShell->casterPlayerIdx = 0;
    const auto runner = Make<RicochetRunnerEffect>();
    runner->effectRef = match.Get<RicochetRunnerEffectRef>("runner");
    runner->position = {-10, 0, 1};
    runner->casterPlayerIdx = 1;
    match.state->effects.effects.push_back(ownShell);
    match.state->effects.effects.push_back(runner);
    EXPECT_LT(Steering().z, -0.9f);
    settings.dangerIgnoreChance = 100;
    EXPECT_EQ(Steering(), UVector3::zero);
}

// The bots of one pass share what they read of the effects, which must still be each bot's own view.
TEST_F(Bot, SeesInEachPassTheZonesThatItsTuningAndItsOwnShotsLeaveIt) {
    settings.layerShootingWeight = 0;
    AIPlayerSettings slow = settings;
    // Equal bounds leave no chance: this tuning reacts after exactly 2 seconds.
    slow.dangerDelayReactionMin = slow.dangerDelayReactionMax = 2;
    AIPlayers bots;
    bots[0] = Make<AIPlayer>(AIBotPreset{{}, settings, settings, settings}, match.simulation.levelManager);
    bots[1] = Make<AIPlayer>(AIBotPreset{{}, slow, slow, slow}, match.simulation.levelManager);
    Simulator_AI system([&]() -> const AIPlayers& { return bots; }, true);
    // A pass with no effects runs first, so that anything the system keeps from it would show up
    // as a missed shell in the next one.
    system.Simulate(match.world(), 0);
    ASSERT_EQ(self.moveInput, UVector3::zero);
    ASSERT_EQ(opponent.moveInput, UVector3::zero);

    const auto fire = [&](UVector3 at, int casterIdx) {
        const auto shell = Make<LaunchProjectileEffect>();
        shell->currentPos = at;
        shell->landingRadius = 4;
        shell->casterPlayerIdx = casterIdx;
        shell->elapsedTime = 0.5f;
        match.state->effects.effects.push_back(shell);
        return shell;
    };
    // The first shell threatens unit 0 and the second unit 1. The third lies on the other side of
    // unit 1 but is its own, so counting it would work against the flight to negative z.
    const Ptr<LaunchProjectileEffect> shells[] = {fire({-10, 0, 2}, 1), fire({10, 0, 2}, 0),
                                                  fire({10, 0, -2}, 1)};
    system.Simulate(match.world(), 0);
    EXPECT_LT(self.moveInput.z, -0.9f) << "fired since the last pass";
    EXPECT_EQ(opponent.moveInput, UVector3::zero) << "not noticed yet by the slower tuning";

    // At 3 seconds the slower tuning's delay of 2 has passed as well.
    for (const auto& shell : shells) shell->elapsedTime = 3;
    system.Simulate(match.world(), 0);
    EXPECT_LT(opponent.moveInput.z, -0.9f) << "its own shell is no danger to it";
}

// Tunings that share a pass's danger elements must be alike to the bit: a radius of -0 keeps a zone's
// profile at 0 where +0 makes it 1.
TEST_F(Bot, SharesDangerElementsOnlyBetweenTuningsAlikeToTheBit) {
    const auto shell = Make<LaunchProjectileEffect>();
    shell->currentPos = {-10, 0, 2};
    shell->landingRadius = 4;
    shell->casterPlayerIdx = 1;
    match.state->effects.effects.push_back(shell);
    const AILevelView level(*match.simulation.levelManager);
    const auto radiusFor = [&](float multiplier, AIPassView& pass) {
        // The zone's radius is the landing radius of 4 times the multiplier, so -0 gives a radius
        // of -0.
        AIPlayerSettings tuning = settings;
        tuning.dangerRadiusMultiplier = multiplier;
        const AIFunction field = CreateAIFunction(match.world(), match.player(0), tuning, {}, level, pass);
        return field.danger.elements.at(0).radius;
    };
    AIPassView shared(match.world());
    // Order matters: +0 fills the shared view first, and a lookup that compared by value would
    // then give the same element to -0.
    EXPECT_FALSE(std::signbit(radiusFor(0.0f, shared)));
    EXPECT_TRUE(std::signbit(radiusFor(-0.0f, shared)));
}

TEST_F(Bot, WandersWhateverItsOpponentDoes) {
    settings.noiseChanceInterval = 100;
    settings.layerAvoidOpponentWeight = 0;
    settings.layerNoiseWeight = 10;
    const UVector3 wandering = Steering();
    EXPECT_NE(wandering, UVector3::zero);
    opponent.position.x = 3;
    // The shooting layer keeps its weight and the distance falls from 20 to 13, yet the direction
    // stays. Two separate bots also agree on it, so it does not depend on which of them thinks.
    EXPECT_THAT(Steering(), IsAt(wandering));
}

TEST_F(Bot, WaitsOutItsStartDelays) {
    settings.startMinDelaySec = settings.startMinAttackDelaySec = 4;
    EXPECT_EQ(Shot(), nullptr);
    EXPECT_EQ(self.moveInput, UVector3::zero);
    // The delay is in seconds and the clock in milliseconds, so 4 becomes 4000 after the start of
    // the match.
    EXPECT_EQ(self.timeStampManaRegenStart, match.setup.startTimeMS + 4000);
}

TEST_F(Bot, LeadsAMovingTarget) {
    // Without its last card, the mortar, the bot has to use the direct shot.
    self.actions.pop_back();
    opponent.position.x = 0;
    opponent.smoothedVelocity = {0, 0, 4};
    const auto shot = Shot();
    ASSERT_NE(shot, nullptr);
    // The target is 10 away and moves at 4 along z, so aiming 1 ahead allows for a flight of a
    // quarter of a second.
    EXPECT_THAT(shot->worldPoint, IsAt({0, 0, 1}));

    // Halfway to its range the mortar's arc is 3 high.
    opponent.position.x = 2;
    const auto& shell = *match.Get<LaunchProjectileEffectRef>("shell");
    // The tanks are 12 apart now. The root is about 0.433, and rise and fall take equally long, so
    // the flight comes to about 0.866.
    EXPECT_NEAR(AIPlayer::GetArrivalTime(match.world(), match.player(1), shell, match.player(0)),
                2 * std::sqrt(6 / 32.0), 1e-5);
}

TEST_F(Bot, PicksItsWeapon) {
    EXPECT_EQ(Weapon(true), "shell");
    // At 100 the tap shot is certain. Outside pvp it changes nothing, but in pvp the choice moves
    // from the shell to the bullet.
    settings.tapShotChance = 100;
    EXPECT_EQ(Weapon(false), "shell") << "always the last card";
    EXPECT_EQ(Weapon(true), "bullet");

    // Now avoiding obstacles is certain too, and it outweighs the tap shot, as the mortar can fire
    // over what stands in the way.
    settings.avoidObstacleChance = 100;
    self.position = {0, 0, 8};
    opponent.position = {0, 0, 0};
    EXPECT_EQ(Weapon(true), "shell") << "an obstacle on the line, even behind it";

    match.player(0).AddCard(match.Get<CardRef>("card_ultimate"), 1);
    // Energy 2 is too little for the new card, so the bot holds its fire. The refill to 6 at the
    // end of that call lets the next one use it.
    self.energy = 2;
    self.shotsCounter = 1;
    EXPECT_EQ(Weapon(true), "none") << "saves up for the ultimate";
    EXPECT_EQ(Weapon(true), "ultimate");
}

TEST_F(Bot, SavesUpForABurstAndPausesBetweenShots) {
    // All the weight lies on the third entry, a burst of three charges. An energy of 2.5 cannot
    // start one, but with a shot already counted the burst goes on.
    settings.shootingWeight = {0, 0, 5};
    self.energy = 2.5f;
    EXPECT_EQ(Shot(), nullptr);
    self.shotsCounter = 1;
    EXPECT_NE(Shot(), nullptr) << "a burst goes on";

    self.energy = 6;
    // The last shot was 400 milliseconds ago, still within the pause. The call to Shot() clears
    // this time, so the pause cannot be what stops the next shot.
    self.timestampLastShotMS = match.clockMS - 400;
    EXPECT_EQ(Shot(), nullptr);
    self.maxEnergy = 2;
    EXPECT_EQ(Shot(), nullptr) << "fewer charges than weights";
}

TEST_F(Bot, HoldsItsEnergyOncePerInterval) {
    settings.manaRegenStopChance = 100;
    settings.manaRegenStopMinDelay = settings.manaRegenStopMaxDelay = 2;
    settings.botsShoot = false;
    Think();
    EXPECT_EQ(self.manaRegenStopDelay, 0);
    // At 3 seconds no interval was over and the delay stayed 0. After another 10,025 milliseconds
    // the certain chance sets it to 2, with the timestamp 2000 milliseconds ahead.
    match.Run(10'025);
    Think();
    EXPECT_EQ(self.manaRegenStopDelay, 2);
    EXPECT_EQ(self.timeStampLastTimeManaRegenStop, match.clockMS + 2000);
}

TEST_F(Bot, DrivesOnlyWhileAttached) {
    IAIManager& bots = *match.simulation.aiManager;
    bots.AttachAItoPlayer({}, 0);
    // A second bot on the same player takes the place of the first, so one is counted. Detaching
    // player 1, who has none, does no harm.
    bots.AttachAItoPlayer({{}, settings, settings, settings}, 0);
    bots.DetachAIfromPlayer(1);
    match.RunFrame();
    EXPECT_EQ(bots.GetLocalControlledAIPlayers().size(), 1u);
    EXPECT_GT(self.moveInput.x, 0.9f);
    EXPECT_EQ(opponent.moveInput, UVector3::zero);

    bots.DetachAIfromPlayer(0);
    // The last input would otherwise remain in the state and look like a bot still driving.
    self.moveInput = UVector3::zero;
    match.RunFrame();
    EXPECT_EQ(self.moveInput, UVector3::zero);
}

TEST_F(Bot, TargetsTheNearestRunningOpponent) {
    using namespace AIEstimatorExt;
    // Two opponents are 5 away and the first one spawned wins the tie. The one at distance 1 is
    // dead and the tank at distance 2 is a teammate, so neither is a target.
    Player& near = match.SpawnTank(1, {-10, 0, 5});
    match.SpawnTank(1, {-10, 0, -5});
    match.SpawnTank(1, {-10, 0, 1}).state().timestampDeadMS = 1;
    Player& friendly = match.SpawnTank(0, {-10, 0, 2});
    EXPECT_EQ(FindSuitablePlayerForShoot(match.world(), match.player(0), 0), &near);
    // The list includes the player asked about, in the order of the match.
    EXPECT_THAT(FindTeammates(match.world(), friendly), testing::ElementsAre(&match.player(0), &friendly));
}

TEST(BotWeapon, MustLaunchAProjectile) {
    TestMatch match(MatchSetup(1, R"(
        <records refClass="CardRef"><record id="card_dash"/></records>
        <records refClass="MovementTanksAbilityRef"><record id="dash" cardRef="card_dash" level="1"/></records>)"));
    // The card goes into slot 1, the one asked for below. Its ability moves the tank and has no
    // projectile to work out a range from, so the search throws instead of returning no target.
    match.unit(0).actions[1].cardRef = match.Get<CardRef>("card_dash");
    EXPECT_THROW(AIEstimatorExt::FindSuitablePlayerForShoot(match.world(), match.player(0), 1),
                 InvalidCastException);
}

}  // namespace
}  // namespace Tav::Kel
