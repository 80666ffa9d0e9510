// The shipped templates against the shipped records.
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "match_views/vfx/vfx_loader_utils.h"
#include "views_test.h"

namespace Tav::Kel {
namespace {

using EffectContentTest = ViewsTest;

TEST_F(EffectContentTest, ThePrefetchFindsEveryNamedTemplate) {
    // Loaded templates stay in the scene as root nodes, so the growth in root nodes gives the
    // number loaded: 216 + 230 + 25 + 28 = 499.
    const size_t before = Scenes::allRootNodes().size();
    PrefetchVFX(*shown->pool);
    EXPECT_EQ(Scenes::allRootNodes().size() - before, 72 * 3 + 46 * 5 + 25 + 28);
    EXPECT_THAT([] { VfxLoaderUtils::LoadVFXTemplate(VFXName::EMPTY); },
                testing::ThrowsMessage<Exception>("Couldn't find vfx template 'EMPTY'"));
}

// A template whose behaviour does not fit the kind of its effect would fail the match.
TEST_F(EffectContentTest, EveryWeaponAndPerkOfEitherSideShowsAndClearsAway) {
    shown->isRunning = true;
    const IReference& reference = *shown->match.setup.reference;
    // With this much health the four units outlast the whole barrage; a defeat would change the
    // set of nodes compared below.
    for (int unitId = 0; unitId < 4; ++unitId) unit(unitId).health = unit(unitId).maxHealth = 1e9;
    unit(1).position = {-10, 0, -4};
    unit(3).position = {10, 0, -4};
    for (const auto* drop : reference.GetAll<EffectSupplyDropRef>()) {
        shown->match.Give(0, drop->effectRef->id.id().c_str());
    }
    Advance(9);
    // Counted after the supplies given above have had nine seconds to play out, because the final
    // count must equal this one.
    const size_t nodesAtRest = Scenes::FindAll<Transform>().size();

    for (const auto* shot : reference.GetAll<LaunchProjectileEffectRef>()) {
        // A summoned unit would stay on the field with its view and spoil the comparison of node
        // counts.
        if (As<SummonUnitEffectRef>(shot->onCompleteEffectRef)) continue;
        shown->CastAt(shot, 0, {6, 1, 0}, {10, 1, 0});
        shown->CastAt(shot, ShownMatch::opponent, {-6, 1, 0}, {-10, 1, 0});
        Advance(0.1);
    }
    Advance(14);
    EXPECT_EQ(Scenes::FindAll<Transform>().size(), nodesAtRest);

    std::set<std::string> sounds(shown->sounds->lines.begin(), shown->sounds->lines.end());
    EXPECT_THAT(sounds,
                testing::IsSupersetOf({"play hit", "play zap", "play freeze", "play burn", "play heal"}));
    // Cutting the five characters of "play " turns "play hit" into "Sounds/hit". A recorded line
    // shorter than five characters would make substr throw.
    for (const std::string& line : sounds) EXPECT_TRUE(Resources::Exists("Sounds/" + line.substr(5))) << line;
}

TEST_F(EffectContentTest, TheSameGunLooksHostileOnlyInAnOpponentsHands) {
    shown->isRunning = true;
    // Units 0 and 1 are on the same side, so two of the three shots take the default look and one
    // the hostile look.
    for (const int casterId : {0, 1, ShownMatch::opponent}) {
        shown->CastAt(shown->match.Get<EffectRef>("id_effect_cannon_shot"), casterId, {0, 1, -5}, {0, 1, 5});
    }
    Step(3);
    EXPECT_EQ(Showing("vfx_s_projectile_base_default"), 2);
    EXPECT_EQ(Showing("vfx_s_projectile_bullet_mob"), 1);
}

TEST_F(EffectContentTest, StartedProtectionsThatShareAnIdEachShowAShield) {
    std::vector<Ptr<ModifyBehaviourEffect>> protections;
    for (const int unitId : {0, 1}) {
        protections.push_back(MakeProtectionEffect(*shown->match.world().trackRef(), 5));
        shown->match.player(unitId).AddEffect(protections.back(), {1, 0, 1});
        // Both protections get one id on different units; views keyed by that id alone would merge
        // into a single shield.
        protections.back()->instanceId = 7;
    }
    shown->Publish();
    EXPECT_EQ(Showing("Shield"), 0);
    // An elapsed time above zero marks a protection as started, which is why the first publish
    // shows nothing.
    for (const auto& protection : protections) protection->elapsedTime = 0.025f;
    shown->Publish();
    EXPECT_EQ(Showing("Shield"), 2);
}

TEST_F(EffectContentTest, TheEndOfTheMatchReturnsRunningAndFinishingVisualsAtOnce) {
    shown->isRunning = true;
    shown->CastAt(shown->match.Get<EffectRef>("id_effect_nuke_blast"), 0, {}, {});
    Advance(0.4);
    shown->CastAt(shown->match.Get<EffectRef>("id_effect_mortar_blast"), 0, {}, {});
    Step(3);
    EXPECT_EQ(Showing("Fireball"), 2);
    // No step runs between End and the count, so both blasts must be handed back within the call
    // itself.
    shown->End();
    EXPECT_EQ(Showing("Fireball"), 0);
}

}  // namespace
}  // namespace Tav::Kel
