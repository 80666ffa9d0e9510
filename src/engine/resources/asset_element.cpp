/*
 * Reads a plain asset file whole, and gives loaders lookups and checks on XML elements. The Find
 * methods return null for what is absent, while Require and AllowOnly turn a mistake in the XML
 * into an exception through AssetLocation::Fail.
 */
#include "engine/resources/asset_element.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/resources/asset.h"

namespace Tav {

std::string AssetFile::Read() const {
    // Opening at the end makes tellg give the size; binary mode keeps that size equal to the bytes
    // read.
    std::ifstream stream(location, std::ios::binary | std::ios::ate);
    std::string content(stream ? static_cast<size_t>(stream.tellg()) : 0, '\0');
    // After a failed open the stream stays failed, so this one test covers both opening and
    // reading. An empty file passes with zero bytes.
    if (!stream.seekg(0).read(content.data(), static_cast<std::streamsize>(content.size()))) {
        throw AssetException(location.string() + ": the file cannot be read");
    }
    return content;
}

void AssetLocation::Fail(std::string_view message) const {
    throw AssetException(line > 0 ? fmt::format("{}:{}: {}", file, line, message)
                                  : fmt::format("{}: {}", file, message));
}

const AssetAttribute* AssetElement::FindAttribute(std::string_view attribute) const {
    // The pointer leads into `attributes` and goes stale when that vector changes.
    const auto found = std::ranges::find(attributes, attribute, &AssetAttribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

const AssetElement* AssetElement::FindChild(std::string_view child) const {
    const auto found = std::ranges::find(children, child, &AssetElement::name);
    return found == children.end() ? nullptr : &*found;
}

const std::string& AssetElement::Require(std::string_view attribute) const {
    const AssetAttribute* found = FindAttribute(attribute);
    if (!found) {
        Fail(fmt::format("<{}> needs the attribute '{}'", name, attribute));
    }
    return found->value;
}

void AssetElement::AllowOnly(std::initializer_list<std::string_view> allowed) const {
    for (const AssetAttribute& attribute : attributes) {
        if (std::ranges::find(allowed, attribute.name) == allowed.end()) {
            attribute.location.Fail(fmt::format("<{}> has no attribute '{}'", name, attribute.name));
        }
    }
}

}  // namespace Tav
