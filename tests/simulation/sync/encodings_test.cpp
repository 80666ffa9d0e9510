/*
 * Checks that the binary, JSON and zipped JSON encodings give back what was written and refuse
 * what they cannot represent. A small registered type goes through a fixture whose binary
 * serializer and JSON encoder share one reference, so a record resolves to the same pointer before
 * and after a trip. The binary tests pin exact bytes first, then cut or alter such bytes to
 * provoke errors. A real command then passes through each protocol serializer, and the zip layer
 * is tested alone.
 */
#include <gmock/gmock.h>

#include "content/combat/cards.h"
#include "foundation/json/json.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/sync/binary_serializer.h"
#include "simulation/sync/sync_commands.h"
#include "simulation/sync/zipper.h"
#include "support/content/load_reference.h"

namespace Tav::Kel {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The members cover states that a format may confuse: missing against empty, an absent id against
// a null one, a record held by plain pointer, and a list that can share objects or lead back to
// its owner.
struct Sample : virtual Object {
    std::optional<std::string> text;
    NullableList<int> numbers;
    Amounts amounts;
    TimeSpan span;
    DateTime date = DateTime::UnixEpoch();
    const CardRef* card = nullptr;
    EntityRefId id;
    std::vector<Ptr<Sample>> others;
};

class Encodings : public testing::Test {
protected:
    static SerializationCore SampleCore() {
        // The order of these calls is the order of the fields in a binary message. Moving one
        // breaks the expected bytes in BinaryLayout and the offsets used in
        // BinaryRefusesDamagedMessages.
        TypeRegistry::Global()
            .Class<Sample>("EncodingSample")
            .Member<&Sample::text>("text")
            .Member<&Sample::numbers>("numbers")
            .Member<&Sample::amounts>("amounts")
            .Member<&Sample::span>("span")
            .Member<&Sample::date>("date")
            .Member<&Sample::card>("card")
            .Member<&Sample::id>("id")
            .Member<&Sample::others>("others");
        return SerializationCore({&TypeOf<Sample>()});
    }

    Ptr<Sample> RoundTrip(const Ptr<Sample>& value) {
        return binary.Deserialize<Sample>(binary.Serialize(value));
    }

    // The order of the records gives their numbers in a binary message: shell is 0 and kind is 1.
    const Ptr<IReference> reference = LoadReference(R"(
        <records refClass="CardRef"><record id="shell"/></records>
        <records refClass="CardTypeRef"><record id="kind"/></records>)");
    const SerializationCore core = SampleCore();
    // Members are initialized in the order of declaration, so reference and core must stay above
    // this line.
    BinarySerializer binary{reference, 16, 1, core};
    const Ptr<IJSON> json = SyncProtocolSerializer_JSON::CreateJSON(reference);
    const Ptr<Sample> sample = Make<Sample>();
};

TEST_F(Encodings, BinaryLayout) {
    sample->text = "abc";
    sample->amounts["x"] = 5;
    sample->span = TimeSpan::FromSeconds(1.5);
    sample->date = DateTime::UnixEpoch().AddSeconds(2);
    sample->card = reference->Get<CardRef>("shell");
    // The expected body starts after an 8-byte header. Its size field counts what follows that
    // field: 68 bytes are listed, and without the 2 of the size itself that leaves 66. The span of
    // 1.5 seconds is 1 whole second in 8 bytes, then 500,000,000 nanoseconds (0x1DCD6500, lowest
    // byte first) in 4.
    const Bytes message = binary.Serialize(sample);
    // clang-format off
    const Bytes record = {
        66, 0, 0, 0,                                          // size, type id
        3, 0, 0, 0, 'a', 'b', 'c',                            // text
        255, 255, 255, 255,                                   // numbers: missing
        1, 0, 0, 0, 1, 0, 0, 0, 'x', 5, 0, 0, 0, 0, 0, 0, 0,  // amounts
        1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x65, 0xCD, 0x1D,       // span
        2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                   // date
        0, 0, 0, 0,                                           // card: the first record
        255, 255, 255, 255,                                   // id: absent
        0, 0, 0, 0,                                           // others: empty
    };
    // clang-format on
    EXPECT_EQ(Bytes(message.begin() + 8, message.end()), record);
    EXPECT_EQ(binary.Serialize(RoundTrip(sample)), message);
    EXPECT_EQ(RoundTrip(sample)->card, sample->card);
}

// A missing list has the length -1 and an empty one 0, so both survive the trip as different
// values. The untouched text shows that missing stays missing.
TEST_F(Encodings, BinaryTellsEmptyFromMissing) {
    sample->numbers = std::vector<int>();
    sample->id = EntityRefId::Null;
    const Ptr<Sample> copy = RoundTrip(sample);
    EXPECT_FALSE(copy->text);
    EXPECT_FALSE(copy->numbers.IsNull());
    EXPECT_EQ(copy->id, EntityRefId::Null);
}

TEST_F(Encodings, BinaryKeepsSharingAndCycles) {
    const auto shared = Make<Sample>();
    sample->others = {shared, nullptr, shared, sample};
    const Ptr<Sample> copy = RoundTrip(sample);
    ASSERT_NE(copy->others.at(0), nullptr);
    // Comparing with the copy's own pointers shows that the shared object was read once, and that
    // the loop leads to the new root and not to the old one.
    EXPECT_THAT(copy->others, testing::ElementsAre(copy->others[0], nullptr, copy->others[0], copy));
    // Each list holds a Ptr to the very object that owns it, so the loops are broken by hand
    // before the test ends.
    sample->others.clear();
    copy->others.clear();
}

TEST_F(Encodings, BinaryRefusesWhatItCannotWrite) {
    // Of the empty message, 10 bytes are the header and the size field, which the limit does not
    // count. Filling the body up to 65536 goes one byte over, and dropping one character reaches
    // the largest size that still passes.
    const size_t emptyBody = binary.Serialize(sample).size() - 10;
    sample->text = std::string(65536 - emptyBody, 'a');
    EXPECT_THAT([&] { binary.Serialize(sample); },
                ThrowsMessage<Exception>(HasSubstr("is 65536 and maxSize is 65535")));
    sample->text->pop_back();
    EXPECT_EQ(RoundTrip(sample)->text, sample->text);

    // The reference does not hold this record, so there is no number to write for it.
    const CardRef stranger;
    sample->card = &stranger;
    EXPECT_THROW(binary.Serialize(sample), KeyNotFoundException);
    EXPECT_THAT(
        [&] { binary.Serialize(Make<SyncCMD_Abandon>()); },
        ThrowsMessage<Exception>(HasSubstr("Failed to find StateFormatter for type SyncCMD_Abandon")));
}

TEST_F(Encodings, BinaryRefusesDamagedMessages) {
    sample->others = {Make<Sample>()};
    const Bytes message = binary.Serialize(sample);
    // Each proper prefix must fail, whether the cut falls in the header, inside a field or between
    // two fields.
    for (size_t length = 0; length < message.size(); ++length) {
        EXPECT_THROW(binary.Deserialize<Sample>(ByteSpan(message).first(length)), Exception) << length;
    }

    // The offsets fit a message with no text, numbers or amounts, so they shift if a member is
    // added before them. The text length, for example, takes bytes 12 to 15, and 0x7F in its top
    // byte claims far more data than there is. The only object ids in use are 0 and 1, so 2 points
    // at nothing.
    const struct {
        const char* what;
        size_t offset;
        uint8_t byte;
    } faults[] = {
        {"version", 7, 1},         {"body size", 8, 255},     {"type id", 10, 1},
        {"text length", 15, 0x7F}, {"list length", 19, 0x7F}, {"negative count", 23, 0x80},
        {"nanoseconds", 47, 0x7F}, {"date", 42, 0x7F},        {"record id", 51, 0},
        {"object id", 60, 2},
    };
    for (const auto& fault : faults) {
        Bytes damaged = message;
        damaged.at(fault.offset) = fault.byte;
        EXPECT_THROW(binary.Deserialize<Sample>(damaged), Exception) << fault.what;
    }

    Bytes wrongClass = message;
    // Bytes 48 to 51 hold the card. Record 1 exists, but it is a CardTypeRef, so the number is
    // valid and only the class is wrong.
    std::ranges::copy(Bytes{1, 0, 0, 0}, wrongClass.begin() + 48);
    EXPECT_THROW(binary.Deserialize<Sample>(wrongClass), InvalidCastException);
    EXPECT_THROW(binary.Deserialize<SyncCMD>(message), InvalidCastException);
    // The intact message still decodes, so the failures above came from the damage and left the
    // serializer usable.
    EXPECT_EQ(binary.Deserialize<Sample>(message)->others.size(), 1u);
}

TEST_F(Encodings, JsonWritesRecordsAsIds) {
    sample->card = reference->Get<CardRef>("shell");
    sample->amounts = {{"z", 1}, {"unknown", 2}};
    const std::string text = json->Encode(sample);
    EXPECT_THAT(text, HasSubstr(R"("card":"shell","id":null)"));
    // Keys keep the order in which they were added, not the alphabetical one, and need no record
    // of that name in the reference.
    EXPECT_THAT(text, HasSubstr(R"({"z":1,"unknown":2})"));

    const auto copy = json->Decode<Ptr<Sample>>(text);
    EXPECT_EQ(copy->card, sample->card);
    EXPECT_EQ(copy->amounts, sample->amounts);
    EXPECT_EQ(json->Decode<Ptr<Sample>>(R"({"id":""})")->id, EntityRefId::Null);
    EXPECT_THROW(json->Decode<Ptr<Sample>>(R"({"card":"unknown"})"), ArgumentException);
    // The id is known here but belongs to another class, which gives a different exception from an
    // unknown id.
    EXPECT_THROW(json->Decode<Ptr<Sample>>(R"({"card":"kind"})"), InvalidCastException);
}

TEST_F(Encodings, CommandsSurviveEachEncoding) {
    const auto command = Make<SyncCMD_EnqueueLaunchProjectileCommand>(1234);
    command->cardIndex = 2;
    command->input = Make<LaunchProjectileCommandInput>();
    command->input->worldPoint = {1, 2, 3};

    const auto plain = Make<SyncProtocolSerializer_JSON>(reference);
    const auto zipped = Make<SyncProtocolSerializer_ZippedJSON>(reference);
    for (const auto& encoding : std::vector<Ptr<ISyncProtocolSerializer>>{
             plain, zipped, SyncProtocolSerializerFactory::CreateDefault(reference)}) {
        const auto copy =
            encoding->Deserialize<SyncCMD_EnqueueLaunchProjectileCommand>(encoding->Serialize(command));
        EXPECT_EQ(copy->clientTimestampMS, 1234);
        EXPECT_EQ(copy->cardIndex, 2);
        EXPECT_EQ(copy->input->worldPoint, command->input->worldPoint);
    }
    // The dump of a zipped message is the plain JSON text. Input that cannot be inflated yields a
    // message instead of an exception, so dumping is possible for any bytes tried here.
    EXPECT_EQ(zipped->DumpDebugString(zipped->Serialize(command)), AsText(plain->Serialize(command)));
    EXPECT_EQ(zipped->DumpDebugString(AsBytes("plain")),
              "SyncProtocolSerializer_ZippedJSON: Wrong input, failed to decompress");
}

TEST(SyncProtocolZipper, InflatesOnlyWholeMessagesOfSaneSize) {
    using namespace SyncProtocolZipper;
    for (const size_t size : {0, 4096, 10'000}) {
        const std::string text(size, 'x');
        Bytes zipped = Zip(text);
        EXPECT_EQ(Unzip(zipped), text);
        // Losing even the last byte must be noticed, also for the empty text.
        zipped.pop_back();
        EXPECT_THROW(Unzip(zipped), InvalidDataException);
    }
    // Zipping does not enforce the limit; inflating does, at one byte above it.
    EXPECT_THROW(UnzipBytes(ZipBytes(Bytes(MaxInflatedSize + 1))), InvalidDataException);
}

}  // namespace
}  // namespace Tav::Kel
