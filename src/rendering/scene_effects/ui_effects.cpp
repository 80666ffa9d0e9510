/*
 * Several of these components read a source in each update, be it a field, the screen's shape or
 * another element, and write the result to graphics or rect transforms. The saturation group, the
 * colour group and the size mirror compare first and skip the write if nothing has changed enough.
 * Materials are cloned on awakening, so that the assigned ones keep their values. The three aspect
 * ratio components share one blend factor.
 */
#include "rendering/scene_effects/ui_effects.h"

#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "runtime/reactive/observable.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void UISaturateGroup::OnAwake() {
    working_ = Require(material).Clone();
    working_->EnableKeyword("_UI_SATURATION_CONTROL");
    // Labels are kept with their present colour and recoloured one by one in OnUpdate. The other
    // graphics share one clone, so a single SetFloat reaches them.
    for (const Handle<Graphic>& graphic : graphics) {
        if (As<RichLabel>(graphic.get())) {
            labels_.emplace_back(graphic, graphic->color());
        } else {
            graphic->SetMaterial(working_);
        }
    }
}

void UISaturateGroup::OnUpdate() {
    // shown_ moves only when a change is applied, so small steps add up: with steps of 0.004, the
    // third one gets through.
    if (std::abs(shown_ - Saturate) <= 0.01f) return;
    shown_ = Saturate;
    Require(working_).SetFloat("_Saturation", Saturate);
    for (const auto& [label, own] : labels_) {
        // Starts from the colour recorded on awakening, so repeated fades don't pile up. Pure red
        // has grey 0.3, and at Saturate 0.5 it shows as (0.65, 0.15, 0.15). Alpha is the same at
        // both ends and stays.
        const float grey = 0.3f * own.r + 0.59f * own.g + 0.11f * own.b;
        if (label) label->SetColor(Color::Lerp({grey, grey, grey, own.a}, own, Saturate));
    }
}

void UISaturateGroupControl::OnDisable() {
    if (targetSaturateGroup) targetSaturateGroup->Saturate = onDisableSaturateValue;
}

void UIGlareEffect::OnAwake() {
    const Ptr<Material> copy = Require(materialGlare).Clone();
    for (Graphic* graphic : GetComponents<Graphic>()) graphic->SetMaterial(copy);
    // The callback uses `this` for the speed, so the subscription must end before the component
    // does.
    sweeping_ = Observables::EveryUpdate().Subscribe([this, copy](auto) {
        static const PropertyId kParams = "_LinearGlareSecondaryParams";
        // Only z moves, by `speed` per second; the rest of the vector is read back and kept.
        copy->SetVector(kParams, copy->GetVector(kParams) + Vector4(0, 0, Time::deltaTime() * speed, 0));
    });
}

float AspectRatioFollower::blend() const {
    // The casts keep the fraction. With limits of 4/3 and 2, a screen of 1920 by 1080 gives a
    // blend of 2/3.
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return Mathf::InverseLerp(minAspectRatio, maxAspectRatio, aspect);
}

void AspectRatioHorizontalLayout::OnUpdate() {
    // Takes the blend once for all four sides. The cast cuts off the fraction: halfway between 10
    // and 25 is 17.
    const auto between = [t = blend()](float min, float max) {
        return static_cast<int>(Mathf::Lerp(min, max, t));
    };
    Require(GetComponent<HorizontalLayoutGroup>())
        .SetPadding({.left = between(MinPaddingLeft, MaxPaddingLeft),
                     .top = between(MinPaddingTop, MaxPaddingTop),
                     .right = between(MinPaddingRight, MaxPaddingRight),
                     .bottom = between(MinPaddingBottom, MaxPaddingBottom)});
}

void AspectRatioRectTransformMove::OnUpdate() {
    Require(RectTransform::Of(sceneNode()))
        .SetAnchoredPosition(Vector2::Lerp(minPosition, maxPosition, blend()));
}

void AspectRatioRectTransformScaler::OnUpdate() {
    transform().SetLocalScale(Vector3(Vector2::Lerp(minScale, maxScale, blend())));
}

void UISizeRectMirror::OnUpdate() {
    if (!srcSize || !dstSize) return;
    for (const RectAxis axis : {HorizontalAxis, VerticalAxis}) {
        // Read again for each axis, since SetSizeDelta takes both: a copy from before the loop
        // would undo the new width when the height is set.
        Vector2 size = dstSize->sizeDelta();
        // A sizeDelta equals a size only while the anchors coincide, so those of dstSize should.
        const float wanted = srcSize->rect().size()[axis];
        if (!(axis == HorizontalAxis ? width : height) || std::abs(size[axis] - wanted) <= 0.01f) continue;
        size[axis] = wanted;
        dstSize->SetSizeDelta(size);
    }
}

void SliderFollow::OnStart() {
    if (!observable || !observer) return;
    // The range goes first, so that the value is set within the range it belongs to. OnUpdate
    // follows only the value.
    observer->SetMaxValue(observable->maxValue());
    observer->SetMinValue(observable->minValue());
    observer->SetValue(observable->value());
}

void SliderFollow::OnUpdate() {
    if (!observable || !observer) return;
    if (std::abs(observer->value() - observable->value()) < 1e-6f) {
        velocity = 0;
        return;
    }
    // velocity is the share of the gap closed in this frame, and it grows until the two meet. With
    // speed 5, frames of 0.1 seconds and a gap of 10, the first frame closes half and the second,
    // at 1, the rest.
    velocity += speed * Time::deltaTime();
    observer->SetValue(Mathf::Lerp(observer->value(), observable->value(), velocity));
}

void ColorGroup::OnUpdate() {
    // Only the group's tint is compared, so a changed entry shows with the next change of the
    // tint.
    if (std::exchange(applied_, color) == color) return;
    // Multiplies the entry's own colour, not the image's, so tints don't build up: 0.8 shows as
    // 0.4 at tint 0.5, and as 0.8 again at tint 1.
    for (const ImageColor& entry : images) entry.image->SetColor(entry.color * color);
}

void ButtonClickMask::OnStart() {
    // Copied once, at the start; this does not pass on later changes of alphaThreshold.
    Require(GetComponent<Image>()).alphaHitTestMinimumThreshold = alphaThreshold;
}

void RegisterUIEffects(TypeRegistry& types) {
    using Padding = AspectRatioHorizontalLayout;
    using Move = AspectRatioRectTransformMove;
    using Scaler = AspectRatioRectTransformScaler;
    types.Class<UISaturateGroup, Component>("UISaturateGroup")
        .Member<&UISaturateGroup::graphics>("graphics")
        .Member<&UISaturateGroup::Saturate>("Saturate")
        .Member<&UISaturateGroup::material>("material")
        .Method<&UISaturateGroup::SetSaturateValue>("SetSaturateValue");
    types.Class<UISaturateGroupControl, Component>("UISaturateGroupControl")
        .Member<&UISaturateGroupControl::targetSaturateGroup>("targetSaturateGroup")
        .Member<&UISaturateGroupControl::onEnableSaturateValue>("onEnableSaturateValue")
        .Member<&UISaturateGroupControl::onDisableSaturateValue>("onDisableSaturateValue");
    types.Class<UIGlareEffect, Component>("UIGlareEffect")
        .Member<&UIGlareEffect::materialGlare>("materialGlare")
        .Member<&UIGlareEffect::speed>("speed");
    types.Class<AspectRatioFollower, Component>("AspectRatioFollower")
        .Member<&AspectRatioFollower::minAspectRatio>("minAspectRatio")
        .Member<&AspectRatioFollower::maxAspectRatio>("maxAspectRatio");
    // The aspect limits belong to the base registered above; this type and the next two list only
    // their own members.
    types.Class<Padding, AspectRatioFollower>("AspectRatioHorizontalLayout")
        .Member<&Padding::MinPaddingLeft>("MinPaddingLeft")
        .Member<&Padding::MinPaddingRight>("MinPaddingRight")
        .Member<&Padding::MinPaddingTop>("MinPaddingTop")
        .Member<&Padding::MinPaddingBottom>("MinPaddingBottom")
        .Member<&Padding::MaxPaddingLeft>("MaxPaddingLeft")
        .Member<&Padding::MaxPaddingRight>("MaxPaddingRight")
        .Member<&Padding::MaxPaddingTop>("MaxPaddingTop")
        .Member<&Padding::MaxPaddingBottom>("MaxPaddingBottom");
    types.Class<Move, AspectRatioFollower>("AspectRatioRectTransformMove")
        .Member<&Move::minPosition>("minPosition")
        .Member<&Move::maxPosition>("maxPosition");
    types.Class<Scaler, AspectRatioFollower>("AspectRatioRectTransformScaler")
        .Member<&Scaler::minScale>("minScale")
        .Member<&Scaler::maxScale>("maxScale");
    types.Class<UISizeRectMirror, Component>("UISizeRectMirror")
        .Member<&UISizeRectMirror::srcSize>("srcSize")
        .Member<&UISizeRectMirror::dstSize>("dstSize")
        .Member<&UISizeRectMirror::width>("width")
        .Member<&UISizeRectMirror::height>("height");
    types.Class<SliderFollow, Component>("SliderFollow")
        .Member<&SliderFollow::observable>("observable")
        .Member<&SliderFollow::observer>("observer")
        .Member<&SliderFollow::speed>("speed")
        .Member<&SliderFollow::velocity>("velocity");
    types.Class<ColorGroup::ImageColor>("ImageColor")
        .Member<&ColorGroup::ImageColor::image>("image")
        .Member<&ColorGroup::ImageColor::color>("color");
    types.Class<ColorGroup, Component>("ColorGroup")
        .Member<&ColorGroup::images>("images")
        .Member<&ColorGroup::color>("color");
    types.Class<ButtonClickMask, Component>("ButtonClickMask")
        .Member<&ButtonClickMask::alphaThreshold>("alphaThreshold");
}

}  // namespace Tav
