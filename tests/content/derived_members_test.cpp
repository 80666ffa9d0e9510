/*
 * Checks members that are worked out from other records or attributes instead of being read
 * directly. A test loads a small XML set through LoadReference, fetches a record by id and
 * compares its computed lists and look-ups. Expected orders are written as ids, which the Ids
 * helper extracts. The last test covers the opposite direction: naming such a member as an
 * attribute must fail the load.
 */
#include <gmock/gmock.h>

#include "content/abilities/named_abilities.h"
#include "content/combat/cards.h"
#include "content/combat/vehicles.h"
#include "content/meta/chests.h"
#include "content/meta/teams.h"
#include "support/content/load_reference.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <class Record>
std::vector<std::string> Ids(const std::vector<const Record*>& records) {
    std::vector<std::string> ids;
    for (const Record* record : records) ids.push_back(record->id.id());
    return ids;
}

TEST(VehicleRefTest, FindsTheHighestUpgradeNotAboveALevel) {
    const auto reference = LoadReference(R"(
        <records refClass="VehicleRef"><record id="tank"/><record id="bare"/></records>
        <records refClass="VehicleUpgradeRef">
            <record id="five" scooterId="tank" level="5"/>
            <record id="three" scooterId="tank" level="3"/>
            <record id="stray" scooterId="other" level="4"/>
            <record id="three_again" scooterId="tank" level="3"/>
            <record id="one" scooterId="tank" level="1" recoilMin1="1" recoilMax1="2" recoilMin2="3" recoilMax2="4"
                    recoilMin3="5" recoilMax3="6" recoilMin4="7" recoilMax4="8"/>
        </records>)");
    const VehicleRef& tank = *reference->Get<VehicleRef>("tank");
    EXPECT_EQ(tank.GetUpgradeRefForLevel(2)->id, "one");
    // Two upgrades share level 3, and the later record wins. Level 4 falls back to it as well,
    // because "stray" has level 4 but belongs to another vehicle.
    EXPECT_EQ(tank.GetUpgradeRefForLevel(3)->id, "three_again");
    EXPECT_EQ(tank.GetUpgradeRefForLevel(4)->id, "three_again");
    // The level is 64 bits wide: cut to 32 bits, this one would become 0 and throw.
    EXPECT_EQ(tank.GetUpgradeRefForLevel(int64_t{1} << 32)->id, "five");
    // Below the lowest level this variant gives the lowest upgrade, where the plain one throws.
    EXPECT_EQ(tank.GetUpgradeRefForLevelOrDefault(0)->id, "one");
    EXPECT_THAT([&] { tank.GetUpgradeRefForLevel(0); },
                testing::ThrowsMessage<Exception>("Couldn't find level 0 upgrade for 'tank'"));
    EXPECT_EQ(tank.GetMaxUpgradeLevel(), 5);
    EXPECT_THAT(tank.GetUpgradeRefForLevel(1)->recoil(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));

    const VehicleRef& bare = *reference->Get<VehicleRef>("bare");
    // Without upgrades there is no lowest one to fall back to, so the maximum is 0 and the result
    // null.
    EXPECT_EQ(bare.GetMaxUpgradeLevel(), 0);
    EXPECT_EQ(bare.GetUpgradeRefForLevelOrDefault(1), nullptr);
}

TEST(CardRefTest, GathersAbilitiesOfEveryClassAndFindsThemByPosition) {
    const auto reference = LoadReference(R"(
        <records refClass="CardRarityRef"><record id="rare"/><record id="epic"/></records>
        <records refClass="CardRef"><record id="card" rarityRef="rare"/><record id="other" rarityRef="epic"/></records>
        <records refClass="AbilityRef"><record id="four" cardRef="card" level="4"/></records>
        <records refClass="AbilityMineRef">
            <record id="two" cardRef="card" level="2"/>
            <record id="zero" cardRef="card" level="0"/>
            <record id="orphan" level="1"/>
        </records>
        <records refClass="AbilityRef"><record id="two_again" cardRef="card" level="2"/></records>
        <records refClass="AbilityCloneRef"><record id="one" cardRef="card" level="1" clonedCardLevel="rare=3"/></records>)");
    const CardRef& card = *reference->Get<CardRef>("card");
    // Sorted by level, with ties in load order across classes. "zero" is dropped for its level 0
    // and "orphan" for its missing card.
    EXPECT_THAT(Ids(card.GetOrderedAbilities()), ElementsAre("one", "two", "two_again", "four"));
    EXPECT_EQ(card.GetAbilityByLevel(4)->id, "four");
    // The argument is a position counted from 1, not the ability's level, so with four abilities 0
    // and 5 are out of range.
    EXPECT_THROW(card.GetAbilityByLevel(0), ArgumentOutOfRangeException);
    EXPECT_THROW(card.GetAbilityByLevel(5), ArgumentOutOfRangeException);

    const AbilityCloneRef& clone = *reference->Get<AbilityCloneRef>("one");
    // The card's rarity "rare" maps to 3, and the third ability is "two_again", whose own level is
    // 2.
    EXPECT_EQ(clone.GetCloneAbilityRefByCardRef(card)->id, "two_again");
    // The other card is "epic", for which the map has no entry.
    EXPECT_THROW(clone.GetCloneAbilityRefByCardRef(*reference->Get<CardRef>("other")), KeyNotFoundException);
}

TEST(ChestSlotSetRefTest, ListsItsSlotsByOrderAndItsChestsById) {
    const auto reference = LoadReference(R"(
        <records refClass="ChestSlotSetRef"><record id="set"/><record id="unused"/></records>
        <records refClass="ChestSlotRef">
            <record id="late" slotSetRef="set" order="2" limit="-5"/>
            <record id="z" slotSetRef="set" limit="1"/>
            <record id="a" slotSetRef="set"/>
            <record id="loose"/>
        </records>
        <records refClass="ChestRef"><record id="box" slotSetRef="set"/><record id="Box" slotSetRef="set"/></records>)");
    const ChestSlotSetRef& set = *reference->Get<ChestSlotSetRef>("set");
    // Slots without an order come before order 2 and keep their document order, so "z" precedes
    // "a".
    ASSERT_THAT(Ids(set.slotRefs()), ElementsAre("z", "a", "late"));
    // Case matters in this order: the capital B sorts before the small b.
    EXPECT_THAT(Ids(set.chestRefs()), ElementsAre("Box", "box"));
    EXPECT_THAT(reference->Get<ChestSlotSetRef>("unused")->slotRefs(), IsEmpty());

    EXPECT_EQ(set.slotRefs()[0]->GetLimit(), 1);
    // A missing limit and the negative -5 both mean no limit, given as the largest 64-bit value.
    EXPECT_EQ(set.slotRefs()[1]->GetLimit(), INT64_MAX);
    EXPECT_EQ(set.slotRefs()[2]->GetLimit(), INT64_MAX);
}

TEST(TeamsConfigRefTest, SortsBadgesAndSplitsSymbols) {
    const auto reference = LoadReference(R"(
        <records refClass="TeamsConfigRef"><record id="strict" prohibitedSymbols="aé,a"/><record id="lax"/></records>
        <records refClass="TeamBadgeRef"><record id="c" order="3"/><record id="b" order="1"/><record id="a" order="1"/></records>)");
    const TeamsConfigRef& strict = *reference->Get<TeamsConfigRef>("strict");
    // Equal orders keep document order, so "b" stays before "a".
    EXPECT_THAT(Ids(strict.badgeRefs()), ElementsAre("b", "a", "c"));
    // The comma is no separator here: it stays in the text, and so does the repeated "a".
    EXPECT_EQ(strict.prohibitedChars(), u"aé,a");
    EXPECT_EQ(reference->Get<TeamsConfigRef>("lax")->prohibitedSymbols, "");
}

TEST(DerivedMembersTest, AnAttributeThatNamesOneFailsTheLoad) {
    const std::pair<std::string, std::string> members[] = {
        {"VehicleUpgradeRef", "recoil"},       {"TeamsConfigRef", "badgeRefs"},
        {"TeamsConfigRef", "prohibitedChars"}, {"ChestSlotSetRef", "slotRefs"},
        {"ChestSlotSetRef", "chestRefs"},      {"ChestConfigRef", "allSlotSets"}};
    for (const auto& [className, member] : members) {
        // Even an empty value is refused: the presence of the name is enough.
        const std::string xml =
            "<records refClass='" + className + "'><record id='a' " + member + "=''/></records>";
        EXPECT_THAT([&] { LoadReference(xml); },
                    testing::ThrowsMessage<Exception>(className + "." + member + " cannot be set"));
    }
}

}  // namespace
}  // namespace Tav::Kel
