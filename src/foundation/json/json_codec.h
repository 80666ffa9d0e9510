// The reflective JSON codec. It serves one call at a time, and stays usable after a failed one.
//
//   Make<JSONCodec>(JSONCodecOptions{.converters = {Make<EntityRefIdConverter>()}, .ignoreUnknownIVars =
//   true})
#pragma once

#include "foundation/json/json.h"
#include "foundation/json/lexer.h"
#include "foundation/json/mapping.h"
#include "foundation/json/writer.h"

namespace Tav {

class JSONCodec final : public IJSON {
public:
    explicit JSONCodec(JSONCodecOptions options = {});
    JSONCodec(const JSONCodec&) = delete;
    JSONCodec& operator=(const JSONCodec&) = delete;

    std::string EncodeValue(TypedPtr data, const TypeInfo* baseType) override;
    /// Whatever follows the first value is ignored. A string_view without data throws ArgumentException.
    void DecodeInto(TypedPtr target, std::string_view text) override;

private:
    JSON::Mapping mapping_;
    JSON::Writer writer_;
    JSON::Lexer lexer_;
};

}  // namespace Tav
