/*
 * Encoding hands the value to the writer. Decoding cuts the whole text into tokens before a
 * translator fills the target from them, so a text that the lexer rejects leaves the target
 * untouched.
 */
#include "foundation/json/json_codec.h"

#include "foundation/json/translator.h"

namespace Tav {

JSONCodec::JSONCodec(JSONCodecOptions options)
    : mapping_(std::move(options)), writer_(mapping_), lexer_(mapping_.options().polymorphicTypeKey) {}

std::string JSONCodec::EncodeValue(TypedPtr data, const TypeInfo* baseType) {
    if (!data || data.type->IsNull(data.address)) throw ArgumentException("Object instance must not be null");
    return writer_.Write(data, baseType);
}

void JSONCodec::DecodeInto(TypedPtr target, std::string_view text) {
    if (text.data() == nullptr) throw ArgumentException("JSON string must not be null");
    lexer_.Tokenize(text);
    JSON::Translator(mapping_, lexer_.Tokens()).ReadNextValue(target);
}

}  // namespace Tav
