/*
 * Writer and reader walk a value by the kind of its type and recurse into its parts. The member
 * lists come from SerializationCore, while pointers and links turn into numbers through the
 * context. Nothing on the wire names a field or marks its end, so both sides must handle each kind
 * in the same order and width; one byte of difference would shift everything after it.
 */
#include "simulation/sync/state_formatters.h"

#include "reference/entity_ref.h"
#include "runtime/base/date_time.h"
#include "runtime/base/exceptions.h"
#include "simulation/sync/serialization_core.h"

namespace Tav::Kel::Sync {
namespace {

// The 719,162 days from the start of year 1 to 1970, at 86,400 seconds each. Dates are moved by
// this amount on writing and moved back on reading.
constexpr int64_t UnixEpochSeconds = 62'135'596'800;
// The reader drops what is finer than a tick: 250 nanoseconds become 2 ticks.
constexpr int32_t NanosecondsPerTick = 100;
constexpr int32_t MaxNanoseconds = 999'999'999;

bool IsEntityId(const TypeInfo& type) {
    return &type == &TypeOf<EntityRefId>();
}

bool IsCollection(const TypeInfo& type) {
    return type.kind == TypeKind::List || type.kind == TypeKind::Set || type.kind == TypeKind::Map;
}

[[noreturn]] void ThrowNoFormatter(const TypeInfo& type) {
    throw NotSupportedException("No state formatter for " + type.FullName());
}

}  // namespace

ByteSpan ByteCursor::TakeBytes(size_t count) {
    // The check comes first, so a failed take leaves the cursor where it was.
    if (count > rest_.size()) {
        throw EndOfStreamException("The state message ends early");
    }
    // The exchange stores the tail and yields the old span, which is then cut. With 10 bytes left,
    // a count of 4 returns the first 4 and keeps 6.
    return std::exchange(rest_, rest_.subspan(count)).first(count);
}

void StateWriter::Write(const TypeInfo& type, const void* value) {
    if (type.IsNumber() || type.kind == TypeKind::Enum || type.kind == TypeKind::Bool) {
        const auto* bytes = static_cast<const uint8_t*>(value);
        output_.insert(output_.end(), bytes, bytes + type.size);
        return;
    }
    switch (type.kind) {
        case TypeKind::TimeSpan: return WriteTicks(static_cast<const TimeSpan*>(value)->Ticks(), 0);
        case TypeKind::DateTime:
            return WriteTicks(static_cast<const DateTime*>(value)->Ticks(), UnixEpochSeconds);
        // The cast only satisfies TypedPtr; WriteMembers just peeks at the object.
        case TypeKind::Class: return WriteMembers({&type, const_cast<void*>(value)});
        case TypeKind::Pair:
            Write(*type.key, type.KeyAt(value, 0));
            return Write(*type.element, type.ItemAt(value, 0));
        case TypeKind::Pointer: {
            const TypedPtr object = type.Dereference(value);
            // Only the number goes here, never the content, so shared objects and cycles cost four
            // bytes for each pointer.
            return Append(output_, object ? context_.GetObjectId(object) : Missing);
        }
        case TypeKind::Link: {
            const TypedPtr link = type.Dereference(value);
            const auto* record =
                link ? static_cast<const EntityRef*>(link.Cast(TypeOf<EntityRef>())) : nullptr;
            return Append(output_, record ? context_.GetEntityRefId(*record) : Missing);
        }
        default: return WriteSized(type, value);
    }
}

/// Everything that starts with a count, and so can be missing.
void StateWriter::WriteSized(const TypeInfo& type, const void* value) {
    if (type.IsNull(value)) {
        Append(output_, Missing);
    } else if (type.kind == TypeKind::Optional) {
        // An optional adds no mark of its own: the count of its content shows that it is present.
        // The content must therefore be something that WriteSized can handle, and an optional
        // around a missing value reads back as empty.
        WriteSized(*type.element, type.Dereference(value).address);
    } else if (type.kind == TypeKind::String || IsEntityId(type)) {
        const std::string text = type.ToText(value);
        // Counts bytes, not characters: a single "é" in UTF-8 gives 2.
        Append(output_, static_cast<int32_t>(text.size()));
        output_.insert(output_.end(), text.begin(), text.end());
    } else if (IsCollection(type)) {
        const size_t count = type.Count(value);
        Append(output_, static_cast<int32_t>(count));
        for (size_t index = 0; index < count; ++index) {
            // A list has only items, a set only keys, and a dictionary both.
            if (type.key) Write(*type.key, type.KeyAt(value, index));
            if (type.element) Write(*type.element, type.ItemAt(value, index));
        }
    } else {
        ThrowNoFormatter(type);
    }
}

void StateWriter::WriteMembers(TypedPtr object) {
    for (const MemberInfo* member : core_.GetMembers(*object.type)) {
        Write(*member->type, member->Peek(object).address());
    }
}

// Division truncates towards zero, so both parts of a negative span are negative: -15,000,000
// ticks become -1 second and -500,000,000 nanoseconds. For a date the epoch is subtracted after
// the split, so half a second before 1970 becomes -1 second and +500,000,000 nanoseconds.
void StateWriter::WriteTicks(int64_t ticks, int64_t epochSeconds) {
    Append(output_, ticks / TimeSpan::TicksPerSecond - epochSeconds);
    Append(output_, static_cast<int32_t>(ticks % TimeSpan::TicksPerSecond) * NanosecondsPerTick);
}

void StateReader::Read(const TypeInfo& type, void* value) {
    if (type.IsNumber() || type.kind == TypeKind::Enum) {
        std::memcpy(value, input_.TakeBytes(type.size).data(), type.size);
        return;
    }
    switch (type.kind) {
        // A bool may hold only 0 or 1 in memory, so the byte is compared instead of copied.
        case TypeKind::Bool: *static_cast<bool*>(value) = input_.Take<uint8_t>() != 0; return;
        case TypeKind::TimeSpan:
            *static_cast<TimeSpan*>(value) = TimeSpan(ReadTicks(0, -MaxNanoseconds));
            return;
        case TypeKind::DateTime:
            *static_cast<DateTime*>(value) = DateTime(ReadTicks(UnixEpochSeconds, 0), DateTimeKind::Utc);
            return;
        case TypeKind::Class:
            for (const MemberInfo* member : core_.GetMembers(type)) {
                member->Update({&type, value}, [&](void* field) { Read(*member->type, field); });
            }
            return;
        case TypeKind::Pair:
            Read(*type.key, const_cast<void*>(type.KeyAt(value, 0)));
            return Read(*type.element, type.ItemAt(value, 0));
        case TypeKind::Pointer:
        case TypeKind::Link: return ReadReference(type, value);
        // The count is taken here and passed on, because an optional and its content share a
        // single count on the wire.
        default: return ReadSized(type, value, input_.Take<int32_t>());
    }
}

void StateReader::ReadSized(const TypeInfo& type, void* value, int32_t count) {
    // Clearing first makes a missing value empty, and ensures that a repeated key found later
    // comes from the message and not from old content.
    type.Reset(value);
    if (count == Missing) return;
    // No item is shorter than a byte.
    if (count < 0 || static_cast<size_t>(count) > input_.remaining()) {
        // With 10 bytes left, a count of 11 stops here, before Resize could allocate for it. So
        // does -2, since only -1 means missing.
        throw InvalidDataException("A length in the state message exceeds the message");
    }
    if (type.kind == TypeKind::Optional) {
        ReadSized(*type.element, type.Emplace(value), count);
    } else if (type.kind == TypeKind::String) {
        *static_cast<std::string*>(value) = AsText(input_.TakeBytes(count));
    } else if (IsEntityId(type)) {
        *static_cast<EntityRefId*>(value) = EntityRefId(AsText(input_.TakeBytes(count)));
    } else if (IsCollection(type)) {
        ReadEntries(type, value, count);
    } else {
        ThrowNoFormatter(type);
    }
}

void StateReader::ReadEntries(const TypeInfo& type, void* collection, size_t count) {
    if (type.kind == TypeKind::List) {
        // All items exist before the first is read, so each is filled in its final place.
        type.Resize(collection, count);
        for (size_t index = 0; index < count; ++index) {
            Read(*type.element, type.ItemAt(collection, index));
        }
        return;
    }
    for (size_t index = 0; index < count; ++index) {
        // The key is read completely before it is inserted, because it decides the place of the
        // entry. The item is then read straight into the collection.
        Value key = Value::Default(*type.key);
        Read(*type.key, key.MutableAddress());
        void* item = type.Insert(collection, key.address());
        if (!item) {
            throw InvalidDataException("A dictionary in the state message has a key twice");
        }
        if (type.element) Read(*type.element, item);
    }
}

void StateReader::ReadReference(const TypeInfo& type, void* value) {
    const auto id = input_.Take<int32_t>();
    if (id == Missing) {
        type.Reset(value);
    } else if (type.kind == TypeKind::Link) {
        type.SetLink(value, TypedPtrTo(context_.GetEntityRefById(id)));
    } else {
        const OwnedObject& target = context_.GetObjectById(id);
        // Passing the owner along ties the pointer to whatever keeps the object alive; a link gets
        // the record alone.
        type.SetPointer(value, target.object, target.owner);
    }
}

// A time span may have negative nanoseconds, a date may not, hence the lower bound as a parameter.
int64_t StateReader::ReadTicks(int64_t epochSeconds, int32_t leastNanoseconds) {
    // The seconds can be any 64-bit number, and scaling them to ticks may overflow: 10^12 seconds
    // are 10^19 ticks. In 128 bits the result is exact, so comparing it with its narrowed form
    // reveals what does not fit.
    const __int128 seconds = input_.Take<int64_t>();
    const auto nanoseconds = input_.Take<int32_t>();
    const __int128 ticks =
        (seconds + epochSeconds) * TimeSpan::TicksPerSecond + nanoseconds / NanosecondsPerTick;
    if (nanoseconds < leastNanoseconds || nanoseconds > MaxNanoseconds ||
        ticks != static_cast<int64_t>(ticks)) {
        throw InvalidDataException("A time in the state message is out of range");
    }
    return static_cast<int64_t>(ticks);
}

}  // namespace Tav::Kel::Sync
