// The reading half of a codec: maps tokens onto typed values. Converters read their values through it.
#pragma once

#include <span>
#include <string>

#include "foundation/json/lexer.h"
#include "foundation/json/mapping.h"

namespace Tav::JSON {

class Translator {
public:
    /// Starts before the first of `tokens`.
    Translator(Mapping& mapping, std::span<const Token> tokens) : mapping_(mapping), tokens_(tokens) {}

    /// Moves to the next token and reads the value there. Null gives the type's default value. An object is
    /// filled in place, unless the text names its type; collections are replaced.
    void ReadNextValue(TypedPtr target);

    /// Reads the value at the current token without asking the converters about the target's own type.
    void ReadDefaultValue(TypedPtr target);
    template <class T>
    T ReadDefaultValue() {
        T result = T();
        ReadDefaultValue(TypedPtrTo(result));
        return result;
    }

private:
    const Token& Current() const { return tokens_[next_ - 1]; }
    void Advance();
    bool AtNull() const;
    const std::string& ScalarText(const TypeInfo& expected) const;
    /// Checks that a container starts here, and calls `readItem(index)` for each of its items.
    template <class ReadItem>
    void ReadItems(TokenType container, const TypeInfo& expected, ReadItem readItem);

    void ReadCurrentValue(TypedPtr target);
    void ReadPointer(TypedPtr pointer);
    void ReadObjectBody(TypedPtr object);
    void ReadDictionaryBody(TypedPtr dictionary);
    void ReadCollectionBody(TypedPtr collection);
    Value ReadKey(const TypeInfo& type);
    Value ReadPolymorphicValue(const TypeInfo* expected);
    Value ReadUntypedValue();
    void SkipNextValue();
    const TypeInfo& NamedType(const TypeInfo* expected) const;

    Mapping& mapping_;
    std::span<const Token> tokens_;
    size_t next_ = 0;
    int depth_ = 0;
    bool isSkipping_ = false;
};

}  // namespace Tav::JSON
