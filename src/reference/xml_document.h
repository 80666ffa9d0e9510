// Parsing shared by the loader and the merger.
#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace Tav {

/// Throws InvalidDataException, which names `source` and the line, unless `xml` is well formed.
pugi::xml_document ParseReferenceXml(std::string_view xml, std::string_view source);

}  // namespace Tav
