// The shapes that a model's XML can name, each built around the origin from its element's attributes.
#pragma once

#include <optional>

#include "engine/graphics/models/shape_attributes.h"
#include "engine/graphics/models/solid.h"

namespace Tav {

/// How finely shapes are built. Groups hand it down.
struct ShapeDetail {
    std::optional<float> bevel;  ///< Without one, a bevel that suits the shape's size.
    int segments = 1;
    std::optional<int> sides;  ///< Without them, as many as suit the shape's radius.
    float smoothAngle = Rounding().smoothAngle;
    bool isFaceted = false;
};

/// Fails for an element that is no shape.
Solid BuildShape(ShapeAttributes& attributes, const ShapeDetail& detail, uint32_t seed);

}  // namespace Tav
