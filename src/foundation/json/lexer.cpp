/*
 * Cuts a JSON text into a flat list of tokens in one pass, checking brackets and the placing of
 * values as it goes. Each structural character goes to a handler, and other text between those and
 * blanks becomes a literal. The handlers share `position_`, which holds the open containers and
 * what may come next. Commas and colons leave no token, but commas feed the item count of their
 * container.
 */
#include "foundation/json/lexer.h"

#include "foundation/json/json_extensions.h"
#include "runtime/base/text.h"

namespace Tav::JSON {
namespace {

constexpr size_t InitialTokenCapacity = 256;

void Expect(bool condition) {
    if (!condition) throw JSONException("JSON string is corrupted");
}

bool IsBlank(char32_t codePoint) {
    const bool isControl = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
    return isControl || IsWhiteSpace(codePoint);
}

bool IsStructural(char32_t codePoint) {
    return std::u32string_view(U"\",:[]{}").find(codePoint) != std::u32string_view::npos;
}

/// The text from `offset` up to the closing quotation mark or the end; moves `offset` past it.
std::string_view TakeRawString(std::string_view text, size_t& offset) {
    size_t end = offset;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    // The loop steps over a backslash and its next character together, so an escaped quote does
    // not end the string. Without a closing mark `end` can pass the text's size; `substr` cuts
    // that short, and the offset beyond the end stops the loop in `Tokenize`.
    const std::string_view raw = text.substr(offset, end - offset);
    offset = end + 1;
    return raw;
}

}  // namespace

Lexer::Lexer(std::string polymorphicTypeKey) : polymorphicTypeKey_(std::move(polymorphicTypeKey)) {
    tokens_.reserve(InitialTokenCapacity);
}

void Lexer::Tokenize(std::string_view text) {
    // Clearing keeps the reserved storage for the next text, and the fresh position drops whatever
    // a failed call left behind.
    tokens_.clear();
    position_ = {};
    size_t literalStart = 0;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        const char32_t codePoint = DecodeUtf8(text, offset);
        const bool isStructural = IsStructural(codePoint);
        if (!isStructural && !IsBlank(codePoint)) {
            position_.afterValue = true;
            continue;
        }
        if (start > literalStart) {
            Append(TokenType::Literal, std::string(text.substr(literalStart, start - literalStart)));
        }
        if (isStructural) ReadStructure(text[start], text, offset);
        literalStart = offset;
    }
    Expect(position_.openContainers.empty());
}

void Lexer::Append(TokenType type, std::optional<std::string> value) {
    // A container is appended before it is pushed, so the outermost one gets depth 0 and its items
    // depth 1.
    tokens_.push_back({type, std::move(value), 0, static_cast<int32_t>(position_.openContainers.size())});
}

void Lexer::ReadStructure(char character, std::string_view text, size_t& offset) {
    switch (character) {
        case '"': return ReadString(TakeRawString(text, offset));
        case ',': return ReadComma();
        case ':': return Expect(std::exchange(position_.afterValue, false));
        case '[': return Open(TokenType::Array);
        case '{': return Open(TokenType::Object);
        case ']': return Close(TokenType::Array);
        default: return Close(TokenType::Object);
    }
}

void Lexer::ReadString(std::string_view raw) {
    Expect(!std::exchange(position_.afterValue, true));
    // Holds while no token has followed the opening brace and the object has no type name yet. The
    // type key therefore counts only at the start, and its name is stored in the object's own
    // token.
    const bool startsObject =
        InnermostIsEmpty() && tokens_.back().type == TokenType::Object && !tokens_.back().value;
    if (startsObject && raw == polymorphicTypeKey_) {
        position_.expectTypeName = true;
    } else if (std::exchange(position_.expectTypeName, false)) {
        // Anything between the type key and this string means that the key had no string for its value.
        Expect(startsObject);
        tokens_.back().value = JSONExtensions::UnescapeCharacters(raw);
        position_.skipNextComma = true;
    } else {
        Append(TokenType::Quoted, JSONExtensions::UnescapeCharacters(raw));
    }
}

void Lexer::ReadComma() {
    // The comma after a type name separates no items, so it is not counted.
    if (!std::exchange(position_.skipNextComma, false)) ++InnermostContainer().itemsCount;
    position_.afterValue = false;
}

void Lexer::Open(TokenType type) {
    Expect(!position_.afterValue);
    Append(type, std::nullopt);
    position_.openContainers.push_back(tokens_.size() - 1);
}

void Lexer::Close(TokenType type) {
    Token& container = InnermostContainer();
    Expect(container.type == type);
    // Commas come to one less than the items: [1,2,3] has two, and closing adds the third. An
    // empty container stays at 0.
    if (!InnermostIsEmpty()) ++container.itemsCount;
    position_.openContainers.pop_back();
    position_.afterValue = true;
    // An object with nothing but a type name had no comma to skip; left set, the flag would
    // swallow one of the outer container's.
    if (type == TokenType::Object) position_.skipNextComma = false;
}

Token& Lexer::InnermostContainer() {
    Expect(!position_.openContainers.empty());
    return tokens_[position_.openContainers.back()];
}

bool Lexer::InnermostIsEmpty() const {
    return !position_.openContainers.empty() && position_.openContainers.back() == tokens_.size() - 1;
}

}  // namespace Tav::JSON
