// Replaces `$name` and `${expression}` in the texts of an asset. `$$` is a dollar sign, and so is a `$` that
// is followed by neither a name nor a brace.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/asset_element.h"

namespace Tav {

class AssetIndex;

/// Named values. What is not found here is sought in the outer scope, and at last among the constants.
class ValueScope {
public:
    explicit ValueScope(const AssetIndex& index) : index_(index) {}
    explicit ValueScope(const ValueScope* outer) : index_(outer->index_), outer_(outer) {}

    /// Hides any earlier value of that name.
    void Set(std::string name, std::string value);
    /// Fails at `location` for an unknown name or a malformed expression.
    std::string Substitute(std::string_view text, const AssetLocation& location) const;
    std::string Get(std::string_view name, const AssetLocation& location) const;

private:
    const AssetIndex& index_;
    const ValueScope* outer_ = nullptr;
    std::vector<std::pair<std::string, std::string>> values_;
    int constantDepth_ = 0;  ///< How many constants are being looked up on the way here.
};

}  // namespace Tav
