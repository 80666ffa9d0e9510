// Any text either loads as reference data or fails with one of our exceptions. Seeds: seeds/reference_xml.
#include "content/registration/serialization_initializer.h"
#include "reference/xml_reference_reader.h"
#include "runtime/base/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tav;
    Kel::SerializationInitializer::Init();
    try {
        const auto ignore = [](const std::string&) {};
        Reference::CreateFromDictionary(XMLReferenceReader::CreateFromXML(AsText({data, size}), ignore));
    } catch (const Exception&) {
        // Refusing bad input is the expected outcome.
    }
    return 0;
}
