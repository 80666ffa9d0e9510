/*
 * Checks the binary form of a reference store, from the bytes of single values to whole streams
 * that are cyclic, damaged or cut short. The store tests load records from XML through the shared
 * fixture, write them with StreamOf and mostly read them back with ReadStream to compare the
 * graph. The value tests call the formatters directly, with a small context in place of the string
 * and object tables. Several expectations are literal bytes, so they depend on the type ids and
 * the version that the fixture registers.
 */
#include <fmt/ranges.h>

#include "reference/binary/byte_codec.h"
#include "reference/binary/formatter.h"
#include "reference/binary/serializer.h"
#include "test_records.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string Hex(const Bytes& bytes) {
    return fmt::format("{:02X}", fmt::join(bytes, ""));
}

Bytes StreamOf(const Reference& reference) {
    MemoryStream stream;
    reference.Serialize(stream);
    return stream.Data();
}

Ptr<Reference> ReadStream(Bytes bytes) {
    MemoryStream stream(std::move(bytes));
    return Reference::CreateFromStream(stream);
}

class BinaryFormTest : public RecordsTest {
protected:
    // The byte test and the damage test both rely on the exact layout of this 105-byte store, so a
    // longer id here would move the offsets they use.
    Ptr<Reference> VersionOnly() {
        return Load(Group("ReferenceVersionRef", {"id='id_reference_version' version='1'"}));
    }
};

/// Knows no objects, and gives every text the id of its length.
struct LengthContext final : Serialization::ISerializationContext, Serialization::IDeserializationContext {
    int32_t GetObjectId(TypedPtr) override { return Serialization::Missing; }
    int32_t GetStringId(std::string_view text) override { return static_cast<int32_t>(text.size()); }
    TypedPtr GetObjectById(int32_t) const override { return {}; }
    const std::string* GetStringById(int32_t id) const override {
        // Static, because the caller receives a pointer into the array. Only ids 0 to 2 have an
        // entry, so a text must be empty, "x" or "yy" to read back equal.
        static const std::string texts[] = {"", "x", "yy"};
        return id == Serialization::Missing ? nullptr : &texts[id];
    }
};

template <class T>
void ExpectEncoding(const T& value, const std::string& hex) {
    const Serialization::Formatter& formatter = Serialization::StaticCaches::GetFormatter(TypeOf<T>());
    LengthContext context;
    Bytes bytes;
    // Serialize returns the size it wrote, and resizing to that leaves just the encoded bytes for
    // the comparison.
    bytes.resize(formatter.Serialize(bytes, 0, &value, context));
    EXPECT_EQ(Hex(bytes), hex);
    T read{};
    EXPECT_EQ(formatter.Deserialize(bytes, 0, &read, context), std::ssize(bytes)) << hex;
    EXPECT_TRUE(read == value) << hex;
}

TEST_F(BinaryFormTest, EachKindOfValueHasItsBytes) {
    ExpectEncoding(true, "01");
    ExpectEncoding(0.5f, "0000003F");
    // An enum takes two bytes, and a number without a name survives the round trip: -2 is FFFE,
    // stored low byte first.
    ExpectEncoding(static_cast<Shape>(-2), "FEFF");
    ExpectEncoding(EntityRefId(), "FFFFFFFF");
    ExpectEncoding(EntityRefId::Null, "00000000");
    // A plain empty string is written as the missing id -1, while an optional that holds an empty
    // text keeps id 0. Lists make the same distinction through their count: -1 for no list, 0 for
    // an empty one.
    ExpectEncoding(std::string(), "FFFFFFFF");
    ExpectEncoding(std::optional<std::string>(""), "00000000");
    ExpectEncoding(std::optional<std::vector<int32_t>>(), "FFFFFFFF");
    ExpectEncoding(std::optional(std::vector<int32_t>()), "00000000");
    ExpectEncoding(std::vector<std::vector<int16_t>>{{1}, {}},
                   "02000000"
                   "010000000100"
                   "00000000");
    ExpectEncoding(std::pair<uint8_t, double>(9, 1),
                   "09"
                   "000000000000F03F");
    // Entries stay in insertion order, so "yy" (id 2) is written before "x" (id 1).
    ExpectEncoding(OrderedMap<EntityRefId, int64_t>{{"yy", 5}, {"x", 7}},
                   "02000000"
                   "020000000500000000000000"
                   "010000000700000000000000");
    // One tick is 100 nanoseconds, which gives 0 seconds and then hex 64.
    ExpectEncoding(DateTime::UnixEpoch() + TimeSpan(1),
                   "0000000000000000"
                   "64000000");
    // Both parts carry the sign: -1 second, then -500000000 nanoseconds, which is E2329B00 with
    // the low byte first.
    ExpectEncoding(TimeSpan::FromSeconds(-1.5),
                   "FFFFFFFFFFFFFFFF"
                   "009B32E2");
}

TEST_F(BinaryFormTest, TimesOutOfRangeAreRefused) {
    const auto time = [](int64_t seconds, int32_t nanoseconds) {
        Bytes bytes;
        // The inner call writes the seconds at 0 and returns the offset at which the nanoseconds
        // follow.
        ByteCodec::Write(bytes, ByteCodec::Write(bytes, 0, seconds), nanoseconds);
        return bytes;
    };
    // This is the last second of the year 9999. One second more is already refused.
    EXPECT_EQ(ByteCodec::ReadDateTime(time(253402300799, 0), 0), DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(FailureOf([&] { ByteCodec::ReadDateTime(time(253402300800, 0), 0); }),
              "Timestamp contains invalid values: Seconds=253402300800; Nanos=0");
    EXPECT_THROW(ByteCodec::ReadDateTime(time(INT64_MAX, 0), 0), InvalidOperationException);
    // Seconds and nanoseconds of opposite signs are not a normalized duration.
    EXPECT_EQ(FailureOf([&] { ByteCodec::ReadTimeSpan(time(1, -1), 0); }),
              "Duration was not a valid normalized duration");
}

// Pins the whole stream. The fixture's version comes first with its low byte leading, and D3 and
// D2 are the type ids 211 and 210 of the container and the version record.
TEST_F(BinaryFormTest, AStoreOfOneRecordHasTheseBytes) {
    // clang-format off
    EXPECT_EQ(Hex(StreamOf(*VersionOnly())),
              "51E69C7F6DCCA1D0"
              "02000000" "00000000" "14000000"
              "24000000" "D3000000" "14000000" "01000000" "00000000" "01000000"
                         "D2000000" "10000000" "00000000" "01000000"
              "02000000" "00000000" "18000000"
              "1D000000" "14000000" "69645F7265666572656E63655F76657273696F6E" "01000000" "31");
    // clang-format on
}

TEST_F(BinaryFormTest, AGraphWithCyclesReadsBackAndRunsItsHooks) {
    const Bytes bytes = StreamOf(
        *Load(Group("KitRef", {"id='k' text='w' wheels='v,w' price='' numbers='1,2' date='2020-02-03'"}) +
              Group("WheelRef", {"id='v' next='w'", "id='w' next='v'"})));
    const auto read = ReadStream(bytes);
    const KitRef& kit = *read->Get<KitRef>("k");
    EXPECT_THAT(kit.wheels, ElementsAre(read->Get<WheelRef>("v"), read->Get<WheelRef>("w")));
    EXPECT_EQ(kit.wheels[0]->next->next, kit.wheels[0]);
    // The hook ran on the store that was read, and it counts both wheels because WheelRef derives
    // from PartRef.
    EXPECT_EQ(kit.wheels[0]->seenAtLoad, 2);
    // Equal texts share one entry: "k", "v" and "w" make three, although "w" is both an id and the
    // text of the kit.
    EXPECT_EQ(read->Serialize().stringTable.size(), 3u);
    EXPECT_EQ(StreamOf(*read), bytes);
}

// An empty attribute is the missing text, so only the binary form can carry an empty one.
TEST_F(BinaryFormTest, AMissingTextStaysApartFromAnEmptyOne) {
    const Ptr<Reference> loaded = Load(Group("KitRef", {"id='0'", "id='1' note=''", "id='2' note='a'"}));
    const std::optional<std::string> fromXml[] = {std::nullopt, std::nullopt, "a"};
    const std::optional<std::string> notes[] = {std::nullopt, "", "a"};
    EntityDictionary entities;
    for (int i = 0; i < 3; ++i) {
        const EntityRefId id(std::to_string(i));
        EXPECT_EQ(loaded->Get<KitRef>(id)->note, fromXml[i]) << i;
        // Works on a copy, so the loaded record keeps the note that came from XML.
        const auto kit = Make<KitRef>(*loaded->Get<KitRef>(id));
        kit->note = notes[i];
        entities.insert_or_assign(kit->id, kit);
    }

    const SerializedData data = Reference(entities).Serialize();
    // The string table holds offsets into the string data, where each text starts with its length.
    // The missing note of record 0 adds no entry.
    std::vector<int32_t> lengths;
    for (const int32_t offset : data.stringTable)
        lengths.push_back(ByteCodec::Read<int32_t>(data.stringData, offset));
    EXPECT_THAT(lengths, ElementsAre(1, 1, 1, 0, 1));  // The ids, then the empty text and "a".
    const auto read = ReadStream(StreamOf(Reference(entities)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->Get<KitRef>(EntityRefId(std::to_string(i)))->note, notes[i]) << i;
}

TEST_F(BinaryFormTest, ALinkedRecordOutsideTheDictionaryStaysAlive) {
    EntityDictionary entities = LoadEntities(Group("PartRef", {"id='a' next='b'", "id='b'"}));
    // The link from "a" is a raw pointer, so this owner has to keep "b" alive once the dictionary
    // drops it.
    const Ptr<EntityRef> unlisted = entities.at("b");
    entities.erase("b");
    const auto read = ReadStream(StreamOf(Reference(entities)));
    EXPECT_EQ(read->Get<PartRef>("a")->next->id, EntityRefId("b"));
}

TEST_F(BinaryFormTest, EveryDamagedNumberAndEveryCutFails) {
    const Bytes good = StreamOf(*VersionOnly());
    // The counts, offsets, type ids, lengths and ids of the stream; record lengths are not consulted.
    for (const int32_t offset : {8, 12, 16, 20, 24, 32, 36, 40, 44, 52, 56, 60, 64, 68, 72, 76, 100}) {
        // -2 differs from the missing id -1, and 212 is both one above the highest registered type
        // id and past the end of the stream.
        for (const int32_t number : {-2, 212, INT32_MAX, INT32_MIN}) {
            Bytes bad = good;
            ByteCodec::Write(bad, offset, number);
            EXPECT_THROW(ReadStream(bad), Exception) << number << " at " << offset;
        }
    }
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_THROW(ReadStream(Bytes(good.begin(), good.begin() + length)), EndOfStreamException);
    }

    // Offset 40 holds the object id of the only record. Id 0 is the container itself, which is not
    // a record, so the cast fails.
    Bytes selfLink = good;
    ByteCodec::Write(selfLink, 40, 0);
    EXPECT_THROW(ReadStream(selfLink), InvalidCastException);
    // Twelve zero bytes are enough to hold a version, so the mismatch is reported rather than the
    // end of the stream.
    EXPECT_EQ(FailureOf([] { ReadStream(Bytes(12)); }),
              "Binary serialied data version mismatch received 0, expected -3413222271905634735");
}

TEST_F(BinaryFormTest, AClassWithoutATypeIdIsNeverWrittenAsItsBase) {
    struct Unlisted : PartRef {
    } unlisted;
    PartRef root;
    root.next = &unlisted;
    const auto write = [&](const PartRef& part) {
        Serialization::Serializer::Serialize(TypedPtrTo(part), 1, 0,
                                             [&](auto& line) { logged.push_back(line); });
    };
    // The argument is a PartRef reference, yet the write fails, so the type id is looked up by the
    // actual class of the object.
    EXPECT_EQ(FailureOf([&] { write(unlisted); }), "Only serializables are supported");
    EXPECT_THROW(write(root), InvalidCastException);
    // Only the root reached the log before its link to the unlisted part failed.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("id: 0, instance: PartRef, offset: 0, destination ")));
}

}  // namespace
}  // namespace Tav::Testing
