// Operations on UTF-8 text. None fails on invalid input: a bad byte reads as U+FFFD.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tav {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// The code point at `offset`, which must lie inside the text and is moved past it.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset);
void AppendUtf8(std::string& text, char32_t codePoint);

std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
/// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::size_t Utf16Length(std::string_view text);

/// Negative, zero or positive, comparing by UTF-16 unit.
int CompareOrdinal(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Unicode character classes and simple case mapping.
bool IsWhiteSpace(char32_t codePoint);
bool IsLetterOrDigit(char32_t codePoint);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// The text without white space at either end, as a view into it.
std::string_view Trim(std::string_view text);

/// Keeps empty pieces, so "" gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::string_view separator, std::span<const std::string> pieces);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// 32-bit FNV-1a of the bytes. Match seeds derive from it, so it must never change.
constexpr std::int32_t HashText(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char byte : text) hash = (hash ^ static_cast<std::uint8_t>(byte)) * 16777619u;
    return static_cast<std::int32_t>(hash);
}

}  // namespace Tav
