// Whole messages in the gzip format. Data that is damaged, cut off, or inflates beyond the limit throws
// InvalidDataException.
#pragma once

#include <string>
#include <string_view>

#include "runtime/base/stream.h"

namespace Tav::Kel::SyncProtocolZipper {

inline constexpr size_t MaxInflatedSize = size_t{16} << 20;

Bytes ZipBytes(ByteSpan bytes);
Bytes UnzipBytes(ByteSpan bytes);

/// Writes what is left of `src` to `dest`.
void CopyTo(Stream& src, Stream& dest);

inline Bytes Zip(std::string_view text) {
    return ZipBytes(AsBytes(text));
}
inline std::string Unzip(ByteSpan bytes) {
    return std::string(AsText(UnzipBytes(bytes)));
}

}  // namespace Tav::Kel::SyncProtocolZipper
