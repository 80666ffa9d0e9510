// Turns a whole JSON text into one flat list of tokens, in text order, in which every container knows its
// number of items. Brackets are checked to balance; a missing colon or a stray comma is let through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tav::JSON {

enum class TokenType { Object, Array, Quoted, Literal };

struct Token {
    TokenType type = TokenType::Literal;
    /// The unescaped string, the bare word, or an object's type name when it has one.
    std::optional<std::string> value;
    int32_t itemsCount = 0;  ///< An object's members (its type pair is none) or an array's elements.
    int32_t depthLevel = 0;  ///< The number of containers around the token.
};

class Lexer {
public:
    explicit Lexer(std::string polymorphicTypeKey);

    /// Replaces the tokens. A bare word that nothing follows yields none.
    void Tokenize(std::string_view text);

    const std::vector<Token>& Tokens() const { return tokens_; }

private:
    struct Position {
        std::vector<size_t> openContainers;  ///< Indexes into the tokens.
        bool afterValue = false;
        bool expectTypeName = false;
        bool skipNextComma = false;  ///< The comma after the type pair separates no members.
    };

    void Append(TokenType type, std::optional<std::string> value);
    void ReadStructure(char character, std::string_view text, size_t& offset);
    void ReadString(std::string_view raw);
    void ReadComma();
    void Open(TokenType type);
    void Close(TokenType type);
    Token& InnermostContainer();
    bool InnermostIsEmpty() const;

    std::string polymorphicTypeKey_;
    std::vector<Token> tokens_;
    Position position_;
};

}  // namespace Tav::JSON
