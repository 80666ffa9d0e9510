/*
 * Creates an output document with a declaration and an empty root, then appends the tables of each
 * file in turn. Records inside the tables are not examined or compared, and with no files the
 * result is just the empty root.
 */
#include "reference/reference_merger.h"

#include "reference/xml_document.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/base/stream.h"

namespace Tav::ReferenceMerger {
namespace {

pugi::xml_document CreateOutputXML() {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(ROOT_NODE_NAME);
    return document;
}

void AppendTables(const std::filesystem::path& file, pugi::xml_node outputRoot) {
    const pugi::xml_document input = ParseReferenceXml(AsText(ReadAllBytes(file)), file.string());
    const pugi::xml_node root = input.child(ROOT_NODE_NAME);
    // pugixml returns an empty node for a missing child, and looping over that would silently add
    // nothing.
    if (!root) throw InvalidDataException(Format("{0} has no <{1}> root", file.string(), ROOT_NODE_NAME));
    // Copies whole subtrees, since the input document and its nodes are gone when this function
    // returns. Other children of the root are left behind.
    for (const pugi::xml_node table : root.children(TABLE_NODE_NAME)) outputRoot.append_copy(table);
}

}  // namespace

pugi::xml_document Merge(std::span<const std::filesystem::path> files) {
    pugi::xml_document output = CreateOutputXML();
    for (const std::filesystem::path& file : files) AppendTables(file, output.child(ROOT_NODE_NAME));
    return output;
}

}  // namespace Tav::ReferenceMerger
