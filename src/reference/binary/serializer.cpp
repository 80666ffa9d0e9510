/*
 * Flattens a graph of linked objects into the tables of SerializedData, rebuilds it, and moves
 * those tables through a stream. GraphWriter numbers objects and strings as it meets them; writing
 * one record may queue others, and the work ends when the queue runs out. GraphReader goes the
 * other way in three steps: it loads the strings, creates all objects, then fills them. In both,
 * an id is a position in a table.
 */
#include "reference/binary/serializer.h"

#include <unordered_map>

#include "reference/binary/byte_codec.h"
#include "reference/binary/formatter.h"
#include "reference/registration.h"
#include "runtime/base/format.h"

namespace Tav {
namespace {

// Records carry no description of their members, so only data of exactly the same version can be
// decoded.
void CheckVersion(int64_t version) {
    if (version != GeneratedCodeVersion::version()) {
        throw InvalidDataException(Format("Binary serialied data version mismatch received {0}, expected {1}",
                                          version, GeneratedCodeVersion::version()));
    }
}

// Copies items as they lie in memory, so T must be a plain number type.
template <class T>
void WriteItems(Stream& stream, std::span<const T> items) {
    stream.Write({reinterpret_cast<const uint8_t*>(items.data()), items.size_bytes()});
}

template <class T>
void WritePart(Stream& stream, const std::vector<T>& part) {
    // Counts items, not bytes: three int32 values give the count 3 followed by 12 bytes.
    const auto count = static_cast<int32_t>(part.size());
    WriteItems<int32_t>(stream, {&count, 1});
    WriteItems<T>(stream, part);
}

template <class T>
void ReadItems(Stream& stream, std::span<T> items) {
    stream.ReadExactly({reinterpret_cast<uint8_t*>(items.data()), items.size_bytes()});
}

template <class T>
T ReadNumber(Stream& stream) {
    T number = 0;
    ReadItems<T>(stream, {&number, 1});
    return number;
}

/// A stream need not know its length, so memory grows only as the promised items really arrive.
template <class T>
std::vector<T> ReadPart(Stream& stream, int32_t count) {
    constexpr size_t ItemsPerRead = 1 << 16;
    if (count < 0) throw InvalidDataException(Format("A part of the binary data has the length {0}", count));
    std::vector<T> part;
    while (std::ssize(part) < count) {
        const size_t done = part.size();
        // A count of 100,000 is read as 65,536 items and then 34,464. If the stream ends early,
        // ReadExactly throws before more memory is taken.
        part.resize(std::min(done + ItemsPerRead, static_cast<size_t>(count)));
        ReadItems(stream, std::span(part).subspan(done));
    }
    return part;
}

}  // namespace

// The order of the parts is the stream format and must match ReadFrom.
void SerializedData::WriteTo(Stream& stream) const {
    WriteItems<int64_t>(stream, {&version, 1});
    WritePart(stream, objectTable);
    WritePart(stream, data);
    WritePart(stream, stringTable);
    WritePart(stream, stringData);
}

SerializedData SerializedData::ReadFrom(Stream& stream) {
    SerializedData result;
    result.version = ReadNumber<int64_t>(stream);
    // Read before the version is checked, so a mismatch leaves the stream 12 bytes further on.
    const auto objectCount = ReadNumber<int32_t>(stream);
    CheckVersion(result.version);
    result.objectTable = ReadPart<int32_t>(stream, objectCount);
    result.data = ReadPart<uint8_t>(stream, ReadNumber<int32_t>(stream));
    result.stringTable = ReadPart<int32_t>(stream, ReadNumber<int32_t>(stream));
    result.stringData = ReadPart<uint8_t>(stream, ReadNumber<int32_t>(stream));
    return result;
}

namespace Serialization {
namespace {

bool IsSerializable(TypedPtr object) {
    return object && object.IsExact() && Creator::FindTypeId(*object.type).has_value();
}

// Keeps objects_[id] and objectTable[id] in step: ids are given from 0 in the order of discovery,
// and records are written in that same order.
class GraphWriter final : public ISerializationContext {
public:
    GraphWriter(int32_t expectedObjectCount, int32_t expectedDataSize) {
        if (expectedObjectCount < 1 || expectedDataSize < 0) {
            throw ArgumentOutOfRangeException("The expected sizes must be positive");
        }
        objectToId_.reserve(expectedObjectCount);
        stringToId_.reserve(expectedObjectCount);
        result_.data.reserve(expectedDataSize);
        result_.stringData.reserve(expectedDataSize);
    }

    // Callable only on a temporary, because it moves the result out and leaves the writer used up.
    SerializedData Write(TypedPtr root, const ReferenceErrorLog& logError) && {
        result_.version = GeneratedCodeVersion::version();
        if (!IsSerializable(root.MostDerived()))
            throw NotSupportedException("Only serializables are supported");
        // Gives the root the id 0, which is where GraphReader looks for it.
        GetObjectId(root);
        int32_t offset = 0;
        // Writing an object appends those that it links to.
        for (size_t id = 0; id < objects_.size(); ++id) {
            // Copied, not referenced: serializing it may append to objects_ and move the vector's
            // storage.
            const TypedPtr object = objects_[id];
            result_.objectTable.push_back(offset);
            try {
                const Formatter& formatter = StaticCaches::GetRecordFormatter(*object.type);
                offset += formatter.Serialize(result_.data, offset, object.address, *this);
            } catch (const Exception&) {
                // Logs which object failed and passes the exception on, so no partial result is
                // returned.
                logError(Format("id: {0}, instance: {1}, offset: {2}, destination {3}", id,
                                object.type->FullName(), offset, Format("Byte[{0}]", result_.data.size())));
                throw;
            }
        }
        // Cuts off the spare bytes that WriteBytes adds when it grows a buffer.
        result_.data.resize(offset);
        result_.stringData.resize(stringOffset_);
        return std::move(result_);
    }

    int32_t GetObjectId(TypedPtr object) override {
        if (!object) return Missing;
        // Links to one object through different base classes may hold different addresses. Going
        // to the most derived object first gives them one address and so one id.
        object = object.MostDerived();
        const auto [entry, isNew] = objectToId_.try_emplace(object.address, objects_.size());
        if (isNew) {
            if (!IsSerializable(object)) {
                throw InvalidCastException("A linked " + object.type->FullName() + " is not serializable");
            }
            objects_.push_back(object);
        }
        return entry->second;
    }

    int32_t GetStringId(std::string_view text) override {
        // The size is taken before the insertion, so a new text gets the next free id; a known
        // text keeps its old one.
        const auto [entry, isNew] = stringToId_.try_emplace(std::string(text), stringToId_.size());
        if (isNew) {
            // Points at the length that precedes the text. If the first text is "abc", its entry
            // is 0, its length takes 4 bytes and its characters 3, so the next entry is 7.
            result_.stringTable.push_back(stringOffset_);
            stringOffset_ +=
                ByteCodec::Write(result_.stringData, stringOffset_, static_cast<int32_t>(text.size()));
            stringOffset_ += ByteCodec::WriteBytes(result_.stringData, stringOffset_, AsBytes(text));
        }
        return entry->second;
    }

private:
    SerializedData result_;
    int32_t stringOffset_ = 0;
    std::vector<TypedPtr> objects_;
    std::unordered_map<const void*, int32_t> objectToId_;
    std::unordered_map<std::string, int32_t> stringToId_;
};

class GraphReader final : public IDeserializationContext {
public:
    std::shared_ptr<void> Read(const SerializedData& source, const TypeInfo& rootType) && {
        CheckVersion(source.version);
        for (const int32_t offset : source.stringTable) {
            const auto length = ByteCodec::Read<int32_t>(source.stringData, offset);
            strings_.push_back(
                std::string(AsText(ByteCodec::ReadBytes(source.stringData, offset + 4, length))));
        }

        // Links are plain pointers and own nothing, so this shared list keeps the whole graph
        // alive.
        const auto owners = std::make_shared<std::vector<std::shared_ptr<void>>>();
        // All objects are created before any is filled, because a record may link to one with a
        // higher id or back to itself. The type id is the first number of each record.
        for (const int32_t offset : source.objectTable) {
            const TypeInfo& type = Creator::TypeById(ByteCodec::Read<int32_t>(source.data, offset));
            objects_.push_back({&type, owners->emplace_back(type.Create()).get()});
        }
        for (size_t id = 0; id < objects_.size(); ++id) {
            // Each record starts at its own table offset, so the returned size is not needed.
            StaticCaches::GetRecordFormatter(*objects_[id].type)
                .Deserialize(source.data, source.objectTable[id], objects_[id].address, *this);
        }
        // The result points at the root but shares ownership of the list, so holding it keeps
        // every object alive, not just the root.
        return {owners, GetObjectById(0).Cast(rootType)};
    }

    TypedPtr GetObjectById(int32_t id) const override {
        return id == Missing ? TypedPtr() : At(objects_, id);
    }

    const std::string* GetStringById(int32_t id) const override {
        return id == Missing ? nullptr : &At(strings_, id);
    }

private:
    std::vector<TypedPtr> objects_;
    std::vector<std::string> strings_;
};

}  // namespace

// Uses a new writer for each call, so ids and tables never carry over from one graph to the next.
SerializedData Serializer::Serialize(TypedPtr root, int32_t expectedObjectCount, int32_t expectedDataSize,
                                     const ReferenceErrorLog& logError) {
    return GraphWriter(expectedObjectCount, expectedDataSize).Write(root, logError);
}

std::shared_ptr<void> Deserializer::Deserialize(const SerializedData& data, const TypeInfo& rootType) {
    return GraphReader().Read(data, rootType);
}

}  // namespace Serialization
}  // namespace Tav
