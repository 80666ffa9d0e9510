/*
 * Checks how a store is built from XML and how records are looked up in it. Each fixture test
 * starts with the classes registered by the RecordsTest constructor, then passes groups of records
 * to Load, which parses them, links them and builds the store. The tests cover the order and
 * lookup rules of the plain and the cached store, the conversion of attribute texts by member
 * type, and the messages of failed loads. Warnings of the reader end up in the fixture's log.
 */
#include "reference/registration.h"
#include "reference/xml_reference_reader.h"
#include "test_records.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

using ReferenceTest = RecordsTest;
using XmlReaderTest = RecordsTest;

TEST(EntityRefIdTest, TheAbsentIdDiffersFromTheEmptyOneAndSortsFirst) {
    EXPECT_TRUE(EntityRefId().IsNull());
    EXPECT_TRUE(EntityRefId::Null.IsNull());
    EXPECT_NE(EntityRefId(), EntityRefId::Null);
    EXPECT_LT(EntityRefId(), EntityRefId::Null);
    // Ids compare by character code, where "B" (66) comes before "a" (97), not alphabetically
    // without case.
    EXPECT_LT(EntityRefId("B"), EntityRefId("a"));
}

// A request for PartRef also returns the derived WheelRef records. The plain store lists them in
// load order, a1 b1 a2, while the cached one puts all of one class before the next.
TEST_F(ReferenceTest, OnlyTheCachedStoreGroupsByClass) {
    const auto reference =
        Load(Group("PartRef", {"id='a1'"}) + Group("WheelRef", {"id='b1'"}) + Group("PartRef", {"id='a2'"}));
    const CachedReference cached(reference);
    EXPECT_EQ(IdsOf(reference->GetAll<PartRef>()), "a1 b1 a2 ");
    EXPECT_EQ(IdsOf(cached.GetAll<PartRef>()), "a1 a2 b1 ");
    EXPECT_EQ(IdsOf(cached.GetAll<WheelRef>()), "b1 ");
    EXPECT_TRUE(cached.GetAll<KitRef>().empty());
    EXPECT_EQ(cached.Count(), 3);
    EXPECT_EQ(cached.Get<PartRef>("a1")->seenAtLoad, 3);
}

// Get tells an unknown id from a record of another class by the exception it throws. Find returns
// null for both, and for an absent id.
TEST_F(ReferenceTest, GetFailsWhereFindGivesNull) {
    const CachedReference reference(Load(Group("PartRef", {"id='a'"})));
    EXPECT_EQ(FailureOf([&] { reference.Get<KitRef>("id_none"); }),
              "EntityRef 'id_none' of type 'KitRef' is not found");
    EXPECT_THROW(reference.Get<KitRef>("a"), InvalidCastException);
    EXPECT_EQ(reference.Find<KitRef>("a"), nullptr);
    EXPECT_EQ(reference.Find<PartRef>(EntityRefId()), nullptr);
}

TEST_F(ReferenceTest, RefusesANullRecordAndAMissingRegistration) {
    EXPECT_THROW(Reference(EntityDictionary{{"a", nullptr}}), NullReferenceException);
    // This outlives the test, and the constructor of the next fixture sets the version again.
    // Without a version even an empty store is refused.
    GeneratedCodeVersion::Unset();
    EXPECT_THAT(FailureOf([] { Reference(EntityDictionary{}); }),
                HasSubstr("please call SerializationInitializer"));
}

// The odd spellings are deliberate. Flags ignore case and outer spaces, a comma works as the
// decimal sign of a float, empty entries in a number list are dropped, and texts in a list keep
// their spaces. A price without a number reads as 0, and an attribute that matches no member is
// ignored.
TEST_F(XmlReaderTest, ConvertsByTheDeclaredType) {
    const auto reference =
        Load(Group("KitRef",
                   {"id='k' flag=' TRUE' count='-7' ratio='0,75' text='a&amp;b' shape='Square' other='x' "
                    "date='2020-02-03T04:05:06Z' span='1.02:03' numbers='3,,4' words='a, b' "
                    "wheels='w,w' price='sc=100,hc=' unknown='ignored'"}) +
             Group("WheelRef", {"id='w' next='w'"}));
    const KitRef& kit = *reference->Get<KitRef>("k");
    const WheelRef* wheel = reference->Get<WheelRef>("w");
    EXPECT_EQ(std::tie(kit.flag, kit.count, kit.ratio, kit.text), std::tuple(true, -7, 0.75f, "a&b"));
    EXPECT_EQ(kit.shape, Shape::Square);
    EXPECT_EQ(kit.other, EntityRefId("x"));
    EXPECT_EQ(kit.date.ToIsoString(), "2020-02-03T04:05:06.0000000");
    // The text 1.02:03 means 1 day, 2 hours and 3 minutes.
    EXPECT_EQ(kit.span, TimeSpan(1, 2, 3, 0));
    EXPECT_THAT(*kit.numbers, ElementsAre(3, 4));
    EXPECT_THAT(kit.words, ElementsAre("a", " b"));
    // Links resolve to the one loaded record, so a repeated id gives the same pointer twice and a
    // record may link to itself.
    EXPECT_THAT(kit.wheels, ElementsAre(wheel, wheel));
    EXPECT_THAT(*kit.price, ElementsAre(Pair(EntityRefId("sc"), 100), Pair(EntityRefId("hc"), 0)));
    EXPECT_EQ(wheel->next, wheel);
}

TEST_F(XmlReaderTest, AnEmptyAttributeIsNotAMissingOne) {
    const auto reference = Load(Group("KitRef", {"id='k' numbers='' other='' count='' flag='' date=''"}));
    const KitRef& kit = *reference->Get<KitRef>("k");
    // An empty attribute gives a list with no entries, while the price, which has no attribute at
    // all, stays without a value.
    EXPECT_EQ(kit.numbers, std::vector<int32_t>());
    EXPECT_FALSE(kit.price);
    EXPECT_FALSE(kit.other.HasText());
}

// The count of the first record is not a number, so the load succeeds only because a replaced
// record is never converted. The new record takes over the position of the old one, even with
// another class.
TEST_F(XmlReaderTest, ALaterRecordReplacesAnEarlierOneInItsPlace) {
    const auto reference = Load(Group("KitRef", {"id='x' count='never read'", "id='y'"}) +
                                Group("PartRef", {"id='x' next='x'"}));
    EXPECT_EQ(IdsOf(reference->GetAll<EntityRef>()), "x y ");
    EXPECT_NE(reference->Get<PartRef>("x")->next, nullptr);
}

TEST_F(XmlReaderTest, ReadsOnPastEmptyTablesEmptyGroupsAndUnknownClasses) {
    // The text closes the table that LoadEntities opened, which leaves an empty table, a foreign
    // element and then a second table with the groups.
    const auto reference =
        Load("</table><note/><table>" + Group("KitRef", {}) + Group("GoneRef", {"id='g'"}) + "<!-- note -->" +
             Group("PartRef", {"id='p'"}));
    EXPECT_EQ(IdsOf(reference->GetAll<EntityRef>()), "p ");
    EXPECT_THAT(logged, ElementsAre("Failed To find GoneRef"));
    EXPECT_TRUE(XMLReferenceReader::CreateFromXML("<reference/>").empty());
}

TEST_F(XmlReaderTest, BadDataFailsTheLoad) {
    // Each case holds a class, the attributes of one record and a part of the expected message.
    // The arrows come from FailureOf, which joins an error with its causes, so a bad list entry
    // names the list first and then the entry. Integers take no decimal comma and must fit 32
    // bits, and enum names must match in case and stand alone.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"KitRef", "", "No attributes in record"},
        {"KitRef", "count='1'", "has no id"},
        {"KitRef", "id=''", "has an empty id"},
        {"KitRef", "id='k' id='l'", "line 1: Repeated attribute 'id'"},
        {"KitRef", "id='k' count=1", "Malformed XML"},
        {"KitRef", "id='k' count='1,5'", "Failed to read object: Int32, 1,5 <- "},
        {"KitRef", "id='k' count='3000000000'", "Failed to read object: Int32, 3000000000 <- "},
        {"KitRef", "id='k' numbers='1,x'", "List<Int32>, 1,x <- Failed to read object: Int32, x <- "},
        {"KitRef", "id='k' shape='square'", "Failed to read object: Shape, square"},
        {"KitRef", "id='k' shape='Round,Square'", "Failed to read object: Shape"},
        {"KitRef", "id='k' shape=''", "Failed to read object: Shape"},
        {"KitRef", "id='k' span=''", "TimeSpan cannot be empty"},
        {"KitRef", "id='k' price='a=1=2'", "Pair format in dictionary is wrong"},
        {"KitRef", "id='k' price='a=1,a=2'", "same key"},
        {"KitRef", "id='k' price='=1'", "key cannot be empty"},
        {"KitRef", "id='k' wheels='k'", "Unable to cast object of type 'KitRef' to type 'WheelRef'"},
        {"PartRef", "id='p' next='q'",
         "Failed to read object: PartRef, q <- Key:q not fount of type:PartRef"},
        {"PartRef", "id='p' seenAtLoad='1'", "PartRef.seenAtLoad cannot be set"},
        {"ReferenceContainer", "id='c'", "Unable to cast"}};
    for (const auto& [refClass, attributes, message] : cases) {
        EXPECT_THAT(FailureOf([&] { Load(Group(refClass, {attributes})); }), HasSubstr(message))
            << attributes;
    }
    // The id exists here, but its record is a KitRef, which a PartRef link cannot hold.
    EXPECT_THROW(Load(Group("KitRef", {"id='k'"}) + Group("PartRef", {"id='p' next='k'"})),
                 InvalidCastException);
}

}  // namespace
}  // namespace Tav::Testing
