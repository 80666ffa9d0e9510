// Lights of the scene. Shaders are given one of them: the first enabled directional light whose mask shares a
// layer with the camera's. Without one they get a white light from above.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "runtime/math/color.h"

namespace Tav {

enum class LightType { Spot, Directional, Point };

/// Shines along its node's +z.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1;
    LayerMask cullingMask = LayerMask::Everything();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tav
