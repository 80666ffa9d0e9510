// Fixed-size values in little-endian bytes. Writing grows the buffer; reading outside it throws
// EndOfStreamException. Nothing needs to be aligned.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/base/date_time.h"
#include "runtime/base/stream.h"

namespace Tav::ByteCodec {

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory");

/// The size of a date-time or a time span: int64 seconds, then int32 nanoseconds.
inline constexpr int32_t TimeSize = 12;

/// Each Write returns the number of bytes written. The buffer grows to 256 bytes, then by doubling.
int32_t WriteBytes(Bytes& bytes, int32_t offset, ByteSpan content);
ByteSpan ReadBytes(ByteSpan bytes, int32_t offset, int32_t count);

template <class T>
    requires std::is_arithmetic_v<T>
int32_t Write(Bytes& bytes, int32_t offset, T value) {
    return WriteBytes(bytes, offset, {reinterpret_cast<const uint8_t*>(&value), sizeof value});
}

/// Any byte but zero reads as true.
template <class T>
    requires std::is_arithmetic_v<T>
T Read(ByteSpan bytes, int32_t offset) {
    std::conditional_t<std::is_same_v<T, bool>, uint8_t, T> value;
    std::memcpy(&value, ReadBytes(bytes, offset, sizeof value).data(), sizeof value);
    return static_cast<T>(value);
}

/// Counted from 1970 on the value's own clock, and read back as universal time.
int32_t WriteDateTime(Bytes& bytes, int32_t offset, DateTime value);
DateTime ReadDateTime(ByteSpan bytes, int32_t offset);
int32_t WriteTimeSpan(Bytes& bytes, int32_t offset, TimeSpan value);
TimeSpan ReadTimeSpan(ByteSpan bytes, int32_t offset);

/// The int32 that leads a collection: -1 for a missing one. Throws InvalidDataException for a count below
/// that, or of more items than there are bytes left, so the result is safe to allocate for.
int32_t ReadCount(ByteSpan bytes, int32_t offset);

}  // namespace Tav::ByteCodec
