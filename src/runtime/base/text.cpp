/*
 * Converts between UTF-8, UTF-16 and UTF-32, and compares, maps, trims, splits and joins UTF-8
 * text. DecodeUtf8 and AppendUtf8 carry the encoding rules: the loops over code points pass an
 * offset to DecodeUtf8, which moves it by at least one byte, so they end on any input. Both put
 * U+FFFD in place of what is not valid. Split, Join and ReplaceAll work on plain bytes and decode
 * nothing.
 */
#include "runtime/base/text.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

namespace Tav {
namespace {

constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr char32_t FirstAstral = 0x10000;

// Surrogates are halves of UTF-16 pairs and not characters, so neither decoding nor encoding lets
// them through.
bool IsScalarValue(char32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < FirstHighSurrogate || codePoint > LastSurrogate);
}

/// The C library's Unicode tables, whatever locale the process runs in.
locale_t UnicodeTables() {
    // Made once, on first use, and kept for the life of the process. Where "C.UTF-8" does not
    // exist, the "C" tables stand in.
    static const locale_t tables = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return tables;
}

// Maps one code point to exactly one, so "ß" never becomes "SS". The byte length may still change.
std::string MapCase(std::string_view text, wint_t (*map)(wint_t, locale_t)) {
    std::string result;
    for (std::size_t offset = 0; offset < text.size();) {
        AppendUtf8(result, map(DecodeUtf8(text, offset), UnicodeTables()));
    }
    return result;
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<std::uint8_t>(text[offset++]);
    if (lead < 0x80) return lead;
    const std::size_t trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and F5
    // upwards lies past U+10FFFF. On failure only the lead byte is consumed, so the next call
    // tries the byte after it: a cut-off E2 82 gives two U+FFFD.
    if (lead < 0xC2 || lead > 0xF4 || text.size() - offset < trailing) return ReplacementCharacter;

    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 trailing bytes. C3 A9 gives
    // 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t codePoint = lead & (0x3F >> trailing);
    for (const char byte : text.substr(offset, trailing)) {
        if ((byte & 0xC0) != 0x80) return ReplacementCharacter;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // The least code point that needs each length. It rejects overlong forms: E0 80 AF decodes to
    // 0x2F, which is below 0x800.
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, FirstAstral};
    if (codePoint < Smallest[trailing] || !IsScalarValue(codePoint)) return ReplacementCharacter;
    offset += trailing;
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (!IsScalarValue(codePoint)) codePoint = ReplacementCharacter;
    const int trailing = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < FirstAstral ? 2 : 3;
    constexpr char32_t LeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    // The lead byte takes the bits above the trailing groups of six: 0xE9 gives C3, then A9. For
    // ASCII the loop below starts at -6 and does not run.
    text += static_cast<char>(LeadBits[trailing] | codePoint >> 6 * trailing);
    for (int shift = 6 * (trailing - 1); shift >= 0; shift -= 6) {
        text += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
    }
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (std::size_t offset = 0; offset < text.size();) result += DecodeUtf8(text, offset);
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = DecodeUtf8(text, offset);
        if (codePoint < FirstAstral) {
            result += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 less 0x10000 is 0xF600, whose upper ten bits give D83D and lower ten DE00.
            // The low half needs no subtraction, as 0x10000 has no bits there.
            result += static_cast<char16_t>(FirstHighSurrogate + ((codePoint - FirstAstral) >> 10));
            result += static_cast<char16_t>(FirstLowSurrogate + (codePoint & 0x3FF));
        }
    }
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t codePoint : text) AppendUtf8(result, codePoint);
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        const bool startsPair = (codePoint & 0xFC00) == FirstHighSurrogate && i + 1 < text.size() &&
                                (text[i + 1] & 0xFC00) == FirstLowSurrogate;
        // Also steps over the second half. A lone surrogate stays as it is and AppendUtf8 replaces
        // it.
        if (startsPair) codePoint = FirstAstral + ((codePoint & 0x3FF) << 10 | (text[++i] & 0x3FF));
        AppendUtf8(result, codePoint);
    }
    return result;
}

std::size_t Utf16Length(std::string_view text) {
    return ToUtf16(text).size();
}

int CompareOrdinal(std::string_view a, std::string_view b) {
    const auto [inA, inB] = std::ranges::mismatch(a, b);
    // One text is a prefix of the other, and the shorter sorts first: "ab" against "abc" gives 0 -
    // 1. Equal texts give 0.
    if (inA == a.end() || inB == b.end()) return (inA != a.end()) - (inB != b.end());
    // Byte order and UTF-16 order disagree only beyond ASCII.
    const auto byteA = static_cast<std::uint8_t>(*inA);
    const auto byteB = static_cast<std::uint8_t>(*inB);
    // An ASCII byte is the lower one in either order. Otherwise U+FF5E sorts before U+1F600 by
    // bytes but after it in UTF-16, where the latter starts with D83D.
    return byteA < 0x80 || byteB < 0x80 ? byteA - byteB : ToUtf16(a).compare(ToUtf16(b));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a == b || ToUpper(a) == ToUpper(b);
}

bool IsWhiteSpace(char32_t codePoint) {
    // Tab to carriage return are five adjacent codes, line feed among them.
    if (codePoint < 0x80) return codePoint == ' ' || (codePoint >= '\t' && codePoint <= '\r');
    constexpr std::u32string_view Others = U"\x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (codePoint >= 0x2000 && codePoint <= 0x200A) || Others.find(codePoint) != Others.npos;
}

bool IsLetterOrDigit(char32_t codePoint) {
    return iswalnum_l(codePoint, UnicodeTables()) != 0;
}

std::string ToLower(std::string_view text) {
    return MapCase(text, towlower_l);
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, towupper_l);
}

std::string_view Trim(std::string_view text) {
    // Both start at the end, so that a text of nothing but white space gives an empty view.
    std::size_t begin = text.size();
    std::size_t end = text.size();
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (IsWhiteSpace(DecodeUtf8(text, offset))) continue;
        begin = std::min(begin, start);
        // Moves past each character that is not white, so inner spaces stay: " a b " ends with
        // begin 1 and end 4.
        end = offset;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    // What follows the last separator is a piece even when empty: "a," gives "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::string_view separator, std::span<const std::string> pieces) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Compares addresses to find the first piece, so an empty first piece is still followed by
        // a separator.
        if (&piece != pieces.data()) result += separator;
        result += piece;
    }
    return result;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 forever, so the text is then returned unchanged. Inserted
    // text is not searched again, so replacing "a" with "aa" ends.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

}  // namespace Tav
