/*
 * Decodes hand-built LZ4 chunks, sound and broken, and packs and unpacks data that spans two
 * chunks. A helper returns either the decoded text or the failure message, so both kinds of
 * outcome fit in one table.
 */
#include "foundation/files/lz4_stream.h"

#include <gtest/gtest.h>

#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

using namespace std::string_literals;

// The sizes go into the header as given and are not compared with the block, so a case can make
// them contradict it.
std::string Chunk(int compressedSize, int size, const std::string& block) {
    return std::string(AsText(LZ4Header::CreateBuffer(compressedSize, size))) + block;
}

std::string DecodeOrFailure(const std::string& input) {
    try {
        return std::string(AsText(Lz4Decoder::Decode(AsBytes(input))));
    } catch (const InvalidDataException& failure) {
        return failure.Message();
    }
}

TEST(Lz4Stream, DecodesWhatIsSoundAndNamesWhatIsNot) {
    // The header gives 4 compressed and 3 decoded bytes. The block is a token whose high half, 3,
    // counts the literals, followed by these three. The literal is split because a, b and c would
    // otherwise be read as part of the hex escape.
    const std::string abc = "ZV\4\0\0\0\3\0\0\0\x30"s + "abc";
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {abc + Chunk(1, 0, "\0"s) + abc, "abcabc"},
        {abc + "ZV\4", "Error reading header from stream"},
        {"XV" + abc.substr(2), "Incorrect block header"},
        {abc.substr(0, abc.size() - 1), "Stream read exception"},
        {abc + Chunk(2, 3, "\x10x"), "Block is shorter than its header says"},
        {Chunk(4, 2, "\x30xyz"), "Block is corrupted"},
        {Chunk(-1, 3, ""), "Block size is out of range"},
        {Chunk(131073, 3, ""), "Block size is out of range"},
        {Chunk(2, -1, "\x10x"), "Block size is out of range"},
        {Chunk(2, 65537, "\x10x"), "Block size is out of range"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(DecodeOrFailure(input), expected);

    // The text has nine characters, one fewer than the ten bytes of a header.
    EXPECT_THROW(LZ4Header().ReadFromBuffer(AsBytes("ZV1234567")), InvalidDataException);
}

TEST(Lz4Stream, TheEncoderCutsChunksThatReadBackAcrossBoundariesAndAfterASeek) {
    // One byte more than a chunk can hold forces a second chunk, which carries that single byte.
    Bytes original(LZ4Header::MaxChunkSize + 1);
    for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i % 251);
    MemoryStream input(original);
    MemoryStream packed;
    Lz4Encoder::Compress(input, packed);

    LZ4Header first;
    first.ReadFromBuffer(packed.Data());
    EXPECT_EQ(first.UncompressedSize, LZ4Header::MaxChunkSize);
    EXPECT_LT(first.CompressedSize, 1000);

    Lz4Decoder::DecompressionStream stream(packed);
    Bytes buffer(original.size());
    stream.Seek(0);
    EXPECT_EQ(stream.Read(buffer), original.size());
    EXPECT_EQ(buffer, original);

    stream.Seek(0);
    stream.Read(std::span(buffer).first(5));
    // Seek takes a position in the packed data, here the start of the second chunk. The rest of
    // the first chunk, of which five bytes were read, must be dropped, so just the last byte
    // follows.
    stream.Seek(LZ4Header::HeaderSize + first.CompressedSize);
    EXPECT_EQ(stream.ReadToEnd(), Bytes{original.back()});
}

}  // namespace
}  // namespace Tav
