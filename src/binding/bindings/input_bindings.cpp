// What the player enters in fields, sliders and dropdowns. A two-way binding needs no flag against its own
// echo, as neither a widget nor a property announces a value that it has already.
#include "binding/binder/binding_support.h"
#include "binding/text/text_support.h"
#include "engine/canvas/widgets/dropdown.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/canvas/widgets/slider.h"
#include "runtime/reflection/facets.h"
#include "services/localization/localization.h"

namespace Tav {

using namespace BindingSupport;

namespace {

// Serves the plain and the rich field alike, as both pass as `InputField`; `fieldName` is the
// caller's own parameter name, handed on to the check of the target.
void BindFieldToSetter(ITypedBinder& binder, std::function<void(const std::string&)> setter,
                       InputField* field, const char* fieldName, CompositeDisposable& container) {
    RequireTarget(field, fieldName);
    // Checked before `setter` is moved from below, as after the move it would tell nothing.
    RequireWhenBinding(setter != nullptr, "setter", field);
    container.Add(field->onValueChanged.Subscribe(Guarded<const std::string&>(binder, std::move(setter))));
}

/// The first index reaches the dropdown before it is listened to, and so never flows back.
void BindSelectedIndex(const ReactiveProperty<int>& index, const Handle<Dropdown>& dropdown,
                       CompositeDisposable& container) {
    index.Subscribe(container, [dropdown](int value) { dropdown->SetValue(value); });
    container.Add(dropdown->onValueChanged.Subscribe([index](int value) { index.SetValue(value); }));
}

// Keeps the dropdown's options in step with a collection of string ids, position for position:
// option 2 is the label of id 2. The handlers for adding, removing and replacing change just the
// option concerned, while a change of language relabels them all in place.
class DropdownToLsidsBinding final : public WithCompositeDisposable {
public:
    DropdownToLsidsBinding(const Value& lsids, Dropdown* dropdown, Ptr<ILocalization> localization)
        : lsids_(lsids), dropdown_(dropdown), localization_(std::move(localization)) {}

protected:
    void OnConstructed() override {
        // Options set up on the dropdown beforehand are thrown away. Three ids give three blank
        // options, which `Relabel` then fills; it writes only to existing slots, so the size has
        // to be right first.
        options().assign(static_cast<size_t>(lsids_.Count()), {});
        Relabel();
        BindSelectedIndex(Require(lsids_.selectionIndex()), dropdown_, Disposables());
        lsids_.ObserveAdd().Subscribe(*this, [this](int index) { OnAdd(index); });
        lsids_.ObserveRemove().Subscribe(*this, [this](int index) { OnRemove(index); });
        lsids_.ObserveReplace().Subscribe(*this, [this](int index) { OnReplace(index); });
        lsids_.ObserveReset().Subscribe(*this, [this] { options().clear(); });
        // The callback holds a bare `this`; the binding keeps the subscription among its own
        // disposables, so that it ends together with the binding.
        Add(Require(localization_).stringsChanged([this] { Relabel(); }));
        dropdown_->RefreshShownValue();
    }

private:
    std::vector<DropdownOption>& options() const { return dropdown_->options; }

    // Reads the collection as it is now, so the handlers that call it count on an event coming
    // after the collection has changed.
    std::string LabelAt(int index) const {
        return Localize(Require(localization_), lsids_.At(index).To<LocalizedStringId>());
    }

    // An iterator outside the vector would make `insert` or `erase` undefined, so a bad index
    // throws instead. `limit` is exclusive.
    auto PositionOf(int index, size_t limit) const {
        if (index < 0 || static_cast<size_t>(index) >= limit) {
            ThrowIndexOutOfRange(index, static_cast<long long>(limit));
        }
        return options().begin() + index;
    }

    void OnAdd(int index) {
        // One past the end is a valid place to insert: with 3 options, 0 to 3 are accepted here,
        // but only 0 to 2 in `OnRemove`.
        options().insert(PositionOf(index, options().size() + 1), {LabelAt(index)});
        dropdown_->RefreshShownValue();
    }

    void OnRemove(int index) {
        options().erase(PositionOf(index, options().size()));
        dropdown_->RefreshShownValue();
    }

    void OnReplace(int index) {
        // The whole option is replaced, sprite included, whereas `Relabel` changes the text alone.
        At(options(), index) = {LabelAt(index)};
        dropdown_->RefreshShownValue();
    }

    void Relabel() {
        for (int index = 0; index < lsids_.Count(); ++index) {
            At(options(), index).text = LabelAt(index);
        }
        dropdown_->RefreshShownValue();
    }

    ListFacet lsids_;
    Handle<Dropdown> dropdown_;
    Ptr<ILocalization> localization_;
};

}  // namespace

void ITypedBinder::BindInputFieldToStringSetter(std::function<void(const std::string&)> setter,
                                                InputField* inputField, CompositeDisposable& container) {
    BindFieldToSetter(*this, std::move(setter), inputField, "inputField", container);
}

void ITypedBinder::BindRichInputInputFieldToStringSetter(std::function<void(const std::string&)> setter,
                                                         RichInputField* richInputInputField,
                                                         CompositeDisposable& container) {
    BindFieldToSetter(*this, std::move(setter), richInputInputField, "richInputInputField", container);
}

void ITypedBinder::BindSliderInputToFloatSetter(std::function<void(float)> setter, Slider* slider,
                                                CompositeDisposable& container) {
    RequireTarget(slider, "slider");
    RequireWhenBinding(setter != nullptr, "setter", slider, "", " input");
    container.Add(slider->onValueChanged.Subscribe(Guarded<float>(*this, std::move(setter))));
}

void ITypedBinder::BindRichInputInputFieldToReactiveString(
    const ReactiveProperty<std::string>& reactiveProperty, RichInputField* richInputInputField,
    CompositeDisposable& container) {
    // This call also checks the field, which the subscription below relies on. A field showing "a"
    // over a property holding "b" is set to "b" on subscribing and writes "b" back, where the echo
    // ends, as the property has it already.
    BindRichInputInputFieldToStringSetter(
        [reactiveProperty](const std::string& text) { reactiveProperty.SetValue(text); }, richInputInputField,
        container);
    reactiveProperty.Subscribe(container, [field = Handle<InputField>(richInputInputField)](
                                              const std::string& text) { field->SetText(text); });
}

void ITypedBinder::BindRichInputInputSubmitToAction(std::function<void()> action,
                                                    RichInputField* richInputInputField,
                                                    CompositeDisposable& container) {
    RequireTarget(richInputInputField, "richInputInputField");
    RequireWhenBinding(action != nullptr, "action applicable to view model", richInputInputField);
    // Wrapped only after the check, as the wrapper itself is never null. The submitted text is
    // dropped: the action takes no argument.
    const auto submit = [action = std::move(action)](const std::string& /*text*/) { action(); };
    container.Add(richInputInputField->onSubmit.Subscribe(Guarded<const std::string&>(*this, submit)));
}

void ITypedBinder::BindRichInputDropdownToReactiveInt(
    const ReactiveProperty<int>& reactiveProperty, Dropdown* richInputDropdown,
    const std::vector<LocalizedRichDropDropdownEntry>& entries, CompositeDisposable& container) {
    RequireTarget(richInputDropdown, "richInputDropdown");
    const Handle<Dropdown> dropdown = richInputDropdown;
    // Without entries the dropdown keeps the options it has, and no localization is required.
    if (!entries.empty()) {
        ILocalization& strings = Require(localization());
        dropdown->options.clear();
        for (const LocalizedRichDropDropdownEntry& entry : entries) {
            dropdown->options.push_back({Localize(strings, {entry.id, entry.context}), entry.sprite});
        }
        // The entries are copied, as the caller's list may be gone when the language changes.
        container.Add(strings.stringsChanged([dropdown, entries, &strings] {
            for (int index = 0; const LocalizedRichDropDropdownEntry& entry : entries) {
                // Matched by position, so nothing else may reorder or shorten the options
                // meanwhile. Only the text is written, and the sprite stays.
                At(dropdown->options, index++).text = Localize(strings, {entry.id, entry.context});
            }
            dropdown->RefreshShownValue();
        }));
    }
    BindSelectedIndex(reactiveProperty, dropdown, container);
    dropdown->RefreshShownValue();
}

void ITypedBinder::BindRichInputDropdownToLsidsCollection(const Value& lsids, Dropdown* richInputDropdown,
                                                          CompositeDisposable& container) {
    RequireTarget(richInputDropdown, "richInputDropdown");
    // Checked before the binding wraps the value as a list.
    RequireWhenBinding(!lsids.IsNull(), "lsids", richInputDropdown);
    container.Add(Make<DropdownToLsidsBinding>(lsids, richInputDropdown, localization()));
}

}  // namespace Tav
