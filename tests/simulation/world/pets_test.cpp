/*
 * Follows a pet through its life beside its owner: the perk it lends, how it turns and follows,
 * and the casts it makes at an opponent or on the owner. Each test runs a small match for a set
 * time and reads the unit, the pet or the collected events.
 */
#include <gtest/gtest.h>

#include "support/simulation/test_match.h"
#include "support/simulation/vector_matchers.h"

namespace Tav::Kel {
namespace {

// Units 0 and 1 come first, so the first pet of these matches gets the next id.
constexpr int petId = 2;

MatchSetup WithPet(const char* id) {
    MatchSetup setup;
    setup.parameters.players[0].petRef = setup.Get<PetRef>(id);
    return setup;
}

TEST(Pets, BringTheirPerkAndTakeItAway) {
    TestMatch match(WithPet("pet_gunner"));
    match.RunFrame();
    EXPECT_EQ(match.Events<PetAddedEvent>().at(0)->petId, petId);
    // The owner's own modifier is there as a control: removing the pet must take its perk away and
    // leave this one.
    match.Give(0, "power");
    match.RunFrame();
    EXPECT_EQ(match.unit(0).desiredSpeed, 7);

    match.world().RemovePet(petId);
    match.Run(50);
    EXPECT_EQ(match.unit(0).desiredSpeed, 5);
    EXPECT_EQ(match.Effects<ModifierEffect>().size(), 1u);
}

TEST(Pets, LeaveNoPerkWhenRemovedBeforeTheirFirstStep) {
    TestMatch match;
    match.world().AddPet(0, match.Get<PetRef>("pet_gunner"));
    // No step has run yet, so the perk is still to be given when the pet goes, and it must not
    // arrive later.
    match.world().RemovePet(petId);
    match.Run(50);
    EXPECT_EQ(match.unit(0).desiredSpeed, 5);
}

TEST(Pets, StayPutInsideTheirBandAndFollowFromBeyondIt) {
    TestMatch match(WithPet("pet_gunner"));
    match.Run(250);
    const PetState& pet = *match.world().GetPet(petId);
    EXPECT_EQ(pet.pos, UVector3(-10, 0, 0));
    // The opponent is at a right angle, and after 250 ms the pet has turned 45 degrees, so it
    // turns gradually.
    EXPECT_NEAR(UVector3::SignedAngle(UVector3::forward, pet.forward, UVector3::up), 45, 0.01);

    match.unit(0).position = {-10, 0, 13};
    match.Run(4250);
    // The pet stops 13 - 6 = 7 short of its owner instead of closing up.
    EXPECT_TRUE(IsNear(pet.pos, {-10, 0, 6}));
    EXPECT_TRUE(IsNear(pet.forward, (match.unit(1).position - pet.pos).normalized()));
    EXPECT_TRUE(IsNear(pet.posOffset, {0, 1.25f, 0}));
}

TEST(Pets, ShootAtTheOwnersTargetOncePerIntervalWhileTheOwnerRuns) {
    TestMatch match(WithPet("pet_gunner"));
    match.Run(2025);
    // The first shot falls exactly on the step that ends here.
    EXPECT_EQ(match.world().GetPet(petId)->lastActionTimestampMS, match.clockMS);
    match.Run(3500);
    EXPECT_EQ(match.unit(1).health, 80);
    EXPECT_EQ(match.Events<PetCastedEffectAtPointEvent>().at(0)->targetPos, UVector3(10, 1, 0));

    match.unit(0).timestampDeadMS = 1;
    match.Run(4000);
    // The count stays at two, as a pet whose owner is dead starts no more casts.
    EXPECT_EQ(match.Events<PetCastedEffectAtPointEvent>().size(), 2u);
}

TEST(Pets, CanCastOnTheirOwner) {
    TestMatch match(WithPet("pet_medic"));
    match.unit(0).health = 50;
    match.Run(5100);
    EXPECT_FLOAT_EQ(match.unit(0).health, 60);
    EXPECT_EQ(match.Events<PetCastedEffectOnTargetEvent>().at(0)->targetId, 0);
}

}  // namespace
}  // namespace Tav::Kel
