// Two small choosers: a number with buttons to step it, and one of a row of exclusive buttons.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include "runtime/reactive/reactive_property.h"

namespace Tav {
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

/// A whole number between two ends, stepped by buttons. `value` is always within the ends.
class ISliderViewModel : public virtual IDisposable {
public:
    ReactiveProperty<bool> cycle;  ///< Passing one end leads to the other.
    ReactiveProperty<int> maxValue;
    ReactiveProperty<int> minValue;
    ReactiveProperty<int> step;
    ReadOnlyReactiveProperty<int> value;
    Observable<std::string> valueStr;  ///< Empty when there is no choice.
    ReactiveCommand<> next;
    ReactiveCommand<> prev;

    /// The value becomes the nearest that the range allows.
    virtual void SetValue(int requested) = 0;
};

class SliderViewModel final : public WithCompositeDisposable, public ISliderViewModel {
public:
    using Formatter = std::function<std::string(int)>;

    /// Without a formatter the value is shown as a number.
    static Ptr<SliderViewModel> FromValues(int initialValue, int minValue, int maxValue, int step,
                                           Formatter formatter, bool cycle) {
        return Make<SliderViewModel>(initialValue, minValue, maxValue, step, std::move(formatter), cycle);
    }

    /// Steps through `arr`, and sets `value` to the stream of the chosen element. Without a formatter its
    /// index is shown.
    template <class T>
    static Ptr<SliderViewModel> FromArray(
        const std::vector<T>& arr, Observable<T>& value,
        std::type_identity_t<std::function<std::string(const T&)>> formatter,
        const std::type_identity_t<T>& selectedValue, bool cycle) {
        const auto found = std::ranges::find(arr, selectedValue);
        const int index = found == arr.end() ? -1 : static_cast<int>(found - arr.begin());
        Formatter textOfIndex;
        if (formatter) textOfIndex = [arr, formatter](int i) { return formatter(arr.at(i)); };

        auto slider = FromValues(index, 0, static_cast<int>(arr.size()) - 1, 1, textOfIndex, cycle);
        value = slider->value.Select([arr](int i) { return arr.at(i); });
        return slider;
    }

    SliderViewModel(int initialValue, int min, int max, int stepSize, Formatter formatter, bool cycles);

    void SetValue(int requested) override { requests_.OnNext(requested); }

private:
    ReactiveCommand<> StepCommand(int direction, const Observable<int>& limit);

    Subject<int> requests_;
};

/// The buttons of a row share one command, and the first starts out selected.
class DeckButtonViewModel final : public WithCompositeDisposable {
public:
    DeckButtonViewModel(int index, const ReactiveCommand<DeckButtonViewModel*>& onSelect);

    Observable<std::string> number;  ///< Counted from 1.
    ReactiveProperty<bool> _selected;
    Observable<bool> selected;  ///< Of `_selected`.

    void OnClick() { onSelect_.Execute(this); }
    int GetIdx() const { return index_; }

private:
    ReactiveCommand<DeckButtonViewModel*> onSelect_;
    int index_;
};

void RegisterChoosers(TypeRegistry& types);

}  // namespace Tav::Kel
