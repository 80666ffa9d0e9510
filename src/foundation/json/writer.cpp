/*
 * Appends the JSON text of a value to one buffer by recursion. WriteValue settles null and unwraps
 * Any, pointers, links and optionals, then hands the value to a matching converter or to
 * WriteDefaultValue, whose container methods call WriteValue for their items. The depth counts the
 * open brackets and serves both the nesting limit and the indent, so each start of an object or
 * array, also one made by a converter, needs its end.
 */
#include "foundation/json/writer.h"

#include "foundation/json/json_extensions.h"
#include "runtime/base/date_time.h"

namespace Tav::JSON {
namespace {

bool HoldsAnother(const TypeInfo& type) {
    return type.kind == TypeKind::Pointer || type.kind == TypeKind::Link || type.kind == TypeKind::Optional;
}

}  // namespace

std::string Writer::Write(TypedPtr value, const TypeInfo* baseType) {
    // Cleared at the start and not at the end, because a write that threw leaves its text and
    // depth behind.
    buffer_.clear();
    depth_ = 0;
    WriteValue(value, baseType);
    return buffer_;
}

void Writer::WriteValue(TypedPtr value, const TypeInfo* declaredType) {
    if (!value || value.type->IsNull(value.address)) return WriteNull();
    if (value.type->kind == TypeKind::Any) {
        // The declared type stays as it was. A member declared as Any that holds an object
        // therefore differs from the object's class, and the object gets its type pair.
        return WriteValue(static_cast<const Value*>(value.address)->typedPtr(), declaredType);
    }
    if (HoldsAnother(*value.type)) {
        // Value and declaration are unwrapped in step: for a declared pointer to a base class that
        // holds a derived object, WriteObject later compares the derived class with the base. A
        // declaration that is no holder is kept.
        const bool declaresHolder = declaredType != nullptr && HoldsAnother(*declaredType);
        return WriteValue(value.type->Dereference(value.address),
                          declaresHolder ? declaredType->element : declaredType);
    }
    // Has to come before the lookup, so that the converter is chosen by the object's real class.
    value = value.MostDerived();
    if (Converter* converter = mapping_.ConverterForType(*value.type)) {
        converter->Write(*this, value, declaredType);
    } else {
        WriteDefaultValue(value, declaredType);
    }
}

void Writer::WriteDefaultValue(TypedPtr value, const TypeInfo* declaredType) {
    const TypeInfo& type = *value.type;
    switch (type.kind) {
        case TypeKind::Bool: buffer_ += *static_cast<const bool*>(value.address) ? "true" : "false"; return;
        case TypeKind::String: return WriteString(*static_cast<const std::string*>(value.address));
        case TypeKind::DateTime:
            // Written as universal time because the reader labels a time without a local kind as
            // UTC.
            return WriteString(static_cast<const DateTime*>(value.address)->ToUniversalTime().ToIsoString());
        case TypeKind::Map: return WriteDictionary(value);
        case TypeKind::List:
        case TypeKind::Set: return WriteCollection(value);
        case TypeKind::Class: return WriteObject(value, declaredType);
        default: break;
    }
    if (type.IsNumber() || type.kind == TypeKind::Decimal) {
        buffer_ += type.ToText(value.address);
    } else if (type.CanParse()) {
        // Text of other kinds needs quotes. CanParse is the same test the reader makes before it
        // accepts such a type.
        WriteString(type.ToText(value.address));
    } else {
        throw JSONException("Cannot convert type $" + type.FullName() + " to string");
    }
}

void Writer::WriteObject(TypedPtr object, const TypeInfo* declaredType) {
    const TypeInfo& type = *object.type;
    // The object is really of a class the registry does not know; written as its known base, it
    // would lose the derived members.
    if (!object.IsExact()) {
        throw JSONException("A class derived from $" + type.FullName() + " is not registered");
    }
    const JSONCodecOptions& options = mapping_.options();
    WriteObjectStart();
    // True exactly when the type pair is written, so the first member then needs a comma before
    // it. When the declared type is the class itself, it starts as false and the exchange below
    // turns it true after the first member.
    bool needsComma = declaredType != nullptr && declaredType != &type;
    if (needsComma) {
        WriteString(options.polymorphicTypeKey);
        WriteSeparator();
        WriteString(options.useShortTypeNames ? type.Name() : type.FullName());
    }
    for (const auto& [key, member] : mapping_.MembersOf(type)) {
        if (std::exchange(needsComma, true)) WriteComma();
        WriteString(key);
        WriteSeparator();
        // The Value from Peek lives to the end of this statement, so its address stays valid for
        // the whole nested write.
        WriteValue(member->Peek(object).typedPtr(), member->type);
    }
    WriteObjectEnd();
}

void Writer::WriteDictionary(TypedPtr dictionary) {
    const TypeInfo& type = *dictionary.type;
    WriteObjectStart();
    for (size_t i = 0; i < type.Count(dictionary.address); ++i) {
        if (i > 0) WriteComma();
        WriteKeyValuePair({type.key, const_cast<void*>(type.KeyAt(dictionary.address, i))},
                          {type.element, type.ItemAt(dictionary.address, i)}, type.element);
    }
    WriteObjectEnd();
}

void Writer::WriteCollection(TypedPtr collection) {
    const TypeInfo& type = *collection.type;
    const bool isSet = type.kind == TypeKind::Set;
    // A set keeps its item type in key, where a list uses element.
    const TypeInfo* itemType = isSet ? type.key : type.element;
    WriteArrayStart();
    for (size_t i = 0; i < type.Count(collection.address); ++i) {
        if (i > 0) WriteComma();
        const void* item = isSet ? type.KeyAt(collection.address, i) : type.ItemAt(collection.address, i);
        WriteValue({itemType, const_cast<void*>(item)}, itemType);
    }
    WriteArrayEnd();
}

void Writer::WriteKeyValuePair(TypedPtr key, TypedPtr value, const TypeInfo* declaredType) {
    // Without a declared type, an object used as a key gets no type pair. Keys are not forced into
    // strings: the number 1 is written as a bare 1.
    WriteValue(key, nullptr);
    WriteSeparator();
    WriteValue(value, declaredType);
}

void Writer::WriteString(std::string_view value) {
    buffer_ += '"';
    JSONExtensions::EscapeCharacters(value, buffer_);
    buffer_ += '"';
}

void Writer::WriteComma() {
    buffer_ += ',';
    BreakLine();
}

void Writer::WriteSeparator() {
    buffer_ += mapping_.options().beautify ? " : " : ":";
}

// The depth rises before the line break, so the first item is indented one level deeper than the
// bracket's line.
void Writer::Open(char bracket) {
    // Also what stops a graph with a cycle.
    if (++depth_ > MaxDepth) throw JSONException("JSON is nested too deeply");
    buffer_ += bracket;
    BreakLine();
}

// The depth falls first, so the bracket lines up with the line that opened it: closing at depth 2
// indents by one tab.
void Writer::Close(char bracket) {
    --depth_;
    BreakLine();
    buffer_ += bracket;
}

void Writer::BreakLine() {
    if (!mapping_.options().beautify) return;
    buffer_ += '\n';
    buffer_.append(depth_, '\t');
}

}  // namespace Tav::JSON
