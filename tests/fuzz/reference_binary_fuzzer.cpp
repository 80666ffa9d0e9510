// Any bytes either read as reference data or fail with one of our exceptions. The input is XORed onto a valid
// stream, so that the fuzzer needs no seeds to get past the tables.
#include "content/registration/serialization_initializer.h"
#include "reference/xml_reference_reader.h"
#include "runtime/base/stream.h"

namespace {

using namespace Tav;

Bytes ValidStream() {
    Kel::SerializationInitializer::Init();
    const Reference reference(XMLReferenceReader::CreateFromXML(R"(<table>
        <records refClass="MissionRef"><record id="m" trackRef="t" startPrice="sc=1,hc=2"/></records>
        <records refClass="TrackRef"><record id="t" vehicles="v,v"/></records>
        <records refClass="VehicleRef"><record id="v"/></records>
        <records refClass="OfferMetTimeRef"><record id="o" value="2020-02-03"/></records>
    </table>)"));
    MemoryStream stream;
    reference.Serialize(stream);
    return stream.Data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Bytes valid = ValidStream();
    constexpr size_t VersionSize = 8;

    Bytes bytes = valid;
    bytes.resize(std::max(bytes.size(), VersionSize + size));
    for (size_t i = 0; i < size; ++i) bytes[VersionSize + i] ^= data[i];
    try {
        MemoryStream stream(std::move(bytes));
        Reference::CreateFromStream(stream);
    } catch (const Exception&) {
        // Refusing bad input is the expected outcome.
    }
    return 0;
}
