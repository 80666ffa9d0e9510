/*
 * Keeps a chosen number within two ends and lets buttons step it, and keeps one button selected in
 * a row. Every change of the number, typed or stepped, enters as a request; the latest request is
 * combined with the cycle flag and the ends, corrected, and published as `value`. The text and the
 * enabled state of both step commands follow from that value. The row has no owner of its
 * selection: its buttons listen to one shared command and each works out its own state.
 */
#include "meta_screens/shell_store_vehicles/slider_view_model.h"

#include "runtime/base/format.h"
#include "runtime/base/saturating.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {
namespace {

// An overshoot lands exactly on an end and the excess is dropped, even when cycling. For the range
// 0 to 4, a request of 7 gives 0 with cycling and 4 without, and -1 gives 4 or 0.
int Corrected(int requested, bool cycles, int min, int max) {
    if (requested < min) return cycles ? max : min;
    if (requested > max) return cycles ? min : max;
    return requested;
}

}  // namespace

SliderViewModel::SliderViewModel(int initialValue, int min, int max, int stepSize, Formatter formatter,
                                 bool cycles) {
    cycle.SetValue(cycles);
    maxValue.SetValue(max);
    minValue.SetValue(min);
    step.SetValue(stepSize);
    // The raw request is what is remembered, so a change of the ends corrects it anew: a request
    // of 9 under a maximum of 5 gives 5, and raising the maximum to 10 then gives 9. `StartWith`
    // supplies a value before the first request.
    const auto corrected =
        Observables::CombineLatest(requests_.StartWith(initialValue), cycle, minValue, maxValue, &Corrected);
    value = AddTo(corrected.ToReadOnlyReactiveProperty(), *this);
    valueStr = Observables::CombineLatest(value, minValue, maxValue,
                                          [formatter](int current, int lowest, int highest) {
                                              if (lowest == highest) return std::string();
                                              return formatter ? formatter(current) : ToText(current);
                                          });
    next = StepCommand(1, maxValue);
    prev = StepCommand(-1, minValue);
}

ReactiveCommand<> SliderViewModel::StepCommand(int direction, const Observable<int>& limit) {
    // Without cycling a whole step must fit: at value 3 with step 2 and ends 0 and 4, next is off
    // (1 < 2) and prev is on (3 >= 2). Multiplying by the direction makes the distance positive
    // both ways, and 64 bits keep the subtraction from overflowing.
    const auto hasRoom = [direction](bool cycles, int current, int stepSize, int end) {
        return cycles || (int64_t{end} - current) * direction >= stepSize;
    };
    const auto command =
        AddTo(Observables::CombineLatest(cycle, value, step, limit, hasRoom).ToReactiveCommand(), *this);
    command.Subscribe(*this, [this, direction] {
        // Saturating arithmetic keeps a huge step from wrapping to the opposite sign, which would
        // make `Corrected` choose the wrong end.
        SetValue(SaturatingAdd(value.Value(), SaturatingMul(step.Value(), direction)));
    });
    return command;
}

DeckButtonViewModel::DeckButtonViewModel(int index, const ReactiveCommand<DeckButtonViewModel*>& onSelect)
    : number(Observables::Return(ToText(index + 1))),
      _selected(index == 0),
      selected(_selected),
      onSelect_(onSelect),
      index_(index) {
    // Each button hears every choice, including those of its neighbours, so the same event selects
    // one and clears the rest.
    onSelect.Subscribe(*this, [this](DeckButtonViewModel* chosen) { _selected.SetValue(chosen == this); });
}

void RegisterChoosers(TypeRegistry& types) {
    types.Class<ISliderViewModel>("ISliderViewModel")
        .Member<&ISliderViewModel::cycle>("cycle")
        .Member<&ISliderViewModel::maxValue>("maxValue")
        .Member<&ISliderViewModel::minValue>("minValue")
        .Member<&ISliderViewModel::step>("step")
        .Member<&ISliderViewModel::value>("value")
        .Member<&ISliderViewModel::valueStr>("valueStr")
        .Member<&ISliderViewModel::next>("next")
        .Member<&ISliderViewModel::prev>("prev")
        .Method<&ISliderViewModel::SetValue>("SetValue");
    types.Class<SliderViewModel, ISliderViewModel>("SliderViewModel");
    types.Class<DeckButtonViewModel>("DeckButtonViewModel")
        .Member<&DeckButtonViewModel::number>("number")
        .Member<&DeckButtonViewModel::selected>("selected")
        .Member<&DeckButtonViewModel::_selected>("_selected")
        .Method<&DeckButtonViewModel::OnClick>("OnClick")
        .Method<&DeckButtonViewModel::GetIdx>("GetIdx");
}

}  // namespace Tav::Kel
