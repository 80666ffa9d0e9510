/*
 * Moves numbers, dates and time spans between memory and a byte buffer. Writes end in WriteBytes,
 * which grows the buffer, and reads end in ReadBytes, which holds the bounds check. Times travel
 * as seconds and nanoseconds, and the readers check both parts before they rebuild the ticks.
 */
#include "reference/binary/byte_codec.h"

#include <algorithm>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"

namespace Tav::ByteCodec {
namespace {

constexpr size_t SmallestBuffer = 256;
constexpr int64_t SecondsBefore1970 = 62'135'596'800;
constexpr int64_t SecondsBeforeYear10000 = 315'537'897'600;
constexpr int64_t MaxDurationSeconds = 315'576'000'000;
constexpr int32_t MaxNanoseconds = 999'999'999;
constexpr int32_t NanosecondsPerTick = 100;

// Division truncates toward zero, so both parts take the sign of the ticks, as ReadTimeSpan
// demands: -15,000,000 ticks with origin 0 give -1 second and -500,000,000 nanoseconds.
int32_t WriteTicks(Bytes& bytes, int32_t offset, int64_t ticks, int64_t originSeconds) {
    Write(bytes, offset, ticks / TimeSpan::TicksPerSecond - originSeconds);
    Write(bytes, offset + 8, static_cast<int32_t>(ticks % TimeSpan::TicksPerSecond * NanosecondsPerTick));
    return TimeSize;
}

// The callers bound the seconds first, so the product fits int64. A part below one tick is
// dropped: 250 nanoseconds give 2 ticks.
int64_t ToTicks(int64_t seconds, int32_t nanoseconds) {
    return seconds * TimeSpan::TicksPerSecond + nanoseconds / NanosecondsPerTick;
}

}  // namespace

int32_t WriteBytes(Bytes& bytes, int32_t offset, ByteSpan content) {
    const size_t needed = static_cast<size_t>(offset) + content.size();
    if (offset < 0 || needed > INT32_MAX) throw OverflowException("The binary data outgrows its offsets");
    if (needed > bytes.size()) {
        // Needing 257 bytes of a 256-byte buffer gives 512; needing 1,000 gives 1,000. The buffer
        // may end past the content, so a caller must keep its own offset and trim at the end.
        bytes.resize(needed < SmallestBuffer ? SmallestBuffer : std::max(needed, 2 * bytes.size()));
    }
    std::ranges::copy(content, bytes.begin() + offset);
    return static_cast<int32_t>(content.size());
}

ByteSpan ReadBytes(ByteSpan bytes, int32_t offset, int32_t count) {
    // Widened to 64 bits because the sum of two large int32 values would overflow.
    if (offset < 0 || count < 0 || int64_t{offset} + count > std::ssize(bytes)) {
        throw EndOfStreamException(
            Format("Cannot read {0} bytes at offset {1} of {2}", count, offset, bytes.size()));
    }
    return bytes.subspan(offset, count);
}

int32_t WriteDateTime(Bytes& bytes, int32_t offset, DateTime value) {
    return WriteTicks(bytes, offset, value.Ticks(), SecondsBefore1970);
}

DateTime ReadDateTime(ByteSpan bytes, int32_t offset) {
    const auto seconds = Read<int64_t>(bytes, offset);
    const auto nanoseconds = Read<int32_t>(bytes, offset + 8);
    if (nanoseconds < 0 || nanoseconds > MaxNanoseconds || seconds < -SecondsBefore1970 ||
        seconds >= SecondsBeforeYear10000 - SecondsBefore1970) {
        throw InvalidOperationException(
            Format("Timestamp contains invalid values: Seconds={0}; Nanos={1}", seconds, nanoseconds));
    }
    return DateTime(ToTicks(seconds + SecondsBefore1970, nanoseconds), DateTimeKind::Utc);
}

int32_t WriteTimeSpan(Bytes& bytes, int32_t offset, TimeSpan value) {
    return WriteTicks(bytes, offset, value.Ticks(), 0);
}

TimeSpan ReadTimeSpan(ByteSpan bytes, int32_t offset) {
    const auto seconds = Read<int64_t>(bytes, offset);
    const auto nanoseconds = Read<int32_t>(bytes, offset + 8);
    const bool inRange = seconds >= -MaxDurationSeconds && seconds <= MaxDurationSeconds &&
                         nanoseconds >= -MaxNanoseconds && nanoseconds <= MaxNanoseconds;
    const bool signsDiffer = (seconds < 0 && nanoseconds > 0) || (seconds > 0 && nanoseconds < 0);
    if (!inRange || signsDiffer)
        throw InvalidOperationException("Duration was not a valid normalized duration");
    return TimeSpan(ToTicks(seconds, nanoseconds));
}

int32_t ReadCount(ByteSpan bytes, int32_t offset) {
    const auto count = Read<int32_t>(bytes, offset);
    // An item takes at least one byte, so 20 bytes with the count at offset 4 leave room for at
    // most 12 items.
    if (count < -1 || count > std::ssize(bytes) - offset - 4) {
        throw InvalidDataException(
            Format("The count {0} at offset {1} does not fit the data", count, offset));
    }
    return count;
}

}  // namespace Tav::ByteCodec
