// Shifts the hue, saturation and value of a raw image, through a copy of a material that it gives the image.
#pragma once

#include <array>
#include <optional>

#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace Tav {

class RawImage;
class TypeRegistry;

class HSV : public Component {
public:
    Handle<RawImage> sprite;
    Ptr<Material> material;
    float Hue = 0;  ///< Degrees.
    float Saturate = 1;
    float Value = 1;
    float Contrast = 0;  ///< Percent; -100 is flat grey.
    float Brightness = 0;
    float Factor = 1;  ///< 0 leaves the image as it is.

    /// The image's.
    Color color() const;
    void SetColor(Color color);

protected:
    void OnStart() override { PrepareMaterial(); }

private:
    void OnUpdate() override;
    void PrepareMaterial();
    void Upload(Material& target) const;

    Ptr<Material> working_;
    std::optional<std::array<float, 6>> uploaded_;
};

void RegisterHSV(TypeRegistry& types);

}  // namespace Tav
