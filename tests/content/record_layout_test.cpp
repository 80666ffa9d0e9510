/*
 * Guards the binary form of records: which members are written, in what order and as which bytes.
 * SampleText makes an attribute text from a member's type, SampleRecord does so for a whole
 * record, and Spell turns a loaded value back into the same syntax, so that both ends of a round
 * trip compare as text. The round trip covers type ids 0 to EntityRefTypeId. A hash then pins the
 * layout of those classes, and a few records are checked byte by byte.
 */
#include <gmock/gmock.h>

#include "content/combat/missions.h"
#include "content/registration/serialization_initializer.h"
#include "reference/binary/serializer.h"
#include "reference/registration.h"
#include "runtime/base/date_time.h"
#include "runtime/base/text.h"
#include "runtime/reflection/member_info.h"
#include "support/content/load_reference.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

/// The ids after this one belong to the framework, which has its own tests.
constexpr int EntityRefTypeId = 208;

class RecordLayoutTest : public testing::Test {
protected:
    // Runs before each test body, as the helpers look types up through Creator.
    RecordLayoutTest() { SerializationInitializer::Init(); }
};

/// A valid attribute text that is not the default. `serial` tells the members of a record apart.
std::string SampleText(const TypeInfo& type, int serial) {
    switch (type.kind) {
        case TypeKind::Bool: return "true";
        case TypeKind::Int32: return std::to_string(-serial);
        // Needs more than 32 bits, so a value cut to 32 bits would come back different.
        case TypeKind::Int64: return std::to_string((int64_t{1} << 40) + serial);
        // A quarter is exact in binary, so the text survives the trip through a float.
        case TypeKind::Float: return std::to_string(serial) + ".25";
        case TypeKind::DateTime: return "2031-05-06 07:08:09";
        // The second entry, as the first may be the default. An enumeration with fewer than two
        // entries throws here.
        case TypeKind::Enum: return type.enumInfo.entries.at(1).name;
        // The id that SampleRecord gives to the record of the target class, so the link resolves
        // within the sample set.
        case TypeKind::Link: return "a_" + type.element->Name();
        case TypeKind::Optional: return SampleText(*type.element, serial);
        case TypeKind::List:
            return SampleText(*type.element, serial) + "," + SampleText(*type.element, serial + 100);
        case TypeKind::Map:
            return SampleText(*type.key, serial) + "=" + SampleText(*type.element, serial + 100);
        default: return "text" + std::to_string(serial);
    }
}

/// A value in the syntax of SampleText.
std::string Spell(TypedPtr value) {
    const TypeInfo& type = *value.type;
    if (type.kind == TypeKind::Link || type.kind == TypeKind::Optional) {
        // A link is spelled as the target's id and an optional as the value it holds. "(missing)"
        // matches no sample text, so a lost value makes the comparison fail.
        const TypedPtr held = type.Dereference(value.address);
        if (!held) return "(missing)";
        return type.kind == TypeKind::Link ? static_cast<EntityRef*>(held.Cast(TypeOf<EntityRef>()))->id.id()
                                           : Spell(held);
    }
    if (type.kind == TypeKind::List || type.kind == TypeKind::Map) {
        std::vector<std::string> items;
        for (size_t i = 0; i < type.Count(value.address); ++i) {
            const std::string key =
                type.key ? Spell({type.key, const_cast<void*>(type.KeyAt(value.address, i))}) + "=" : "";
            items.push_back(key + Spell({type.element, type.ItemAt(value.address, i)}));
        }
        return Join(",", items);
    }
    // SampleText writes "true", so the capital of "True" has to go.
    if (type.kind == TypeKind::Bool) return ToLower(type.ToText(value.address));
    if (type.kind == TypeKind::DateTime)
        return static_cast<DateTime*>(value.address)->ToString("yyyy-MM-dd HH:mm:ss");
    return type.ToText(value.address);
}

OrderedMap<const MemberInfo*, std::string> SampleRecord(const TypeInfo& type) {
    OrderedMap<const MemberInfo*, std::string> attributes;
    for (const MemberInfo* member : BinaryMembersOf(type)) {
        // Counted before the member is added, so the first gets 1. The id uses up a number too,
        // although its text does not show it.
        const int serial = static_cast<int>(attributes.size()) + 1;
        attributes[member] = member->name == "id" ? "a_" + type.Name() : SampleText(*member->type, serial);
    }
    return attributes;
}

std::vector<std::string> MemberOrder(const char* className) {
    std::vector<std::string> names;
    for (const MemberInfo* member : BinaryMembersOf(*Creator::FindByName(className)))
        names.push_back(member->name);
    return names;
}

/// The bytes of one record written on its own, as hexadecimal digits.
std::string BytesOf(const std::string& xml, const char* id) {
    const Ptr<IReference> reference = LoadReference(xml);
    const SerializedData data =
        Serialization::Serializer::Serialize(TypedPtrTo(*reference->Get<EntityRef>(id)).MostDerived(), 1, 1);
    // The second entry of the table is where the next record starts and so ends the first; with a
    // single entry the record fills the buffer.
    const size_t end = data.objectTable.size() > 1 ? data.objectTable[1] : data.data.size();
    return fmt::format("{:02X}", fmt::join(data.data.begin(), data.data.begin() + end, ""));
}

std::string Hex(std::string_view spaced) {
    return ReplaceAll(spaced, " ", "");
}

TEST_F(RecordLayoutTest, AFilledRecordOfEveryClassSurvivesXmlAndTheBinaryForm) {
    // Ids 0 to 208 are the 209 classes checked here; the remaining three belong to the framework.
    ASSERT_EQ(Creator::Count(), 212);
    std::string xml;
    for (int typeId = 0; typeId <= EntityRefTypeId; ++typeId) {
        const TypeInfo& type = Creator::TypeById(typeId);
        xml += "<records refClass='" + type.Name() + "'><record";
        for (const auto& [member, text] : SampleRecord(type)) xml += " " + member->name + "='" + text + "'";
        xml += "/></records>";
    }
    const SerializedData binary = Reference::CreateFromDictionary(LoadRecords(xml))->Serialize();
    EXPECT_EQ(binary.version, -3413222271905634735);
    const Ptr<Reference> readBack = Reference::CreateFromData(binary);

    for (int typeId = 0; typeId <= EntityRefTypeId; ++typeId) {
        const TypeInfo& type = Creator::TypeById(typeId);
        const TypedPtr record =
            TypedPtrTo(*readBack->Get<EntityRef>(EntityRefId("a_" + type.Name()))).MostDerived();
        // Stops on a wrong type, since the member addresses below only make sense for `type`.
        ASSERT_EQ(record.type, &type) << type.Name();
        // SampleRecord gives the same texts for the same type, so calling it again yields what
        // went into the XML.
        for (const auto& [member, text] : SampleRecord(type)) {
            EXPECT_EQ(Spell(member->Address(record)), text) << type.Name() << "." << member->name;
        }
    }
    EXPECT_EQ(readBack->Serialize(), binary);
}

TEST_F(RecordLayoutTest, TheLayoutIsTheOneThatTheSchemaVersionStandsFor) {
    std::string layout;
    for (int typeId = 0; typeId <= EntityRefTypeId; ++typeId) {
        const TypeInfo& type = Creator::TypeById(typeId);
        layout += type.Name() + ":";
        for (const auto& [member, text] : SampleRecord(type)) layout += " " + member->name + "=" + text;
        layout += "\n";
    }
    // Covers type order, member names, member order and sample texts, which depend on the kind: a
    // first member that went from int64_t to int would turn 1099511627777 into -1.
    EXPECT_EQ(HashText(layout), -1087419326)
        << "A type id or a member changed: choose a new SchemaVersion, then update this hash.";
}

TEST_F(RecordLayoutTest, MembersAreSortedByNameButForPropertiesAndTemplates) {
    EXPECT_THAT(MemberOrder("DropItemRef"), ElementsAre("count", "groupTag", "itemRefId", "weight", "id"));
    // `template` stands between `missionType` and `region`, not where its own letters would put
    // it.
    EXPECT_THAT(MemberOrder("BattleModeRef"),
                ElementsAre("id", "locName", "missionType", "template", "region", "unlocked"));
    const std::pair<const char*, const char*> runs[] = {
        {"SupplyRef", "order templateOnDeath templateOnKill templateOnSpawn spawnDelayMax"},
        {"MissionStarRef", "minimalMarginSec template starGapHp"},
        {"ChestConfigRef", "displayRarityIds FreeChestsSpawnInterval freeSlotSetRef"},
        {"MatchmakingRewardsRef", "medal_id medals_place_1"},
        {"AbilityHugTimeRef", "cardRef casterMaxSpeedDuration casterMaxSpeedPercent castTime"},
    };
    // Only the order within a run is checked. Case is ignored: "displayRarityIds" comes before
    // "FreeChestsSpawnInterval", and "casterMaxSpeedPercent" before "castTime".
    for (const auto& [className, run] : runs)
        EXPECT_THAT(Join(" ", MemberOrder(className)), testing::HasSubstr(run));
}

TEST_F(RecordLayoutTest, BytesMatchThoseWorkedOutByHand) {
    // The second word equals the record's length in bytes: 3C is 60, made of the seven words shown
    // and 32 zero bytes. Numbers are little-endian, so the float 0.5 is 0000003F and 2 is
    // 00000040.
    EXPECT_EQ(
        BytesOf("<records refClass='CardRef'><record id='card'/></records><records refClass='AbilityRef'>"
                "<record id='a' cardRef='card' castTime='0.5' duration='2' level='1'/></records>",
                "a"),
        Hex("33000000 3C000000 01000000 0000003F 00000040 00000000 01000000") + std::string(64, '0'));

    // A missing text and a missing link are -1, and an enumeration takes two bytes.
    EXPECT_EQ(
        BytesOf("<records refClass='BattleModeRef'><record id='m' missionType='Arc' template='t'/></records>",
                "m"),
        Hex("C0000000 1E000000 00000000 FFFFFFFF 0200 01000000 FFFFFFFF FFFFFFFF"));

    // An int64_t takes eight bytes, so -2 is FE and seven times FF. Texts are numbered as they are
    // first written: "sc" is 0 and "d", written last, is 1.
    EXPECT_EQ(
        BytesOf(
            "<records refClass='DropItemRef'><record id='d' count='-2' itemRefId='sc' weight='7'/></records>",
            "d"),
        Hex("66000000 20000000 FEFFFFFFFFFFFFFF FFFFFFFF 00000000 07000000 01000000"));

    // A missing dictionary is -1 and an empty one 0.
    EXPECT_EQ(BytesOf("<records refClass='OfferPackRef'><record id='p' reward=''/></records>", "p"),
              Hex("7A000000 14000000 00000000 FFFFFFFF 00000000"));

    // One that loading completes is never missing.
    EXPECT_EQ(BytesOf("<records refClass='SetEffectRef'><record id='s'/></records>", "s"),
              Hex("A9000000 10000000 00000000 00000000"));

    // The list begins with its count of 2, followed by Monday as 1 and Friday as 5, two bytes
    // each.
    EXPECT_THAT(
        BytesOf(
            "<records refClass='ExchangerRef'><record id='e' enableEpicRequest='Monday,Friday'/></records>",
            "e"),
        testing::HasSubstr(Hex("02000000 0100 0500")));
}

TEST_F(RecordLayoutTest, TheTemplateAttributeFillsTemplateName) {
    const auto reference =
        LoadReference("<records refClass='MissionStarRef'><record id='s' template='star'/></records>");
    // The XML says `template` while the C++ member is `templateName`.
    EXPECT_EQ(reference->Get<MissionStarRef>("s")->templateName, "star");
}

}  // namespace
}  // namespace Tav::Kel
