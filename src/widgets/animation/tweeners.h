// Tweens of one value of the component beside them. Each starts from `from` whenever it is enabled, and
// disables itself on reaching `to`. Times are seconds of scaled time.
#pragma once

#include "engine/scene/component.h"
#include "runtime/math/color.h"

namespace Tav {

class TypeRegistry;

/// Drives an `Image`.
class ImageColorTweener : public Component {
public:
    Color from;
    Color to;
    float delay = 0;
    float time = 0;
    float elapsedTime = 0;

protected:
    void OnEnable() override;

private:
    void OnUpdate() override;
    void Show(Color color) const;
};

/// Drives a `LayoutElement`.
class PreferredHeightTweener : public Component {
public:
    float from = 0;
    float to = 0;
    float time = 0;

protected:
    void OnEnable() override;

private:
    void OnUpdate() override;
};

void RegisterTweeners(TypeRegistry& types);

}  // namespace Tav
