/*
 * Shears each visible glyph's quad and then turns it by the same angle, which cancels the lean of
 * the strokes but keeps the slope of the line. It works after the text's own layout, and only when
 * the text or a parameter has changed.
 */
#include "widgets/animation/skewed_text.h"

#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void RichTextSkewedText::OnAwake() {
    textComponent_ = GetComponent<Text>();
    textComponent_->havePropertiesChanged = true;
}

void RichTextSkewedText::OnLateUpdate() {
    Text& label = *textComponent_;
    if (!label.havePropertiesChanged && Mathf::Approximately(angle, oldAngle_) &&
        Mathf::Approximately(offsetCoeffX, oldOffsetCoeffX_) &&
        Mathf::Approximately(offsetCoeffY, oldOffsetCoeffY_)) {
        return;
    }
    oldAngle_ = angle;
    oldOffsetCoeffX_ = offsetCoeffX;
    oldOffsetCoeffY_ = offsetCoeffY;

    // `Skew` edits the vertices in place, so it has to start from a fresh layout, or the tilt
    // would add up with every change.
    label.ForceMeshUpdate();
    TextInfo& info = label.textInfo();
    if (info.characterInfo.empty()) return;
    for (const TextCharacterInfo& character : info.characterInfo) {
        if (character.isVisible) Skew(character, info.vertices);
    }
    label.UpdateVertexData();
}

void RichTextSkewedText::Skew(const TextCharacterInfo& character, std::vector<Vector3>& vertices) const {
    const std::span<Vector3> quad = std::span(vertices).subspan(character.vertexIndex, 4);
    Vector3& bottomLeft = quad[0];
    Vector3& topLeft = quad[1];
    Vector3& topRight = quad[2];
    Vector3& bottomRight = quad[3];

    const float shear = std::tan(angle * Mathf::Deg2Rad);
    // Points above the baseline move right and those below it move left. At 45 degrees a corner 10
    // above moves 10 right, and the turn then brings it back over its starting point.
    const float top = shear * (character.topRight.y - character.baseLine);
    const float bottom = shear * (character.baseLine - character.bottomRight.y);
    bottomLeft.x -= bottom;
    topLeft.x += top;
    topRight.x += top;
    bottomRight.x -= bottom;

    // The coefficients slide the pivot towards the origin: with a middle at x = 40, a coefficient
    // of 0.25 puts it at 30.
    const Vector3 pivot((1 - offsetCoeffX) * (bottomLeft.x + topRight.x) * 0.5f,
                        (1 - offsetCoeffY) * character.baseLine, 0);
    const Quaternion turn = Quaternion::Euler(0, 0, angle);
    for (Vector3& vertex : quad) vertex = turn * (vertex - pivot) + pivot;
}

void RegisterSkewedText(TypeRegistry& types) {
    types.Class<RichTextSkewedText, Component>("RichTextSkewedText")
        .Member<&RichTextSkewedText::angle>("angle")
        .Member<&RichTextSkewedText::offsetCoeffX>("offsetCoeffX")
        .Member<&RichTextSkewedText::offsetCoeffY>("offsetCoeffY");
}

}  // namespace Tav
