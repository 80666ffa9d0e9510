/*
 * Reports attributes that no read has asked for, which makes sense only after all reads are done,
 * and values outside their range, both with the element at fault.
 */
#include "engine/graphics/models/shape_attributes.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tav {

void ShapeAttributes::FailForUnasked() const {
    for (const AssetAttribute& attribute : element.attributes) {
        if (std::ranges::find(asked_, attribute.name) == asked_.end()) {
            attribute.location.Fail(fmt::format("<{}> has no attribute '{}'", element.name, attribute.name));
        }
    }
}

void ShapeAttributes::FailRange(std::string_view name, double least, double most) const {
    element.Fail(fmt::format("'{}' must lie between {:g} and {:g}", name, least, most));
}

}  // namespace Tav
