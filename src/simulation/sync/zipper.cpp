/*
 * Compression and decompression differ only in the zlib functions and the limit that they hand to
 * Pump, which drives the stream, collects its output and closes it. CopyTo stands apart and merely
 * moves bytes between streams.
 */
#include "simulation/sync/zipper.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <limits>
#include <memory>

#include "runtime/base/exceptions.h"

namespace Tav::Kel::SyncProtocolZipper {
namespace {

// Adding 16 to the window bits, 15 + 16 = 31, asks zlib for the gzip format instead of its own.
constexpr int GzipWindowBits = MAX_WBITS + 16;
constexpr int DefaultMemoryLevel = 8;

/// Runs all of `input` through a stream that has just been opened with `status`, and closes it.
Bytes Pump(z_stream& stream, int status, int (*step)(z_stream*, int), int (*close)(z_stream*), ByteSpan input,
           size_t limit) {
    // Closes the stream on every way out, including the throws below.
    const std::unique_ptr<z_stream, decltype(close)> closer(&stream, close);
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());

    Bytes output;
    std::array<uint8_t, 4096> buffer;
    bool filledBuffer = true;
    // A full buffer means that more output may wait: 10,000 bytes arrive as 4096, 4096 and 1808.
    while (filledBuffer && (status == Z_OK || status == Z_BUF_ERROR)) {
        stream.next_out = buffer.data();
        stream.avail_out = buffer.size();
        status = step(&stream, Z_FINISH);
        output.insert(output.end(), buffer.data(), stream.next_out);
        filledBuffer = stream.avail_out == 0;
        // Checked after each buffer, so the output passes the limit by at most 4096 bytes.
        if (output.size() > limit) {
            throw InvalidDataException("The gzip data inflates beyond the size of any message");
        }
    }
    // Also reached when opening failed, as the loop is then skipped.
    if (status != Z_STREAM_END) {
        throw InvalidDataException(std::string("Bad gzip data: ") +
                                   (stream.msg ? stream.msg : "it ends early"));
    }
    return output;
}

}  // namespace

Bytes ZipBytes(ByteSpan bytes) {
    z_stream stream{};
    const int status = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits,
                                    DefaultMemoryLevel, Z_DEFAULT_STRATEGY);
    return Pump(stream, status, deflate, deflateEnd, bytes, std::numeric_limits<size_t>::max());
}

Bytes UnzipBytes(ByteSpan bytes) {
    z_stream stream{};
    const int status = inflateInit2(&stream, GzipWindowBits);
    return Pump(stream, status, inflate, inflateEnd, bytes, MaxInflatedSize);
}

void CopyTo(Stream& src, Stream& dest) {
    std::array<uint8_t, 4096> buffer;
    // A read of 0 bytes marks the end.
    while (const size_t count = src.Read(buffer)) {
        dest.Write({buffer.data(), count});
    }
}

}  // namespace Tav::Kel::SyncProtocolZipper
