// The writing half of a codec. Converters write their values through it.
#pragma once

#include <string>
#include <string_view>

#include "foundation/json/mapping.h"

namespace Tav::JSON {

class Writer {
public:
    explicit Writer(Mapping& mapping) : mapping_(mapping) {}

    /// The text of one whole value.
    std::string Write(TypedPtr value, const TypeInfo* baseType);

    /// An object whose class is not `declaredType` gets the type pair; without a declared type none does.
    void WriteValue(TypedPtr value, const TypeInfo* declaredType);
    /// As WriteValue for a value that is not null, without asking the converters.
    void WriteDefaultValue(TypedPtr value, const TypeInfo* declaredType);

    void WriteObjectStart() { Open('{'); }
    void WriteObjectEnd() { Close('}'); }
    void WriteArrayStart() { Open('['); }
    void WriteArrayEnd() { Close(']'); }
    void WriteComma();
    void WriteNull() { buffer_ += "null"; }
    void WriteString(std::string_view value);
    void WriteKeyValuePair(TypedPtr key, TypedPtr value, const TypeInfo* declaredType);

private:
    void WriteObject(TypedPtr object, const TypeInfo* declaredType);
    void WriteDictionary(TypedPtr dictionary);
    void WriteCollection(TypedPtr collection);
    void WriteSeparator();
    void Open(char bracket);
    void Close(char bracket);
    void BreakLine();

    Mapping& mapping_;
    std::string buffer_;
    int depth_ = 0;
};

}  // namespace Tav::JSON
