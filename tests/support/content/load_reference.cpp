/*
 * Wraps record groups in a `<reference><table>` envelope, reads them into a dictionary and, when
 * asked, builds a cached reference from it. Serialization is initialized before each read, and a
 * reader error ends the load.
 */
#include "support/content/load_reference.h"

#include "content/registration/serialization_initializer.h"
#include "reference/xml_reference_reader.h"

namespace Tav::Kel {

EntityDictionary LoadRecords(std::string_view recordGroups) {
    SerializationInitializer::Init();
    const std::string xml = "<reference><table>" + std::string(recordGroups) + "</table></reference>";
    return XMLReferenceReader::CreateFromXML(xml, [](const std::string& error) { throw Exception(error); });
}

Ptr<IReference> LoadReference(std::string_view recordGroups) {
    return Make<CachedReference>(Reference::CreateFromDictionary(LoadRecords(recordGroups)));
}

}  // namespace Tav::Kel
