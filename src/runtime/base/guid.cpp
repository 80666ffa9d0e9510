/*
 * Makes, parses and prints 16-byte identifiers whose bytes keep the order of the text.
 */
#include "runtime/base/guid.h"

#include <fmt/format.h>

#include <charconv>
#include <random>

#include "runtime/base/text.h"

namespace Tav {

Guid Guid::NewGuid() {
    std::random_device device;
    Guid guid;
    for (std::uint8_t& byte : guid.bytes) byte = static_cast<std::uint8_t>(device());
    // Keeps the low four bits and sets version 4: 0xAB becomes 0x4B.
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = Trim(text);
    Guid guid;
    const std::string digits = ReplaceAll(text, "-", "");
    if (digits.size() != 2 * guid.bytes.size()) return std::nullopt;
    const char* pair = digits.data();
    for (std::uint8_t& byte : guid.bytes) {
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        pair += 2;
    }
    // Hyphens are accepted only where ToString puts them, in either letter case.
    if (text != digits && !EqualsIgnoreCase(text, guid.ToString())) return std::nullopt;
    return guid;
}

std::string Guid::ToString() const {
    std::string text = fmt::format("{:02x}", fmt::join(bytes, ""));
    // Each offset counts the hyphens already inserted: 13 is 8 + 1 + 4.
    for (const std::size_t hyphen : {8, 13, 18, 23}) text.insert(hyphen, "-");
    return text;
}

}  // namespace Tav
