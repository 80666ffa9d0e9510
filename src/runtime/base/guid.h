// A 128-bit identifier that is unique for all practical purposes.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tav {

struct Guid {
    std::array<std::uint8_t, 16> bytes{};  ///< In the order of the text form.

    /// A random (version 4) identifier.
    static Guid NewGuid();
    /// Reads 32 hexadecimal digits, with or without the four hyphens.
    static std::optional<Guid> TryParse(std::string_view text);

    /// Lower case, in groups of 8-4-4-4-12.
    std::string ToString() const;

    auto operator<=>(const Guid&) const = default;
};

}  // namespace Tav
