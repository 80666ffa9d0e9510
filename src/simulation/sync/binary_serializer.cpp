/*
 * Flattens a graph of reflected objects into records and rebuilds it. Pointers travel as ids, and
 * an object's id is simply the position of its record in the message. The writer hands out ids as
 * it meets objects and works through a list that grows meanwhile; the reader creates all objects
 * first and fills them in a second pass. Reference records are not written but named by their
 * position in the store, so both sides need the same records in the same order. One Serializer is
 * kept for all messages, while each message read gets its own Deserializer.
 */
#include "simulation/sync/binary_serializer.h"

#include <unordered_map>

#include "reference/reference.h"
#include "runtime/base/format.h"
#include "simulation/sync/state_formatters.h"

namespace Tav::Kel {

class BinarySerializer::Serializer final : public Sync::ISerializationContext {
public:
    Serializer(const SerializationCore& core, const IReference& reference, size_t bufferSize) : core_(core) {
        buffer_.reserve(bufferSize);
        for (const EntityRef* record : reference.GetAll<EntityRef>()) {
            // The id is the index in GetAll, which the reader uses to look the record up again.
            AddUnique(recordIds_, record, static_cast<int32_t>(recordIds_.size()));
        }
    }

    Bytes Serialize(TypedPtr root) {
        // What the previous message left, even one that ended in an exception, is dropped here.
        // The result is returned as a copy, so the next call does not alter it.
        buffer_.clear();
        objectIds_.clear();
        objects_.clear();

        Sync::Append(buffer_, core_.versionCode());
        // The root comes first and so gets id 0, where the reader expects it.
        if (root) GetObjectId(root);
        // Writing an object appends those that it is the first to point to.
        for (size_t id = 0; id < objects_.size(); ++id) {
            // The object is passed by value, because writing it may grow the list and move its
            // elements.
            WriteRecord(objects_[id]);
        }
        return buffer_;
    }

    int32_t GetEntityRefId(const EntityRef& entityRef) override { return ValueAt(recordIds_, &entityRef); }

    int32_t GetObjectId(TypedPtr object) override {
        // Pointers to a base and to the full object must lead to the same address and type, or one
        // object would be written twice or only in part.
        object = object.MostDerived();
        const auto [entry, isNew] =
            objectIds_.try_emplace(object.address, static_cast<int32_t>(objects_.size()));
        if (isNew) objects_.push_back(object);
        return entry->second;
    }

private:
    void WriteRecord(TypedPtr object) {
        const TypeInfo& type = *object.type;
        const std::optional<uint16_t> typeId = core_.FindTypeId(type);
        if (!typeId) {
            throw Exception(Format("Failed to find {0} for type {1}, instance {2}", "StateFormatter",
                                   type.FullName(), type.ToText(object.address)));
        }

        // Kept as an offset, not a pointer, since appending may move the buffer. The size is known
        // only after the members are written, so a zero holds its place.
        const size_t start = buffer_.size();
        Sync::Append<uint16_t>(buffer_, 0);
        Sync::Append(buffer_, *typeId);
        Sync::StateWriter(core_, *this, buffer_).Write(type, object.address);

        // Counts the type id but not the size field itself: 10 bytes of members give 12.
        const size_t size = buffer_.size() - start - sizeof(uint16_t);
        if (size > MaxBodySize) {
            throw Exception(Format("Object size of {0} of type {1} is {2} and maxSize is {3}",
                                   type.ToText(object.address), type.FullName(), size, MaxBodySize));
        }
        const auto sizeField = static_cast<uint16_t>(size);
        // Copied bytewise because a record can start at any offset, aligned or not.
        std::memcpy(&buffer_[start], &sizeField, sizeof sizeField);
    }

    const SerializationCore& core_;
    std::unordered_map<const EntityRef*, int32_t> recordIds_;
    Bytes buffer_;
    std::unordered_map<const void*, int32_t> objectIds_;
    std::vector<TypedPtr> objects_;  ///< By id.
};

/// Reads one message.
class BinarySerializer::Deserializer final : public Sync::IDeserializationContext {
public:
    explicit Deserializer(const BinarySerializer& parent)
        : core_(parent.core_), entityRefs_(parent.reference_->GetAll<EntityRef>()) {
        records_.reserve(parent.expectedObjectCount_);
    }

    const Sync::OwnedObject& Deserialize(Sync::ByteCursor message) {
        const auto version = message.Take<int64_t>();
        if (version != core_.versionCode()) {
            throw InvalidDataException(
                Format("Received version code {0}, but {1} was expected", version, core_.versionCode()));
        }
        // Every object exists before any is filled, so a member may point to a later record.
        while (message.remaining() > 0) {
            // The body is cut to the stated size, so reading one record cannot run into the next.
            Sync::ByteCursor body(message.TakeBytes(message.Take<uint16_t>()));
            const TypeInfo& type = core_.GetType(body.Take<uint16_t>());
            const std::shared_ptr<void> object = type.Create();
            records_.push_back({{{&type, object.get()}, object}, body});
        }
        for (auto& [created, body] : records_) {
            Sync::StateReader(core_, *this, body).Read(*created.object.type, created.object.address);
            if (body.remaining() > 0) {
                throw InvalidDataException("A record of the state message is longer than its members");
            }
        }
        return GetObjectById(0);
    }

    // During the second pass the object may not be filled yet: its address can be stored, but its
    // members mean nothing so far.
    const Sync::OwnedObject& GetObjectById(int32_t id) const override { return At(records_, id).created; }
    const EntityRef& GetEntityRefById(int32_t id) const override { return *At(entityRefs_, id); }

private:
    struct Record {
        Sync::OwnedObject created;
        Sync::ByteCursor body;
    };

    const SerializationCore& core_;
    const std::vector<const EntityRef*>& entityRefs_;
    std::vector<Record> records_;
};

BinarySerializer::BinarySerializer(Ptr<const IReference> reference, size_t initialSerializationBufferSize,
                                   size_t expectedObjectCount, const SerializationCore& core)
    : reference_(std::move(reference)),
      serializer_(std::make_unique<Serializer>(core, *reference_, initialSerializationBufferSize)),
      core_(core),
      expectedObjectCount_(expectedObjectCount) {}

// Defined here because the header only declares Serializer, and its deletion needs the full class.
BinarySerializer::~BinarySerializer() = default;

Bytes BinarySerializer::SerializeValue(const Value& root) {
    return serializer_->Serialize(root.Target());
}

Value BinarySerializer::DeserializeValue(ByteSpan bytes, const TypeInfo& type) {
    Deserializer deserializer(*this);
    const Sync::OwnedObject& root = deserializer.Deserialize(Sync::ByteCursor(bytes));
    Value result = Value::Default(type);
    // The records go away with the local deserializer, so the result receives the owner along with
    // the address.
    type.SetPointer(result.MutableAddress(), root.object, root.owner);
    return result;
}

std::string BinarySerializer::DumpDebugString(ByteSpan bytes) {
    return std::to_string(bytes.size());
}

Ptr<ISyncProtocolSerializer> SyncProtocolSerializerFactory::CreateDefault(Ptr<const IReference> reference) {
    // Both numbers are starting capacities, not limits.
    constexpr size_t bufferSize = 1 << 20;
    constexpr size_t objectCount = 1000;
    return Make<BinarySerializer>(std::move(reference), bufferSize, objectCount);
}

}  // namespace Tav::Kel
