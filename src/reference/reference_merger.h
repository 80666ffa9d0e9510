// Joins several files of reference XML into one document.
#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <span>

namespace Tav::ReferenceMerger {

inline constexpr const char* ROOT_NODE_NAME = "reference";
inline constexpr const char* TABLE_NODE_NAME = "table";

/// Copies every table, in the order of the files. Repeated ids are all kept, so that the loader takes the
/// last. Throws for a file that is missing, malformed or has another root element.
pugi::xml_document Merge(std::span<const std::filesystem::path> files);

}  // namespace Tav::ReferenceMerger
