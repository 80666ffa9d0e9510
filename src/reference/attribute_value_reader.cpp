/*
 * Turns attribute text into values, written straight into the memory that a TypeInfo describes.
 * Read is both the entry and the step for each item: it looks a link up by id in the context and
 * hands other kinds to ReadUnwrapped, which picks the parser. Lists and dictionaries call Read
 * again for their items, so a failure inside one is wrapped once per level. A record must be in
 * the context before a link to it is read.
 */
#include "reference/attribute_value_reader.h"

#include <algorithm>

#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/reflection/value.h"

namespace Tav::AttributeValueReader {
namespace {

// Empty pieces are dropped, so "a,,b," gives a and b, and empty text gives an empty list.
std::vector<std::string> ParseList(std::string_view text) {
    std::vector<std::string> pieces = Split(text, ',');
    std::erase(pieces, "");
    return pieces;
}

// A comma separates items here: in a list of floats "1,5" is 1 and 5, while ParseScalar reads the
// same text for a single float as 1.5.
void ReadList(TypedPtr list, std::string_view text, const EntityDictionary& context) {
    const std::vector<std::string> pieces = ParseList(text);
    list.type->Resize(list.address, pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        Read({list.type->element, list.type->ItemAt(list.address, i)}, pieces[i], context);
    }
}

// Reads text such as "a=1,b=2" and adds to what the dictionary holds without clearing it, so a key
// that is already there fails like a duplicate in the text.
void ParseDictionary(TypedPtr dictionary, std::string_view text, const EntityDictionary& context) {
    const TypeInfo& type = *dictionary.type;
    for (const std::string& piece : ParseList(text)) {
        const std::vector<std::string> pair = Split(piece, '=');
        if (pair.size() != 2) throw FormatException("Pair format in dictionary is wrong");

        Value key = Value::Default(*type.key);
        Read({type.key, key.MutableAddress()}, pair[0], context);
        if (key.IsNull() || (key.Is<std::string>() && pair[0].empty())) {
            throw ArgumentNullException("A key cannot be empty");
        }
        // The key goes in first, so that the value can be read directly into its place in the
        // dictionary.
        void* value = type.Insert(dictionary.address, key.address());
        if (value == nullptr) throw ArgumentException("An item with the same key has already been added.");
        Read({type.element, value}, pair[1], context);
    }
}

void ParseEnum(TypedPtr target, std::string_view text) {
    const auto& entries = target.type->enumInfo.entries;
    // A name must match exactly. A number is accepted even if no member has that value.
    const bool isName = std::ranges::find(entries, text, &EnumInfo::Entry::name) != entries.end();
    if (!isName && !TryParse<int64_t>(text)) {
        throw ArgumentException(Format("'{0}' is not a member of {1}", text, target.type->Name()));
    }
    target.type->Parse(target.address, text);
}

void ParseScalar(TypedPtr target, std::string_view text) {
    const TypeInfo& type = *target.type;
    if (text.empty()) {
        if (type.kind == TypeKind::TimeSpan) throw FormatException("TimeSpan cannot be empty");
        type.Reset(target.address);
    } else if (type.kind == TypeKind::Float || type.kind == TypeKind::Double) {
        type.Parse(target.address, ReplaceAll(text, ",", "."));
    } else if (type.kind == TypeKind::DateTime) {
        *static_cast<DateTime*>(target.address) = DateTime::Parse(text).WithKind(DateTimeKind::Unspecified);
    } else {
        type.Parse(target.address, text);
    }
}

void ReadUnwrapped(TypedPtr target, std::string_view text, const EntityDictionary& context) {
    const TypeInfo& type = *target.type;
    switch (type.kind) {
        case TypeKind::Enum: return ParseEnum(target, text);
        case TypeKind::List: return ReadList(target, text, context);
        case TypeKind::Map: return ParseDictionary(target, text, context);
        case TypeKind::Bool:
        case TypeKind::Int32:
        case TypeKind::Int64:
        case TypeKind::Float:
        case TypeKind::Double:
        case TypeKind::String:
        case TypeKind::DateTime:
        case TypeKind::TimeSpan: return ParseScalar(target, text);
        case TypeKind::Optional:
            // Empty text leaves an optional string as it was. Optionals of strings and of types
            // with a count operation are emplaced and then read; the others end in the exception
            // below.
            if (type.element->kind == TypeKind::String && text.empty()) return;
            if (type.element->kind == TypeKind::String || type.element->ops.count != nullptr) {
                return ReadUnwrapped({type.element, type.Emplace(target.address)}, text, context);
            }
            [[fallthrough]];
        case TypeKind::Set:
        case TypeKind::Pair:
            throw NotSupportedException(
                Format("Unsupported type encountered {0} with value {1}", type.FullName(), text));
        default:
            // EntityRefId has no case of its own in this switch, so it is recognised by the
            // address of its TypeInfo.
            if (&type == &TypeOf<EntityRefId>()) return ParseScalar(target, text);
            throw NotSupportedException("Data type is not supported: " + type.Name());
    }
}

TypedPtr FindRecord(const TypeInfo& linkType, std::string_view id, const EntityDictionary& context) {
    // An empty id means no link: the empty pointer goes on to SetLink without a lookup.
    if (id.empty()) return {};
    const Ptr<EntityRef>* record = FindValue(context, EntityRefId(id));
    if (record == nullptr) {
        throw KeyNotFoundException(Format("Key:{0} not fount of type:{1}", id, linkType.Name()));
    }
    return TypedPtrTo(**record);
}

}  // namespace

void Read(TypedPtr target, std::string_view text, const EntityDictionary& context) {
    const TypeInfo& type = *target.type;
    TypedPtr record;
    try {
        // Other kinds are finished here. Only a link goes on to SetLink, which stands outside the
        // try, so its own exceptions are not wrapped at this level.
        if (type.kind != TypeKind::Link) return ReadUnwrapped(target, text, context);
        record = FindRecord(type, text, context);
    } catch (const Exception&) {
        throw Exception(Format("Failed to read object: {0}, {1}", type.FullName(), text),
                        std::current_exception());
    }
    type.SetLink(target.address, record);
}

}  // namespace Tav::AttributeValueReader
