/*
 * Parses XML into a pugixml document and turns any fault into one kind of exception that tells the
 * line. The parser runs first; a walk over the finished tree then looks for faults that it
 * accepts. Both report a byte offset, from which ThrowMalformed counts the line.
 */
#include "reference/xml_document.h"

#include <algorithm>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"

namespace Tav {
namespace {

/// Finds the two faults that the parser lets through: a repeated attribute and a second root.
struct WellFormednessCheck : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
        if (node.type() != pugi::node_element) return true;
        // Stored before the checks, so that a fault is reported at the element that caused it.
        offset = node.offset_debug();
        if (depth() == 0 && ++roots > 1) fault = "More than one root element";

        names.clear();
        for (const pugi::xml_attribute attribute : node.attributes()) names.push_back(attribute.name());
        // Sorting puts equal names side by side, which is all that adjacent_find can detect.
        std::ranges::sort(names);
        if (const auto repeated = std::ranges::adjacent_find(names); repeated != names.end()) {
            fault = Format("Repeated attribute '{0}'", *repeated);
        }
        // Returning false stops the walk and makes traverse return false, so the offset stays at
        // the faulty element.
        return fault.empty();
    }

    std::string fault;
    ptrdiff_t offset = 0;
    int roots = 0;
    std::vector<std::string_view> names;
};

[[noreturn]] void ThrowMalformed(std::string_view xml, std::string_view source, ptrdiff_t offset,
                                 std::string_view fault) {
    const auto line = 1 + std::ranges::count(xml.substr(0, static_cast<size_t>(offset)), '\n');
    throw InvalidDataException(Format("Malformed XML in {0}, line {1}: {2}", source, line, fault));
}

}  // namespace

pugi::xml_document ParseReferenceXml(std::string_view xml, std::string_view source) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) ThrowMalformed(xml, source, result.offset, result.description());
    WellFormednessCheck check;
    if (!document.traverse(check)) ThrowMalformed(xml, source, check.offset, check.fault);
    return document;
}

}  // namespace Tav
