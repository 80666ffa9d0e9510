// Small components for the inside of effect templates.
#pragma once

#include "engine/scene/transform.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

/// A flip-book on the renderer beside it. Its cells are read row by row from the lower left, beginning with
/// the one after `currentFrame`.
class AnimatedTextureHandler final : public Component {
public:
    int columns = 2;
    int rows = 2;
    float fps = 30;
    int currentFrame = 0;

private:
    void OnLoaded() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    Routine UpdateTiling();
};

class HugTimeItemVFX final : public Component {
public:
    Handle<Transform> content;

    void SetContentPosition(float vfxRadius, float posY) { content->SetLocalPosition({0, posY, vfxRadius}); }
};

void RegisterTemplateParts(TypeRegistry& types);

}  // namespace Tav::Kel
