#include "foundation/files/lz4_stream.h"

#include <lz4.h>

#include <algorithm>
#include <array>

#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

constexpr std::array<std::uint8_t, 2> magic = {'Z', 'V'};
constexpr int maxCompressedSize = 2 * LZ4Header::MaxChunkSize;

std::int32_t ReadInt32(ByteSpan bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
    return static_cast<std::int32_t>(value);
}

void AppendInt32(Bytes& bytes, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

char* AsChars(Bytes& bytes) {
    return reinterpret_cast<char*>(bytes.data());
}

void WriteChunks(Stream& input, Stream& output) {
    Bytes chunk(LZ4Header::MaxChunkSize);
    Bytes block(LZ4_COMPRESSBOUND(LZ4Header::MaxChunkSize));
    while (const auto count = static_cast<int>(input.Read(chunk))) {
        // Cannot fail: the block has room for the worst case.
        const int size =
            LZ4_compress_default(AsChars(chunk), AsChars(block), count, static_cast<int>(block.size()));
        LZ4Header::WriteToStream(size, count, output);
        output.Write(ByteSpan(block).first(size));
    }
}

}  // namespace

bool LZ4Header::ReadFromStream(Stream& stream) {
    std::array<std::uint8_t, HeaderSize> buffer;
    const std::size_t count = stream.Read(buffer);
    if (count == 0) return false;
    if (count != buffer.size()) throw InvalidDataException("Error reading header from stream");
    ReadFromBuffer(buffer);
    return true;
}

void LZ4Header::ReadFromBuffer(ByteSpan buffer) {
    if (buffer.empty()) throw InvalidDataException("Block header has 0 size.");
    if (buffer.size() < HeaderSize || !HaveProperBlockHeader(buffer)) {
        throw InvalidDataException("Incorrect block header");
    }
    CompressedSize = ReadInt32(buffer.subspan(2));
    UncompressedSize = ReadInt32(buffer.subspan(6));
}

bool LZ4Header::HaveProperBlockHeader(ByteSpan data) {
    return data.size() >= magic.size() && std::ranges::equal(data.first(magic.size()), magic);
}

Bytes LZ4Header::CreateBuffer(std::int32_t compressedSize, std::int32_t uncompressedSize) {
    Bytes buffer(magic.begin(), magic.end());
    AppendInt32(buffer, compressedSize);
    AppendInt32(buffer, uncompressedSize);
    return buffer;
}

void LZ4Header::WriteToStream(std::int32_t compressedSize, std::int32_t uncompressedSize, Stream& writer) {
    writer.Write(CreateBuffer(compressedSize, uncompressedSize));
}

namespace Lz4Decoder {

DecompressionStream::DecompressionStream(Stream& input)
    : input_(input), compressedData_(maxCompressedSize), decompressedData_(LZ4Header::MaxChunkSize) {}

std::size_t DecompressionStream::Read(std::span<std::uint8_t> buffer) {
    std::size_t copied = 0;
    while (copied < buffer.size() && (!unread_.empty() || Decompress())) {
        const std::size_t count = std::min(buffer.size() - copied, unread_.size());
        std::ranges::copy(unread_.first(count), buffer.begin() + static_cast<std::ptrdiff_t>(copied));
        unread_ = unread_.subspan(count);
        copied += count;
    }
    return copied;
}

void DecompressionStream::Seek(std::int64_t position) {
    unread_ = {};
    input_.Seek(position);
}

bool DecompressionStream::Decompress() {
    LZ4Header header;
    if (!header.ReadFromStream(input_)) return false;
    const auto [compressedSize, size] = header;
    if (compressedSize < 0 || compressedSize > maxCompressedSize || size < 0 ||
        size > LZ4Header::MaxChunkSize) {
        throw InvalidDataException("Block size is out of range");
    }

    const std::span<std::uint8_t> block = std::span(compressedData_).first(compressedSize);
    if (input_.Read(block) != block.size()) throw InvalidDataException("Stream read exception");

    const int decoded = block.empty() ? 0
                                      : LZ4_decompress_safe(AsChars(compressedData_),
                                                            AsChars(decompressedData_), compressedSize, size);
    if (decoded < 0) throw InvalidDataException("Block is corrupted");
    if (decoded != size) throw InvalidDataException("Block is shorter than its header says");
    unread_ = ByteSpan(decompressedData_).first(size);
    return true;
}

Bytes Decode(ByteSpan data) {
    MemoryStream input(data);
    return Decode(input);
}

Bytes Decode(Stream& input) {
    return DecompressionStream(input).ReadToEnd();
}

}  // namespace Lz4Decoder

void Lz4Encoder::Compress(Stream& input, Stream& output) {
    try {
        WriteChunks(input, output);
    } catch (...) {
        output.Close();
        throw;
    }
    output.Close();
}

}  // namespace Tav
