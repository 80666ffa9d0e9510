// An XML element of an asset as loaders see it: `use`, parameters, constants and repeats are already applied.
// Everything in it remembers the file and line it was written at. The format is told in docs/assets.md.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Tav {

/// Where something was written. `file` lives as long as the engine.
struct AssetLocation {
    std::string_view file;
    int line = 0;  ///< 0 in a file that has no lines.

    /// Throws an `AssetException` that names this place.
    [[noreturn]] void Fail(std::string_view message) const;
};

struct AssetAttribute {
    std::string name;
    std::string value;
    AssetLocation location;
};

struct AssetElement {
    std::string name;
    std::vector<AssetAttribute> attributes;
    std::vector<AssetElement> children;
    std::string text;  ///< Character data and CDATA, joined. Nothing is substituted in CDATA.
    AssetLocation location;

    [[noreturn]] void Fail(std::string_view message) const { location.Fail(message); }

    const AssetAttribute* FindAttribute(std::string_view attribute) const;
    const AssetElement* FindChild(std::string_view child) const;
    bool Has(std::string_view attribute) const { return FindAttribute(attribute) != nullptr; }
    /// Fails if the attribute is absent.
    const std::string& Require(std::string_view attribute) const;
    /// Fails for an attribute that is not listed.
    void AllowOnly(std::initializer_list<std::string_view> allowed) const;
};

}  // namespace Tav
