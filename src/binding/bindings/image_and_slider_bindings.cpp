// Sliders and images that follow values.
#include "binding/binder/binding_support.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/slider.h"
#include "services/resources/resource_manager.h"

namespace Tav {

using namespace BindingSupport;

namespace {

template <class Number>
void DriveSlider(ITypedBinder& binder, const Observable<Number>& valueStream, Slider* slider,
                 void (Slider::*set)(float), std::string_view description, CompositeDisposable& container) {
    RequireTarget(slider, "slider");
    RequireWhenBinding(!valueStream.IsNull(), "valueStream", slider, "", description);
    Drive(
        binder, valueStream, slider, container,
        [](Slider& widget, Number value, void (Slider::*setter)(float)) {
            (widget.*setter)(static_cast<float>(value));
        },
        set);
}

void ShowTexture(RawImage& image, const Ptr<IGameTexture>& texture) {
    image.SetTexture(texture->texture);
    image.SetUvRect(texture->uv);
}

bool IsPresent(const Ptr<IGameTexture>& texture) {
    return texture != nullptr;
}

}  // namespace

void ITypedBinder::BindSliderValueToFloat(float value, Slider* slider, CompositeDisposable& /*container*/) {
    RequireTarget(slider, "slider");
    slider->SetValue(value);
}

void ITypedBinder::BindSliderValueToObservableFloat(const Observable<float>& valueStream, Slider* slider,
                                                    CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetValue, " value to float", container);
}

void ITypedBinder::BindSliderValueToObservableInt(const Observable<int>& valueStream, Slider* slider,
                                                  CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetValue, " value to int", container);
}

void ITypedBinder::BindSliderValueToObservableLong(const Observable<int64_t>& valueStream, Slider* slider,
                                                   CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetValue, " value to long", container);
}

void ITypedBinder::BindSliderMinValueToFloat(float minValue, Slider* slider,
                                             CompositeDisposable& /*container*/) {
    RequireTarget(slider, "slider");
    slider->SetMinValue(minValue);
}

void ITypedBinder::BindSliderMinValueToObservableFloat(const Observable<float>& valueStream, Slider* slider,
                                                       CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetMinValue, " min value to float", container);
}

void ITypedBinder::BindSliderMinValueToObservableInt(const Observable<int>& valueStream, Slider* slider,
                                                     CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetMinValue, " min value to int", container);
}

void ITypedBinder::BindSliderMinValueToObservableLong(const Observable<int64_t>& valueStream, Slider* slider,
                                                      CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetMinValue, " min value to long", container);
}

void ITypedBinder::BindSliderMaxValueToFloat(float maxValue, Slider* slider,
                                             CompositeDisposable& /*container*/) {
    RequireTarget(slider, "slider");
    slider->SetMaxValue(maxValue);
}

void ITypedBinder::BindSliderMaxValueToObservableFloat(const Observable<float>& valueStream, Slider* slider,
                                                       CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetMaxValue, " max value to float", container);
}

void ITypedBinder::BindSliderMaxValueToObservableInt(const Observable<int>& valueStream, Slider* slider,
                                                     CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetMaxValue, " max value to int", container);
}

void ITypedBinder::BindSliderMaxValueToObservableLong(const Observable<int64_t>& valueStream, Slider* slider,
                                                      CompositeDisposable& container) {
    DriveSlider(*this, valueStream, slider, &Slider::SetMaxValue, " max value to long", container);
}

void ITypedBinder::BindImageRawToObservableIGameTexture(const Observable<Ptr<IGameTexture>>& observable,
                                                        RawImage* image, CompositeDisposable& container) {
    Drive(*this, observable.Where(&IsPresent), image, container, &ShowTexture);
}

void ITypedBinder::BindImageRawToObservableTexture(const Observable<std::string>& observable, RawImage* image,
                                                   CompositeDisposable& container) {
    Drive(*this, observable, image, container, [](RawImage& widget, const std::string& name) {
        ShowTexture(widget, ResourceManager::LoadTexture(name));
    });
}

void ITypedBinder::BindImageObservableTexture(const Observable<Ptr<IGameTexture>>& observable, Image* image,
                                              CompositeDisposable& container) {
    Drive(*this, observable.Where(&IsPresent), image, container,
          [](Image& widget, const Ptr<IGameTexture>& texture) {
              widget.SetSprite(ResourceManager::MakeSpriteFromTexture(*texture));
          });
}

void ITypedBinder::BindImageObservableStringTexture(const Observable<std::string>& observable, Image* image,
                                                    CompositeDisposable& container) {
    Drive(*this, observable, image, container, [](Image& widget, const std::string& name) {
        widget.SetSprite(name.empty() ? nullptr : ResourceManager::LoadSprite(name));
    });
}

void ITypedBinder::BindImageObservableFill(const Observable<float>& observable, Image* image,
                                           CompositeDisposable& container) {
    Drive(*this, observable, image, container, &Image::SetFillAmount);
}

void ITypedBinder::BindImageObservableColor(const Observable<Color>& observable, Image* image,
                                            CompositeDisposable& container) {
    Drive(*this, observable, image, container, &Image::SetColor);
}

void ITypedBinder::BindImageObservableHtmlColor(const Observable<std::string>& observable, Image* image,
                                                CompositeDisposable& container) {
    const auto toColor = [](const std::string& text) {
        return ParseHtmlColor(text).value_or(Color(0, 0, 0, 0));
    };
    BindImageObservableColor(observable.Select(toColor), image, container);
}

}  // namespace Tav
