/*
 * Turns the flat token list into typed values in one walk from front to back. ReadNextValue steps
 * onto a token and settles null, ReadCurrentValue lets a matching converter take over, and
 * ReadDefaultValue branches on the target's kind; containers then call ReadNextValue again for
 * their items. They all share next_ and depth_. The current token is the one just before next_, so
 * an Advance must have succeeded before anything looks at it.
 */
#include "foundation/json/translator.h"

#include "foundation/json/json_extensions.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::JSON {
namespace {

using namespace JSONExtensions;

[[noreturn]] void ThrowWrongToken(const Token& token, const TypeInfo& expected) {
    const char* found = token.type == TokenType::Object  ? "an object"
                        : token.type == TokenType::Array ? "an array"
                                                         : "a plain value";
    throw JSONException(Format("Cannot read {0} as type ${1}", found, expected.FullName()));
}

// T has to be the very type that the target's kind stores, since its bytes are copied as they are;
// the switch in ReadScalar pairs the two. Text that gives no number throws before the target is
// touched.
template <class T>
void StoreNumber(void* target, std::optional<T> number, const char* kind, const std::string& text) {
    if (!number) throw FormatException(Format("Invalid {0} number format: ${1}", kind, text));
    std::memcpy(target, &*number, sizeof(T));
}

// Commas count as group separators and are dropped, so the text "1,234.5" is parsed as 1234.5.
Decimal ParseGroupedDecimal(const std::string& text) {
    return Decimal::Parse(ReplaceAll(Trim(text), ",", ""));
}

DateTime ParseUniversalTime(const std::string& text) {
    const DateTime time = DateTime::Parse(text);
    // A local time is converted, which changes its clock reading. A time of another kind keeps its
    // reading and is just labelled as UTC.
    return time.Kind() == DateTimeKind::Local ? time.ToUniversalTime() : time.WithKind(DateTimeKind::Utc);
}

void ReadScalar(TypedPtr target, const std::string& text) {
    void* address = target.address;
    // clang-format off
    switch (target.type->kind) {
    case TypeKind::Int8: return StoreNumber(address, TryParseAsSByte(text), "sbyte", text);
    case TypeKind::UInt8: return StoreNumber(address, TryParseAsByte(text), "byte", text);
    case TypeKind::Int16: return StoreNumber(address, TryParseAsInt16(text), "short", text);
    case TypeKind::UInt16: return StoreNumber(address, TryParseAsUInt16(text), "ushort", text);
    case TypeKind::Int32: return StoreNumber(address, TryParseAsInt32(text), "int", text);
    case TypeKind::UInt32: return StoreNumber(address, TryParseAsUInt32(text), "uint", text);
    case TypeKind::Int64: return StoreNumber(address, TryParseAsInt64(text), "long", text);
    case TypeKind::UInt64: return StoreNumber(address, TryParseAsUInt64(text), "ulong", text);
    case TypeKind::Float: return StoreNumber(address, TryParseAsFloat(text), "float", text);
    case TypeKind::Double: return StoreNumber(address, TryParseAsDouble(text), "double", text);
    case TypeKind::Decimal: *static_cast<Decimal*>(address) = ParseGroupedDecimal(text); return;
    case TypeKind::DateTime: *static_cast<DateTime*>(address) = ParseUniversalTime(text); return;
    // Strings, bools and other kinds with a parser of their own end here. ReadDefaultValue has
    // already checked CanParse.
    default: return target.type->Parse(address, text);
    }
    // clang-format on
}

// The dot picks the type: 1.5 becomes a Decimal, not a double, and 15 becomes an int64_t.
Value ReadUntypedLiteral(const std::string& text) {
    if (text == "true" || text == "false") return Value::From(text == "true");
    if (text.find('.') != std::string::npos) return Value::From(ParseGroupedDecimal(text));
    return Value::From(Parse<int64_t>(text));
}

}  // namespace

// Makes the next token the current one. Take an array at depth 0 that claims 2 items but has one
// token at depth 1: the second call meets a token of depth 0, or the end of the list, and throws.
void Translator::Advance() {
    // A token of another depth belongs to another container: this one promised more items than it holds.
    if (next_ >= tokens_.size() || tokens_[next_].depthLevel != depth_) {
        throw JSONException("Attempting to read Token out of range");
    }
    ++next_;
}

// A quoted "null" is an ordinary string; the bare word alone counts.
bool Translator::AtNull() const {
    return Current().type == TokenType::Literal && Current().value == "null";
}

// The reference points into the token itself, so a key obtained here stays valid while the value
// after it is read.
const std::string& Translator::ScalarText(const TypeInfo& expected) const {
    const Token& token = Current();
    if (token.type == TokenType::Object || token.type == TokenType::Array) ThrowWrongToken(token, expected);
    return *token.value;
}

// The token's count decides how often readItem runs, so each call must consume one whole item: a
// value in an array, a key and its value in an object. The depth has to rise before the loop,
// because Advance compares it with the depth of the items.
template <class ReadItem>
void Translator::ReadItems(TokenType container, const TypeInfo& expected, ReadItem readItem) {
    const Token& token = Current();
    if (token.type != container) ThrowWrongToken(token, expected);
    // The outermost container makes the depth 1, so 128 nested containers pass and the 129th
    // throws.
    if (++depth_ > MaxDepth) throw JSONException("JSON is nested too deeply");
    for (int32_t i = 0; i < token.itemsCount; ++i) readItem(i);
    --depth_;
}

void Translator::ReadNextValue(TypedPtr target) {
    Advance();
    if (AtNull()) {
        // Null is settled before the converters are asked, so a converter is not called for it
        // from here.
        target.type->Reset(target.address);
    } else {
        ReadCurrentValue(target);
    }
}

void Translator::ReadCurrentValue(TypedPtr target) {
    const TypeInfo& type = *target.type;
    // For a pointer or link the converters are asked about the type it refers to, and AssignTo
    // puts the result into the holder. Without a converter a link falls to the last branch of
    // ReadDefaultValue, which throws unless the link type can parse text.
    const bool pointsAway = type.kind == TypeKind::Pointer || type.kind == TypeKind::Link;
    const TypeInfo& expected = pointsAway ? *type.element : type;
    if (Converter* converter = mapping_.ConverterForType(expected)) {
        converter->Read(*this, expected).AssignTo(target);
    } else {
        ReadDefaultValue(target);
    }
}

void Translator::ReadDefaultValue(TypedPtr target) {
    const TypeInfo& type = *target.type;
    switch (type.kind) {
        case TypeKind::Any: return ReadUntypedValue().AssignTo(target);
        // The optional and its content share one token, so nothing advances here. An empty
        // optional gets a value to read into; a full one is read in place.
        case TypeKind::Optional:
            if (type.IsNull(target.address))
                return ReadCurrentValue({type.element, type.Emplace(target.address)});
            return ReadCurrentValue(type.Dereference(target.address));
        case TypeKind::Pointer: return ReadPointer(target);
        case TypeKind::Map: return ReadDictionaryBody(target);
        case TypeKind::List:
        case TypeKind::Set: return ReadCollectionBody(target);
        case TypeKind::Class:
            if (Current().type == TokenType::Object && Current().value) {
                // The target is storage of exactly this class, so a derived class named in the
                // text cannot go into it and is refused.
                if (&NamedType(&type) != &type) ThrowWrongToken(Current(), type);
                // Naming the type asks for a fresh object: members the text leaves out return to
                // their defaults. A class that cannot be copied skips this and keeps their old
                // values.
                if (type.CanCopy()) type.Reset(target.address);
            }
            return ReadObjectBody(target);
        default:
            if (!type.CanParse()) throw JSONException("Type $" + type.FullName() + " needs a converter");
            return ReadScalar(target, ScalarText(type));
    }
}

void Translator::ReadPointer(TypedPtr pointer) {
    const TypeInfo& type = *pointer.type;
    const TypeInfo& declared = *type.element;
    // A named type replaces the object, even where the pointer already holds one. Without a name,
    // an existing object is filled in place.
    if (Current().type == TokenType::Object && Current().value) {
        return ReadPolymorphicValue(&declared).AssignTo(pointer);
    }
    if (type.IsNull(pointer.address)) {
        if (!declared.CanCreate()) throw JSONException("Cannot instantiate type $" + declared.FullName());
        const std::shared_ptr<void> created = declared.Create();
        type.SetPointer(pointer.address, {&declared, created.get()}, created);
    }
    // Goes past the converters on purpose: ReadCurrentValue has already asked about the type
    // pointed to.
    ReadDefaultValue(type.Dereference(pointer.address));
}

// Members that the text does not mention keep what they hold. Each item takes a key token and then
// a value, and a key that occurs twice has its member read twice.
void Translator::ReadObjectBody(TypedPtr object) {
    const auto& members = mapping_.MembersOf(*object.type);
    ReadItems(TokenType::Object, *object.type, [&](int32_t) {
        Advance();
        if (AtNull()) throw ArgumentNullException("A key cannot be null");
        // A bare word serves as a key just as a quoted string does; an object or an array throws
        // here.
        const std::string& key = ScalarText(TypeOf<std::string>());
        if (const auto* found = FindValue(members, key)) {
            const MemberInfo& member = **found;
            member.Update(object, [&](void* address) { ReadNextValue({member.type, address}); });
        } else if (mapping_.options().ignoreUnknownIVars) {
            SkipNextValue();
        } else {
            throw JSONException("Can't find field/property for serialized key $" + key + " for type $" +
                                object.type->FullName());
        }
    });
}

// Builds the whole key before it is inserted, as Insert needs its final value. Null yields the
// default key, so a caller that must refuse null has to look at the token. Set items are read this
// way too.
Value Translator::ReadKey(const TypeInfo& type) {
    Value key = Value::Default(type);
    ReadNextValue({&type, key.MutableAddress()});
    return key;
}

void Translator::ReadDictionaryBody(TypedPtr dictionary) {
    const TypeInfo& type = *dictionary.type;
    if (Current().type == TokenType::Object && Current().value) ThrowWrongToken(Current(), type);
    type.Reset(dictionary.address);
    ReadItems(TokenType::Object, type, [&](int32_t) {
        const size_t keyToken = next_;
        const Value key = ReadKey(*type.key);
        // Current() is the key's own token only when the key took a single token. After the key
        // [null] it is the null inside the array, and the count of 2 tokens keeps that key from
        // being refused.
        if (next_ == keyToken + 1 && AtNull()) throw ArgumentNullException("A key cannot be null");
        // Insert gives the slot for the new value, or null when the key is already there.
        void* value = type.Insert(dictionary.address, key.address());
        if (value == nullptr) throw ArgumentException("An item with the same key has already been added.");
        ReadNextValue({type.element, value});
    });
}

void Translator::ReadCollectionBody(TypedPtr collection) {
    const TypeInfo& type = *collection.type;
    type.Reset(collection.address);
    // Sized in one go from the token's count, so the elements do not move while they are being
    // filled by index.
    if (type.kind == TypeKind::List) type.Resize(collection.address, Current().itemsCount);
    ReadItems(TokenType::Array, type, [&](int32_t index) {
        if (type.kind == TypeKind::List) {
            ReadNextValue({type.element, type.ItemAt(collection.address, index)});
        } else {
            // The result of Insert is not looked at, so a repeated item in a set is no error,
            // unlike a repeated key in a dictionary.
            type.Insert(collection.address, ReadKey(*type.key).address());
        }
    });
}

const TypeInfo& Translator::NamedType(const TypeInfo* expected) const {
    const std::string& name = *Current().value;
    const TypeRegistry& types = TypeRegistry::Global();
    const bool isShort = mapping_.options().useShortTypeNames;
    const TypeInfo* type = isShort ? types.Find(name) : types.FindByFullName(name);
    if (type == nullptr) throw JSONException("Cannot find type $" + name + " in loaded assemblies");
    if (expected == nullptr || type->IsA(*expected)) return *type;
    // Several classes may share a short name, and the first lookup may return one that does not
    // fit. The second lookup searches again with the expected type. Full names get no second try.
    if (const TypeInfo* namesake = isShort ? types.Find(name, *expected) : nullptr) return *namesake;
    throw JSONException("Type $" + name + " is not a $" + expected->FullName());
}

Value Translator::ReadPolymorphicValue(const TypeInfo* expected) {
    const TypeInfo& type = NamedType(expected);
    // Tokens inside the object are deeper than depth_, so the scan stops at the next token beside
    // the object or further out. For an object that is an item at depth 1, it passes over
    // everything from depth 2 on.
    if (isSkipping_) {
        // What is thrown away is never constructed.
        while (next_ < tokens_.size() && tokens_[next_].depthLevel > depth_) ++next_;
        return {};
    }
    if (type.kind != TypeKind::Class || !type.CanCreate()) {
        throw JSONException("Cannot instantiate type $" + type.FullName());
    }
    Value object = Value::Share(type, type.Create());
    ReadObjectBody(object.typedPtr());
    return object;
}

// Quotes decide between text and number: "12" in quotes stays a string, while a bare 12 becomes an
// int64_t. The keys of an untyped map follow the same rule.
Value Translator::ReadUntypedValue() {
    const Token& token = Current();
    switch (token.type) {
        case TokenType::Object:
            return token.value ? ReadPolymorphicValue(nullptr) : Value::From(ReadDefaultValue<UntypedMap>());
        case TokenType::Array: return Value::From(ReadDefaultValue<UntypedList>());
        case TokenType::Quoted: return Value::From(*token.value);
        case TokenType::Literal: return ReadUntypedLiteral(*token.value);
    }
    throw JSONException("Unreachable part of code");
}

// Reading into a throwaway value moves next_ past the whole value, nested containers included.
// While the flag is set, objects that name a type are stepped over instead of being created.
void Translator::SkipNextValue() {
    Value discarded;
    isSkipping_ = true;
    ReadNextValue(TypedPtrTo(discarded));
    isSkipping_ = false;
}

}  // namespace Tav::JSON
