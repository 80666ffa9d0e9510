// A byte stream cut into chunks that are compressed one by one, so that a reader holds only one at a time.
// A chunk is "ZV", its compressed and its uncompressed size as little-endian int32, and one LZ4 block.
// Input that breaks the format is an InvalidDataException.
#pragma once

#include <cstdint>

#include "runtime/base/stream.h"

namespace Tav {

struct LZ4Header {
    static constexpr int HeaderSize = 10;
    static constexpr int MaxChunkSize = 65536;

    std::int32_t CompressedSize = 0;
    std::int32_t UncompressedSize = 0;

    /// False at the end of the input.
    bool ReadFromStream(Stream& stream);
    void ReadFromBuffer(ByteSpan buffer);

    static bool HaveProperBlockHeader(ByteSpan data);
    static Bytes CreateBuffer(std::int32_t compressedSize, std::int32_t uncompressedSize);
    static void WriteToStream(std::int32_t compressedSize, std::int32_t uncompressedSize, Stream& writer);
};

namespace Lz4Decoder {

/// Reads the decoded bytes of `input`, which must outlive it. Positions count the compressed bytes, so a seek
/// must land on a chunk boundary.
class DecompressionStream final : public Stream {
public:
    explicit DecompressionStream(Stream& input);

    /// Fills the whole buffer unless the input ends first.
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    std::int64_t Position() const override { return input_.Position(); }
    void Seek(std::int64_t position) override;
    void Close() override { input_.Close(); }

private:
    /// Decodes the next chunk; false when there is none.
    bool Decompress();

    Stream& input_;
    Bytes compressedData_;
    Bytes decompressedData_;
    ByteSpan unread_;  ///< The rest of the current chunk, inside `decompressedData_`.
};

Bytes Decode(ByteSpan data);
/// Leaves the input open.
Bytes Decode(Stream& input);

}  // namespace Lz4Decoder

namespace Lz4Encoder {

/// Closes `output`, also after a failure.
void Compress(Stream& input, Stream& output);

}  // namespace Lz4Encoder

}  // namespace Tav
