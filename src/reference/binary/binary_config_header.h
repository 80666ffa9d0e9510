// The three bytes that open a binary configuration file.
#pragma once

#include <algorithm>
#include <array>

#include "runtime/base/stream.h"

namespace Tav::BinaryConfigHeader {

inline constexpr std::array<uint8_t, 3> Header = {'B', 'I', 'N'};

inline void Write(Stream& writer) {
    writer.Write(Header);
}

/// Passes over the header without comparing it; DataStartsWith is the check.
inline void Read(Stream& reader) {
    std::array<uint8_t, Header.size()> discarded;
    reader.ReadAtMost(discarded);
}

inline bool DataStartsWith(ByteSpan bytes) {
    return bytes.size() >= Header.size() && std::ranges::equal(bytes.first(Header.size()), Header);
}

}  // namespace Tav::BinaryConfigHeader
