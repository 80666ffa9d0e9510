/*
 * Encodes and decodes values by their declared type. GetFormatter picks an encoder by the type's
 * kind and caches it; an encoder of a collection holds those of its key and element, so nested
 * types form a tree. RecordFormatter walks the members of a class and moves a cursor by the size
 * that each encoder returns, so a wrong size would shift everything after it. Texts and links
 * become ids through the context, which keeps the strings and objects themselves elsewhere.
 */
#include "reference/binary/formatter.h"

#include <unordered_map>

#include "reference/binary/byte_codec.h"
#include "reference/registration.h"
#include "runtime/reflection/member_info.h"

namespace Tav::Serialization {
namespace {

using ByteCodec::Read;
using ByteCodec::Write;
using StaticCaches::GetFormatter;
using Writing = ISerializationContext;
using Reading = IDeserializationContext;

constexpr int32_t Int32Size = 4;

/// A value that needs no context and always takes `Size` bytes.
template <class T, int32_t Size, auto WriteValue, auto ReadValue>
class FixedSizeFormatter final : public Formatter {
    // WriteValue returns the byte count itself, which must equal Size, because Deserialize reports
    // Size for the same bytes.
    int32_t Serialize(Bytes& bytes, int32_t offset, const void* value, Writing&) const override {
        return WriteValue(bytes, offset, *static_cast<const T*>(value));
    }
    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading&) const override {
        *static_cast<T*>(value) = ReadValue(bytes, offset);
        return Size;
    }
};

template <class T>
using NumberFormatter = FixedSizeFormatter<T, sizeof(T), &Write<T>, &Read<T>>;
using BoolFormatter = NumberFormatter<bool>;
using ByteFormatter = NumberFormatter<uint8_t>;
using Int16Formatter = NumberFormatter<int16_t>;
using Int32Formatter = NumberFormatter<int32_t>;
using Int64Formatter = NumberFormatter<int64_t>;
using FloatFormatter = NumberFormatter<float>;
using DoubleFormatter = NumberFormatter<double>;
using DateTimeFormatter =
    FixedSizeFormatter<DateTime, ByteCodec::TimeSize, &ByteCodec::WriteDateTime, &ByteCodec::ReadDateTime>;
using TimeSpanFormatter =
    FixedSizeFormatter<TimeSpan, ByteCodec::TimeSize, &ByteCodec::WriteTimeSpan, &ByteCodec::ReadTimeSpan>;

// An empty string is written as Missing and comes back as a default string, which is empty again,
// so nothing is lost and the string table gets no entry for it.
std::optional<std::string_view> TextOf(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string_view>(text);
}
// Here an empty text and an absent one stay apart: the empty text gets a string id of its own, and
// only nullopt becomes Missing.
std::optional<std::string_view> TextOf(const std::optional<std::string>& text) {
    return text;
}
std::optional<std::string_view> TextOf(const EntityRefId& id) {
    return id.HasText() ? std::optional<std::string_view>(id.id()) : std::nullopt;
}

/// A T whose default value is the missing text.
template <class T>
class TextFormatter final : public Formatter {
    int32_t Serialize(Bytes& bytes, int32_t offset, const void* value, Writing& context) const override {
        const std::optional<std::string_view> text = TextOf(*static_cast<const T*>(value));
        return Write(bytes, offset, text ? context.GetStringId(*text) : Missing);
    }
    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading& context) const override {
        // The pointer is null for Missing, and the value is then set to T(), the state from which
        // TextOf yields Missing again.
        const std::string* text = context.GetStringById(Read<int32_t>(bytes, offset));
        *static_cast<T*>(value) = text != nullptr ? T(*text) : T();
        return Int32Size;
    }
};

using StringFormatter = TextFormatter<std::string>;
using EntityIdFormatter = TextFormatter<EntityRefId>;

/// Serves a family of types, one instance for each.
class ReflectedFormatter : public Formatter {
public:
    // Looks up the nested encoders at once, so an unsupported key or element type throws when the
    // encoder is built and not in the middle of the data. A link gets no element encoder: its
    // target is written as a record of its own, and asking for one here would fail, as
    // GetFormatter does not serve classes.
    explicit ReflectedFormatter(const TypeInfo& type)
        : type_(type),
          key_(type.key != nullptr ? &GetFormatter(*type.key) : nullptr),
          element_(type.element && type.kind != TypeKind::Link ? &GetFormatter(*type.element) : nullptr) {}

protected:
    // Held by reference in an encoder that stays in a static cache, so the TypeInfo must live as
    // long as the cache does.
    const TypeInfo& type_;
    const Formatter* key_;
    const Formatter* element_;
};

class EnumFormatter final : public ReflectedFormatter {
    using ReflectedFormatter::ReflectedFormatter;

    int32_t Serialize(Bytes& bytes, int32_t offset, const void* value, Writing&) const override {
        // Only the low 16 bits are kept, so the values of an enumeration must lie between -32,768
        // and 32,767 to survive the round trip.
        return Write(bytes, offset, static_cast<int16_t>(type_.ReadInteger(value)));
    }
    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading&) const override {
        type_.WriteInteger(value, Read<int16_t>(bytes, offset));
        return sizeof(int16_t);
    }
};

// Writes a link as the id of its target and never the target's content in place. This lets records
// link to each other in a circle without endless recursion, and lets many links share one object.
class ObjectFormatter final : public ReflectedFormatter {
    using ReflectedFormatter::ReflectedFormatter;

    int32_t Serialize(Bytes& bytes, int32_t offset, const void* value, Writing& context) const override {
        return Write(bytes, offset, context.GetObjectId(type_.Dereference(value)));
    }
    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading& context) const override {
        // The target may still be in its default state here, so nothing may read its members until
        // the whole graph has been filled.
        type_.SetLink(value, context.GetObjectById(Read<int32_t>(bytes, offset)));
        return Int32Size;
    }
};

// Tells a missing collection (-1) from an empty one (count 0). It adds no flag of its own: the
// count that leads the collection serves as the mark.
class OptionalCollectionFormatter final : public ReflectedFormatter {
    using ReflectedFormatter::ReflectedFormatter;

    int32_t Serialize(Bytes& bytes, int32_t offset, const void* value, Writing& context) const override {
        const TypedPtr held = type_.Dereference(value);
        return held ? element_->Serialize(bytes, offset, held.address, context)
                    : Write(bytes, offset, Missing);
    }
    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading& context) const override {
        if (Read<int32_t>(bytes, offset) == Missing) return Int32Size;
        // Passes the same offset on, because the inner encoder reads the count again for itself.
        return element_->Deserialize(bytes, offset, type_.Emplace(value), context);
    }
};

/// Writes lists, arrays, dictionaries and pairs: a count unless it is a pair, then each key and item.
class ItemsFormatter : public ReflectedFormatter {
    using ReflectedFormatter::ReflectedFormatter;

    int32_t Serialize(Bytes& bytes, int32_t offset, const void* value, Writing& context) const override {
        const size_t count = type_.Count(value);
        int32_t cursor = offset;
        // A pair has no count, since its reader expects the key right at the offset.
        if (type_.kind != TypeKind::Pair) cursor += Write(bytes, cursor, static_cast<int32_t>(count));
        for (size_t i = 0; i < count; ++i) {
            // The key must come before its item, as both readers with keys decode them in that
            // order. Lists have no key encoder and write items alone.
            if (key_ != nullptr) cursor += key_->Serialize(bytes, cursor, type_.KeyAt(value, i), context);
            cursor += element_->Serialize(bytes, cursor, type_.ItemAt(value, i), context);
        }
        return cursor - offset;
    }
};

class ListFormatter final : public ItemsFormatter {
    using ItemsFormatter::ItemsFormatter;

    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading& context) const override {
        // A count of -1 is read as an empty list, since a list that is not optional has no missing
        // state.
        const int32_t count = std::max(ByteCodec::ReadCount(bytes, offset), 0);
        // Sized before the loop so that each item is decoded in place. ReadCount has already
        // bounded the count by the bytes left, which limits this allocation.
        type_.Resize(value, count);
        int32_t cursor = offset + Int32Size;
        for (int32_t i = 0; i < count; ++i) {
            cursor += element_->Deserialize(bytes, cursor, type_.ItemAt(value, i), context);
        }
        return cursor - offset;
    }
};

class DictionaryFormatter final : public ItemsFormatter {
    using ItemsFormatter::ItemsFormatter;

    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading& context) const override {
        // A count of -1 needs no special case: the loop does not run and the dictionary stays
        // empty.
        const int32_t count = ByteCodec::ReadCount(bytes, offset);
        int32_t cursor = offset + Int32Size;
        for (int32_t i = 0; i < count; ++i) {
            // The key is decoded into a temporary because it must be complete before Insert can
            // place it. The item needs no temporary and is decoded straight into the slot that
            // Insert returns.
            Value key = Value::Default(*type_.key);
            cursor += key_->Deserialize(bytes, cursor, key.MutableAddress(), context);
            if (key.IsNull()) throw ArgumentNullException("A key cannot be null");
            void* item = type_.Insert(value, key.address());
            if (item == nullptr) throw ArgumentException("An item with the same key has already been added.");
            cursor += element_->Deserialize(bytes, cursor, item, context);
        }
        return cursor - offset;
    }
};

class KeyValuePairFormatter final : public ItemsFormatter {
    using ItemsFormatter::ItemsFormatter;

    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading& context) const override {
        // KeyAt gives a const address, hence the cast; the pair is still being filled, so its key
        // may be written. The size of the key tells where the item starts.
        const int32_t keySize =
            key_->Deserialize(bytes, offset, const_cast<void*>(type_.KeyAt(value, 0)), context);
        return keySize + element_->Deserialize(bytes, offset + keySize, type_.ItemAt(value, 0), context);
    }
};

// Handles a whole object, where the other encoders handle a member's value. No member names or
// tags are written, so reader and writer must agree exactly on the members, their types and their
// order.
class RecordFormatter final : public Formatter {
public:
    explicit RecordFormatter(const TypeInfo& type) : type_(type) {
        const std::optional<int32_t> typeId = Creator::FindTypeId(type);
        // Fails while the encoder is built, before a byte is written, because a record without a
        // type id could not be created again on reading.
        if (!typeId) throw InvalidCastException(type.FullName() + " is not serializable");
        typeId_ = *typeId;
        for (const MemberInfo* member : BinaryMembersOf(type)) {
            members_.emplace_back(member, &GetFormatter(*member->type));
        }
    }

private:
    static constexpr int32_t HeaderSize = 2 * Int32Size;

    int32_t Serialize(Bytes& bytes, int32_t offset, const void* value, Writing& context) const override {
        const TypedPtr record{&type_, const_cast<void*>(value)};
        // Leaves 8 bytes free for the header, which is written last because the length is known
        // only after the members. Members that take 10 bytes give a stored length of 18.
        int32_t cursor = offset + HeaderSize;
        for (const auto& [member, formatter] : members_) {
            const Value current = member->Peek(record);
            cursor += formatter->Serialize(bytes, cursor, current.address(), context);
        }
        Write(bytes, offset, typeId_);
        Write(bytes, offset + Int32Size, cursor - offset);
        return cursor - offset;
    }

    int32_t Deserialize(ByteSpan bytes, int32_t offset, void* value, const Reading& context) const override {
        // The read serves as a bounds check and yields 8, the size to skip. The type id was used
        // by the caller to choose this encoder, so it is not compared here.
        int32_t cursor =
            offset + static_cast<int32_t>(ByteCodec::ReadBytes(bytes, offset, HeaderSize).size());
        for (const auto& [member, formatter] : members_) {
            // The cursor moves inside the callback, so Update has to run it once, before it
            // returns, for the next member to start at the right byte.
            member->Update({&type_, value}, [&](void* address) {
                cursor += formatter->Deserialize(bytes, cursor, address, context);
            });
        }
        return cursor - offset;
    }

    const TypeInfo& type_;
    int32_t typeId_ = 0;
    std::vector<std::pair<const MemberInfo*, const Formatter*>> members_;
};

// Most types are chosen by kind. Ids and optional texts are recognised by the address of their
// TypeInfo, which relies on a single TypeInfo for each type.
std::unique_ptr<Formatter> CreateFormatter(const TypeInfo& type) {
    using std::make_unique;
    // clang-format off
    switch (type.kind) {
    case TypeKind::Bool: return make_unique<BoolFormatter>();
    case TypeKind::UInt8: return make_unique<ByteFormatter>();
    case TypeKind::Int16: return make_unique<Int16Formatter>();
    case TypeKind::Int32: return make_unique<Int32Formatter>();
    case TypeKind::Int64: return make_unique<Int64Formatter>();
    case TypeKind::Float: return make_unique<FloatFormatter>();
    case TypeKind::Double: return make_unique<DoubleFormatter>();
    case TypeKind::DateTime: return make_unique<DateTimeFormatter>();
    case TypeKind::TimeSpan: return make_unique<TimeSpanFormatter>();
    case TypeKind::String: return make_unique<StringFormatter>();
    case TypeKind::Enum: return make_unique<EnumFormatter>(type);
    case TypeKind::Link: return make_unique<ObjectFormatter>(type);
    case TypeKind::List: return make_unique<ListFormatter>(type);
    case TypeKind::Map: return make_unique<DictionaryFormatter>(type);
    case TypeKind::Pair: return make_unique<KeyValuePairFormatter>(type);
    default: break;
    }
    // clang-format on
    if (&type == &TypeOf<EntityRefId>()) return make_unique<EntityIdFormatter>();
    if (&type == &TypeOf<std::optional<std::string>>()) {
        return make_unique<TextFormatter<std::optional<std::string>>>();
    }
    // Among the other optionals only those of a list or dictionary are carried, since their count
    // has room for -1. An optional number, for example, ends in the exception below.
    const TypeKind held = type.kind == TypeKind::Optional ? type.element->kind : TypeKind::Void;
    if (held == TypeKind::List || held == TypeKind::Map)
        return make_unique<OptionalCollectionFormatter>(type);
    throw NotSupportedException("There is no formatter for " + type.FullName());
}

using FormatterCache = std::unordered_map<const TypeInfo*, std::unique_ptr<Formatter>>;

}  // namespace

const Formatter& StaticCaches::GetFormatter(const TypeInfo& type) {
    static FormatterCache cache;
    // Building an encoder may call this method again for its key and element, which adds entries
    // to the same map. The reference stays valid, because an unordered_map does not move its
    // elements when it rehashes. If building throws, the slot stays null and the next call tries
    // again.
    std::unique_ptr<Formatter>& formatter = cache[&type];
    if (formatter == nullptr) formatter = CreateFormatter(type);
    return *formatter;
}

// Has a cache apart from GetFormatter's, which would refuse a class. Building a record encoder
// never asks for another record encoder, so classes that link to themselves or to each other cause
// no recursion here.
const Formatter& StaticCaches::GetRecordFormatter(const TypeInfo& type) {
    static FormatterCache cache;
    std::unique_ptr<Formatter>& formatter = cache[&type];
    if (formatter == nullptr) formatter = std::make_unique<RecordFormatter>(type);
    return *formatter;
}

}  // namespace Tav::Serialization
