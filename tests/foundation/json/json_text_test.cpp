/*
 * Tests the layers beneath the codec: the lexer that turns text into a flat list of tokens, the
 * escaping of strings, and the parsing of numbers. Tokenize renders a token list as one short
 * string, so structure, type names and counts can be compared at a glance. The string and number
 * tests call the helper functions directly and pin down where these give an empty result, a limit
 * value or an exception.
 */
#include <gmock/gmock.h>

#include "foundation/json/json_extensions.h"
#include "foundation/json/lexer.h"

namespace Tav {
namespace {

using namespace JSONExtensions;

/// Containers as their bracket, type name and item count; strings in single quotes.
std::string Tokenize(std::string_view text) {
    JSON::Lexer lexer("@type");
    lexer.Tokenize(text);
    std::string shown;
    for (const JSON::Token& token : lexer.Tokens()) {
        // A token may carry no value, as a container without a type name does; it is shown as
        // empty.
        const std::string value = token.value.value_or("");
        if (token.type == JSON::TokenType::Quoted) {
            shown += "'" + value + "' ";
        } else if (token.type == JSON::TokenType::Literal) {
            shown += value + " ";
        } else {
            shown += (token.type == JSON::TokenType::Object ? "{" : "[") + value;
            shown += std::to_string(token.itemsCount) + " ";
        }
    }
    return shown;
}

// A container's token comes before its contents, and an object counts pairs, not tokens. A
// trailing comma still counts, so [1,] has two items but one literal. The type pair is folded into
// the object's token when it comes first; after another key it stays an ordinary pair and is
// counted.
TEST(JsonLexerTest, CountsItemsAndFoldsTheTypePair) {
    const std::pair<const char*, const char*> cases[] = {
        {"[[],[]]", "[2 [0 [0 "},
        {"[1,]", "[2 1 "},
        {"123", ""},
        {R"("open)", "'open' "},
        {"{\"a\" 1,\n\t2:\"\\\"\"}", "{2 'a' 1 2 '\"' "},
        {R"({"@type":"T"})", "{T0 "},
        {R"([{"@type":"T","a":1},{"@type":"U"},3])", "[3 {T1 'a' 1 {U0 3 "},
        {R"({"a":{},"@type":"T"})", "{2 'a' {0 '@type' 'T' "}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(Tokenize(text), expected) << text;
}

// Covers a missing comma, a container straight after a value, an empty key, a second root, and
// brackets that are unopened, mismatched or unclosed. All of them share one message.
TEST(JsonLexerTest, RefusesBrokenStructure) {
    for (const char* text :
         {R"({"a":1"b":2})", "[1[]]", "{:1}", "1,2", "]", "[}", "[1,2", R"({"a":{"b":1},)"}) {
        EXPECT_THAT([&] { Tokenize(text); },
                    testing::ThrowsMessage<JSONException>(testing::StrEq("JSON string is corrupted")))
            << text;
    }
}

TEST(JsonStringTest, EscapesOnlyItsOwnSetAndReadsItBack) {
    const std::string text = "\b\t\n\f\r\"/\\\x01 é\U0001F600";
    std::string escaped;
    EscapeCharacters(text, escaped);
    // The slash is escaped too, while the control character 1 and é pass through unchanged.
    // U+1F600 lies beyond 16 bits: less 0x10000 it leaves 0xF600, whose upper ten bits give D83D
    // and lower ten DE00.
    EXPECT_EQ(escaped, "\\b\\t\\n\\f\\r\\\"\\/\\\\\x01 é\\uD83D\\uDE00");
    EXPECT_EQ(UnescapeCharacters(escaped), text);
    // Half a surrogate pair stands for no character, so it becomes U+FFFD and reading goes on with
    // the x.
    EXPECT_EQ(UnescapeCharacters("\\u00e9\\uD83Dx"), "é\uFFFDx");

    EXPECT_THROW(UnescapeCharacters("\\x"), JSONIncorrectEscapedSymbolException);
    EXPECT_THROW(UnescapeCharacters("a\\"), JSONIncorrectEscapedSymbolException);
    EXPECT_THROW(UnescapeCharacters("\\u12"), ArgumentOutOfRangeException);
    EXPECT_THROW(UnescapeCharacters("\\u12G4"), FormatException);
}

TEST(JsonNumberTest, IntegersNeverWrap) {
    EXPECT_EQ(TryParseAsInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(TryParseAsByte("255"), 255);
    // Out of range means no value: 300 must not turn into 44, its remainder modulo 256.
    for (const char* text : {"300", "-5", "", "+1", "1 "}) EXPECT_FALSE(TryParseAsByte(text)) << text;
    for (const char* text : {"-", "2147483648", "1-2", "1.0"}) EXPECT_FALSE(TryParseAsInt32(text)) << text;
}

TEST(JsonNumberTest, RealsFollowTheCodecsOwnGrammar) {
    // The comparison is exact to the last bit. A space ends a number that has a decimal point, so
    // "1.5 x" gives 1.5, but "1 " gives nothing. A double that is too large stops at DBL_MAX.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.1", 0.1},         {"-2.5e3", -2500},
        {"1.5e+3", 1500},     {"1.5e-2", 1.5 / 100},
        {"1E-05", 1 / 1e5},   {"7.", 7},
        {"1.5 x", 1.5},       {"0.50000000000000000000000001", 0.5},
        {"9.9e308", DBL_MAX}, {".5", std::nullopt},
        {"1 ", std::nullopt}, {"NaN", std::nullopt}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(TryParseAsDouble(text), expected) << text;
    // A float behaves differently from a double: 9.9e38 becomes infinity, and one exponent higher
    // is an exception.
    EXPECT_EQ(TryParseAsFloat("9.9e38"), INFINITY);
    EXPECT_THROW(TryParseAsFloat("1.5e39"), IndexOutOfRangeException);
    EXPECT_THROW(TryParseAsDouble("1.5e99999999999"), IndexOutOfRangeException);
    EXPECT_THROW(TryParseAsDouble(""), IndexOutOfRangeException);
}

}  // namespace
}  // namespace Tav
