// Labels that show values and formats.
#include <algorithm>

#include "binding/binder/binding_support.h"
#include "binding/text/text_support.h"
#include "engine/canvas/widgets/text.h"

namespace Tav {

using namespace BindingSupport;

// The argument at position i fills placeholder {i}, so callers must pass the values in the order
// of propertyNames(). A provider, where there is one, replaces FormatList entirely.
std::string BindingSupport::FillFormat(const FormatString& format, std::span<const Value> arguments,
                                       const FormatProvider& provider) {
    std::vector<FormatArg> list;
    for (const Value& argument : arguments) {
        list.push_back(argument.ToFormatArg());
    }
    return provider ? provider(format.stringFormat(), list) : FormatList(format.stringFormat(), list);
}

// Shared by the copies of one fluent, including those held by subscriptions. `args` has a slot for
// each placeholder that the format had at construction and is not resized later.
struct TextFormatBindFluent::State {
    Handle<Text> text;
    Ptr<const FormatString> formatString;
    FormatProvider formatProvider;
    std::vector<Value> args;
};

TextFormatBindFluent::TextFormatBindFluent(Text* text, Ptr<const FormatString> formatString,
                                           FormatProvider formatProvider)
    : state_(Make<State>(text, std::move(formatString), std::move(formatProvider))) {
    // Must come before the next line, which reads the format to count its names.
    Require(state_->formatString);
    state_->args.resize(state_->formatString->propertyNames().size());
}

const TextFormatBindFluent& TextFormatBindFluent::WithArg(const std::string& name, const Value& arg) const {
    const std::vector<std::string>& names = state_->formatString->propertyNames();
    // The search stops at the first use of a name, which is the index that the positional format
    // holds for its repeats too: in "{a} {b} {a}" slot 0 serves both places of a, and slot 2 is
    // never read. An unknown name gives the position past the last name, which At rejects before
    // anything is stored or shown, as long as the format still has its first number of names.
    At(state_->args, std::ranges::find(names, name) - names.begin()) = arg;
    state_->text->SetText(FillFormat(*state_->formatString, state_->args, state_->formatProvider));
    return *this;
}

const TextFormatBindFluent& TextFormatBindFluent::WithObservableArg(const std::string& name,
                                                                    const Observable<Value>& observableArg,
                                                                    CompositeDisposable& container) const {
    // Capturing a copy of the handle keeps the shared state alive for the subscription, even after
    // the caller has dropped the fluent.
    observableArg.Subscribe(container, [self = *this, name](const Value& arg) { self.WithArg(name, arg); });
    return *this;
}

void ITypedBinder::BindTextToString(const std::string& stringPropertyValue, Text* text,
                                    CompositeDisposable& /*container*/) {
    RequireTarget(text, "text");
    // A fixed string is written once, so there is no subscription for the container to hold.
    text->SetText(stringPropertyValue);
}

void ITypedBinder::BindTextToObservableString(const Observable<std::string>& observableString, Text* text,
                                              CompositeDisposable& container) {
    RequireTarget(text, "text");
    RequireWhenBinding(!observableString.IsNull(), "observableString", text);
    Drive(*this, observableString, text, container, &Text::SetText);
}

void ITypedBinder::BindTextToObservable(const Observable<Value>& observable, Text* text,
                                        CompositeDisposable& container) {
    RequireTarget(text, "text");
    RequireWhenBinding(!observable.IsNull(), "observable", text);
    observable.Subscribe(container, [binder = Share(this), label = Handle<Text>(text)](const Value& value) {
        // Converted outside Guard, so only the writing of the label runs under it.
        const std::string shown = TextOf(value);
        Guard(*binder, [&] { label->SetText(shown); });
    });
}

TextFormatBindFluent ITypedBinder::BindTextFormat(Text* text, Ptr<const FormatString> formatString) {
    // The provider is copied into the fluent here, so a later change in the binder does not reach
    // it; the localized format bindings ask the binder at each rewrite instead. The label stays as
    // it is until the first argument is given.
    return {text, std::move(formatString), services_.formatProvider};
}

void ITypedBinder::BindRichLabelToString(const std::string& stringPropertyValue, RichLabel* richLabel,
                                         CompositeDisposable& container) {
    RequireTarget(richLabel, "richLabel");
    BindTextToString(stringPropertyValue, richLabel, container);
}

void ITypedBinder::BindRichLabelToObservableString(const Observable<std::string>& observableString,
                                                   RichLabel* richLabel, CompositeDisposable& container) {
    RequireTarget(richLabel, "richLabel");
    BindTextToObservableString(observableString, richLabel, container);
}

void ITypedBinder::BindRichLabelToObservable(const Observable<Value>& /*observable*/,
                                             RichLabel* /*richLabel*/, CompositeDisposable& /*container*/) {
    // Throws for any input. Streams of strings go through BindRichLabelToObservableString, other
    // values through BindRichLabelFormat.
    throw NotImplementedException("A rich label shows a stream of anything but texts only through a format");
}

RichLabelFormatBindFluent ITypedBinder::BindRichLabelFormat(RichLabel* richLabel,
                                                            Ptr<const FormatString> formatString) {
    // Both fluent names stand for the same type, so the result needs no conversion.
    return BindTextFormat(richLabel, std::move(formatString));
}

}  // namespace Tav
