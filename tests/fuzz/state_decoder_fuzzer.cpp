// Whatever the bytes, decoding a state message either throws an Exception or gives a state that encodes
// again, and then to a message that is stable. The first byte chooses how the rest is used.
#include <cstdlib>

#include "simulation/sync/state_formatters.h"
#include "simulation/sync/sync_protocol_serializer.h"
#include "support/simulation/bot_match.h"

namespace Tav::Kel {
namespace {

class StateDecoderFuzzer {
public:
    StateDecoderFuzzer() {
        const auto match = MakeBotMatch(1);
        match->Run(8000);
        binary_ = SyncProtocolSerializerFactory::CreateDefault(match->setup.reference);
        zipped_ = Make<ZippedSyncProtocolSerializer>(binary_);
        midMatch_ = binary_->Serialize(match->state);
    }

    void Run(uint8_t mode, ByteSpan input) const {
        switch (mode % 4) {
            case 0: return Decode(*binary_, input);
            case 1: return Decode(*zipped_, input);
            case 2: return Decode(*binary_, AfterVersionCode(input));
            default: return Decode(*binary_, PatchedMidMatch(input));
        }
    }

private:
    Bytes AfterVersionCode(ByteSpan records) const {
        Bytes message(midMatch_.begin(), midMatch_.begin() + sizeof(int64_t));
        message.insert(message.end(), records.begin(), records.end());
        return message;
    }

    /// Reaches the depths that random bytes would take long to find. Each patch is an offset and a byte.
    Bytes PatchedMidMatch(ByteSpan input) const {
        Bytes message = midMatch_;
        for (Sync::ByteCursor patches(input); patches.remaining() >= 3;) {
            const size_t offset = patches.Take<uint16_t>() % message.size();
            message[offset] = patches.Take<uint8_t>();
        }
        return message;
    }

    void Decode(ISyncProtocolSerializer& encoding, ByteSpan message) const {
        Ptr<Object> root;
        try {
            root = encoding.Deserialize<Object>(message);
        } catch (const Exception&) {
            return;
        }
        const Bytes again = binary_->Serialize(root);
        if (binary_->Serialize(binary_->Deserialize<Object>(again)) != again) std::abort();
    }

    Ptr<ISyncProtocolSerializer> binary_;
    Ptr<ISyncProtocolSerializer> zipped_;
    Bytes midMatch_;
};

}  // namespace
}  // namespace Tav::Kel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Tav::Kel::StateDecoderFuzzer fuzzer;
    if (size > 0) fuzzer.Run(data[0], {data + 1, size - 1});
    return 0;
}
