// Tilts the baselines of the label beside it while vertical strokes stay vertical.
#pragma once

#include "engine/canvas/widgets/text.h"

namespace Tav {

class RichTextSkewedText : public Component {
public:
    float angle = 0;  ///< Degrees, counter-clockwise.
    /// At 1 the whole line turns about the label's origin; at 0 each glyph about the middle of its baseline.
    float offsetCoeffX = 1;
    float offsetCoeffY = 1;

protected:
    void OnAwake() override;

private:
    void OnLateUpdate() override;
    void Skew(const TextCharacterInfo& character, std::vector<Vector3>& vertices) const;

    float oldAngle_ = 0;
    float oldOffsetCoeffX_ = 0;
    float oldOffsetCoeffY_ = 0;
    Handle<Text> textComponent_;
};

void RegisterSkewedText(TypeRegistry& types);

}  // namespace Tav
