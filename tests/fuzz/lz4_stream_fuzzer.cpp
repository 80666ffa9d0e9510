// Any input either decodes or fails with InvalidDataException, and whatever is encoded decodes to itself.
#include <cstdlib>

#include "foundation/files/lz4_stream.h"
#include "runtime/base/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Tav;
    const Bytes input(data, data + size);
    try {
        Lz4Decoder::Decode(input);
    } catch (const InvalidDataException&) {
        // The stated answer to bad input.
    }

    MemoryStream plain(input);
    MemoryStream packed;
    Lz4Encoder::Compress(plain, packed);
    if (Lz4Decoder::Decode(packed.Data()) != input) std::abort();
    return 0;
}
