// The bind components of labels: plain, formatted and from the string table.
#include "binding/components/lint.h"
#include "engine/canvas/widgets/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// A rich label is a `Text` too, so the two kinds of component differ only in how they find their widget.
class LabelBind : public BindBase {
public:
    // Subclasses that override Lint call this one first, so a missing label is reported whatever
    // else they check.
    void Lint(BindingLint& lint) const override { lint.ExpectSet(label() != nullptr, "the label"); }

protected:
    virtual Text* label() const = 0;

    // Resolves one member for each name and keeps their order. The names do double duty: they
    // select the properties of the view model, and the resolved members' names later tell the
    // binder which placeholder a value is for.
    std::vector<BoundMember> GetArguments(const TypeInfo& type, const std::vector<std::string>& names) {
        std::vector<BoundMember> arguments;
        for (const std::string& name : names) {
            arguments.push_back(GetPropertyGetMethod(type, name));
        }
        return arguments;
    }
};

// Shows either one property or a format filled from several. Loading settles which, reflection
// resolves only the members of that mode, and ReflectiveBind then picks the binder call by the
// type of the member.
class ValueLabelBind : public LabelBind {
public:
    bool formatted = false;  ///< Implied by a `formatString`.
    std::string propertyName;
    FormatString formatString;

    void ReflectViewModelType(const TypeInfo& type) override {
        // Reads the flag that OnLoaded has completed. If reflection ran earlier, a component with
        // only a formatString would look up its propertyName instead.
        if (formatted) {
            arguments_ = GetArguments(type, formatString.propertyNames());
        } else {
            property_ = GetPropertyGetMethod(type, propertyName);
        }
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        if (formatted) {
            // The order of the tests matters. A format wins over propertyName, and a stream of
            // strings must be caught before the general test for streams, which it would pass too.
            // What is left is a plain value, read once and turned into text, so a later change of
            // the property does not reach the label through this bind.
            BindFormat(viewModel, binder, container);
        } else if (property_.IsStreamOf<std::string>()) {
            binder.BindTextToObservableString(property_.ReadStream<std::string>(viewModel), label(),
                                              container);
        } else if (property_.IsStream()) {
            BindValues(property_.ReadValues(viewModel), binder, container);
        } else {
            binder.BindTextToString(property_.Read(viewModel).ToString(), label(), container);
        }
    }

    void Lint(BindingLint& lint) const override {
        LabelBind::Lint(lint);
        // Reflection adds one argument for each property that the format names, so an empty list
        // means a format without placeholders, or formatted set with no format at all.
        lint.ExpectSet(!formatted || !arguments_.empty(), "a placeholder");
        // The single property is wrapped into a list, so that both modes share the loop. Ids of
        // localized strings are reported here because the localized components have the binder
        // calls for them.
        for (const BoundMember& shown : formatted ? arguments_ : std::vector{property_}) {
            lint.Expect(&shown.elementType() != &TypeOf<LocalizedStringId>(), shown,
                        "shown by a localized bind");
        }
    }

protected:
    // Only ever switches the flag on: a formatString such as "{count}" implies it, while a flag
    // set by hand stays set even if the format is empty, which Lint then reports.
    void OnLoaded() override { formatted |= !formatString.stringFormat().empty(); }

    // Reached for streams of anything but strings. It is left to the subclasses because the binder
    // has a separate call for each kind of widget.
    virtual void BindValues(const Observable<Value>& values, ITypedBinder& binder,
                            CompositeDisposable& container) const = 0;

    BoundMember property_;

private:
    void BindFormat(const Ptr<Object>& viewModel, ITypedBinder& binder,
                    CompositeDisposable& container) const {
        // The format stays this component's: the binding reads it, with this component kept alive meanwhile.
        const TextFormatBindFluent text =
            binder.BindTextFormat(label(), Ptr<const FormatString>(Share(this), &formatString));
        for (const BoundMember& argument : arguments_) {
            // Streams are passed on with the container, since they stay connected after the bind.
            // A plain value is read once here and leaves nothing to release.
            if (argument.IsStream()) {
                text.WithObservableArg(argument.name(), argument.ReadValues(viewModel), container);
            } else {
                text.WithArg(argument.name(), argument.Read(viewModel));
            }
        }
    }

    std::vector<BoundMember> arguments_;
};

class TextBind final : public ValueLabelBind {
public:
    Handle<Text> text;

private:
    void OnLoaded() override {
        // The base has to run as well, or a formatString would no longer imply formatted and the
        // component would bind its propertyName.
        ValueLabelBind::OnLoaded();
        DefaultToOwn(text);
    }

    Text* label() const override { return text; }

    void BindValues(const Observable<Value>& values, ITypedBinder& binder,
                    CompositeDisposable& container) const override {
        binder.BindTextToObservable(values, text, container);
    }
};

class RichLabelBind final : public ValueLabelBind {
public:
    Handle<RichLabel> richLabel;

    void Lint(BindingLint& lint) const override {
        ValueLabelBind::Lint(lint);
        // Stricter than the bind itself, which would pass a stream of other values to BindValues.
        // Plain values are exempt, as they are turned into text first.
        if (!formatted && property_.IsStream()) {
            lint.ExpectStream<std::string>(property_);
        }
    }

private:
    void OnLoaded() override {
        ValueLabelBind::OnLoaded();
        DefaultToOwn(richLabel);
    }

    Text* label() const override { return richLabel.get(); }

    void BindValues(const Observable<Value>& values, ITypedBinder& binder,
                    CompositeDisposable& container) const override {
        binder.BindRichLabelToObservable(values, richLabel, container);
    }
};

// Two flags select among four cases: the id is fixed or comes from a member, and the string is
// shown as it is or filled with arguments. A member may in turn be a stream of ids or a single id.
// Loading completes the flags before reflection uses them.
class LocalizedLabelBind : public LabelBind {
public:
    bool dynamic = false;    ///< The id comes from a member. Implied by the name of one.
    bool formatted = false;  ///< Implied by a `formatId` or a `formatPropertyName`.
    std::string id;
    std::string context;
    std::string propertyName;
    std::string formatId;
    std::string formatContext;
    std::string formatPropertyName;
    std::vector<std::string> argsPropertyNames;

    void ReflectViewModelType(const TypeInfo& type) override {
        if (dynamic) {
            // With propertyName "Title" alone, loading sets dynamic but not formatted, and Title
            // is resolved. With formatPropertyName set, both flags are on and that name is used
            // instead.
            idProperty_ = GetPropertyGetMethod(type, formatted ? formatPropertyName : propertyName);
        }
        if (formatted) {
            arguments_ = GetArguments(type, argsPropertyNames);
        }
    }

    void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& binder,
                        CompositeDisposable& container) override {
        // Streams are dealt with first and return early, because ReadId accepts only a member that
        // holds the id itself. After this point both remaining sources come down to one key, read
        // once.
        if (dynamic && idProperty_.IsStreamOf<LocalizedStringId>()) {
            const Observable<LocalizedStringId> ids = idProperty_.ReadStream<LocalizedStringId>(viewModel);
            if (formatted) {
                // The binder returns the started binding, and the arguments are then added to it
                // one by one.
                BindArguments(*binder.BindLocalizedTextDynamicFormat(label(), ids, font(), container),
                              viewModel, container);
            } else {
                binder.BindLocalizedTextDynamic(ids, label(), font(), container);
            }
            return;
        }
        const LocalizedStringId key = dynamic ? ReadId(viewModel) : FixedId();
        if (formatted) {
            BindArguments(
                *binder.BindLocalizedTextStaticFormat(label(), key.id(), key.context(), font(), container),
                viewModel, container);
        } else {
            binder.BindLocalizedTextStatic(label(), key.id(), key.context(), font(), container);
        }
    }

    void Lint(BindingLint& lint) const override {
        LabelBind::Lint(lint);
        if (dynamic) {
            lint.ExpectValueOrStream<LocalizedStringId>(idProperty_);
        } else {
            // The placeholders can be compared only here, where the entry is known from the
            // fields. An id from a member is known only at run time, so above just its type is
            // checked.
            lint.ExpectEntry(FixedId(), formatted ? &argsPropertyNames : nullptr);
        }
        // A format needs argument names unless its id comes from a stream. With formatId set and
        // no names this reports argsPropertyNames; with a stream of ids the same empty list
        // passes.
        const bool isWrittenByItsId = !formatted || (dynamic && idProperty_.IsStream());
        lint.ExpectSet(isWrittenByItsId || !argsPropertyNames.empty(), "argsPropertyNames");
        // Catches the opposite slip: names given while formatted is off would be ignored, since
        // reflection resolves the arguments only for a format.
        lint.ExpectSet(formatted || argsPropertyNames.empty(), "the format of the arguments");
    }

protected:
    void OnLoaded() override {
        // Flags set by hand are kept. A formatPropertyName turns on both, because it makes the
        // string a format and takes its id from a member.
        dynamic |= !propertyName.empty() || !formatPropertyName.empty();
        formatted |= !formatId.empty() || !formatPropertyName.empty();
    }

    // Empty unless a subclass has a font to give: LocalizedTextBind returns its fontId,
    // LocalizedRichLabelBind keeps this default.
    virtual std::string font() const { return {}; }

private:
    LocalizedStringId FixedId() const {
        return formatted ? LocalizedStringId(formatId, formatContext) : LocalizedStringId(id, context);
    }

    LocalizedStringId ReadId(const Ptr<Object>& viewModel) {
        if (!idProperty_.Is<LocalizedStringId>()) {
            Fail(
                Format("Property {0} on view model {1} must be of type LocalizedStringId or "
                       "IObservable<LocalizedStringId>",
                       propertyName, viewModel));
        }
        LocalizedStringId key = idProperty_.ReadAs<LocalizedStringId>(viewModel);
        // An empty id ends the bind with an exception that names the property, instead of reaching
        // the binder as a key. Ids that arrive through a stream do not pass this check.
        if (key.IsEmpty()) {
            throw NullReferenceException(Format("Property {0} holds no id", idProperty_.name()));
        }
        return key;
    }

    void BindArguments(ILocalizedTextBindFluent& text, const Ptr<Object>& viewModel,
                       CompositeDisposable& container) const {
        for (const BoundMember& argument : arguments_) {
            // Localized ids are tested before the general cases on both levels. A stream of ids is
            // a stream too, and would otherwise be handed over as ordinary values; likewise a
            // single id would end up in WithArg instead of WithLocalizedArg.
            if (argument.IsStreamOf<LocalizedStringId>()) {
                text.WithObservableLocalizedArg(argument.name(),
                                                argument.ReadStream<LocalizedStringId>(viewModel), container);
            } else if (argument.IsStream()) {
                text.WithObservableArg(argument.name(), argument.ReadValues(viewModel), container);
            } else if (argument.Is<LocalizedStringId>()) {
                text.WithLocalizedArg(argument.name(), argument.ReadAs<LocalizedStringId>(viewModel));
            } else {
                text.WithArg(argument.name(), argument.Read(viewModel));
            }
        }
    }

    BoundMember idProperty_;
    std::vector<BoundMember> arguments_;
};

class LocalizedTextBind final : public LocalizedLabelBind {
public:
    Handle<Text> text;
    std::string fontId;

private:
    void OnLoaded() override {
        // Without the call to the base, the names of members and formats would no longer switch on
        // dynamic and formatted.
        LocalizedLabelBind::OnLoaded();
        DefaultToOwn(text);
    }

    Text* label() const override { return text; }
    std::string font() const override { return fontId; }
};

class LocalizedRichLabelBind final : public LocalizedLabelBind {
public:
    Handle<RichLabel> richLabel;

private:
    void OnLoaded() override {
        LocalizedLabelBind::OnLoaded();
        DefaultToOwn(richLabel);
    }

    Text* label() const override { return richLabel.get(); }
};

// A constructor has no address that could be a template argument, so this function stands in for
// it in the registration below.
FormatString ParseFormatString(std::string_view text) {
    return FormatString(text);
}

}  // namespace

void RegisterTextBinds(TypeRegistry& types) {
    // Registered as text with a pair of functions, one to write and one to parse, so a format is a
    // single string to the registry. It comes ahead of ValueLabelBind, which has a member of this
    // type.
    types.Class<FormatString>("FormatString").Text<&FormatString::format, &ParseFormatString>();
    types.Class<ValueLabelBind, BindBase>("ValueLabelBind")
        .Member<&ValueLabelBind::formatted>("formatted")
        .Member<&ValueLabelBind::propertyName>("propertyName")
        .Member<&ValueLabelBind::formatString>("formatString");
    types.Class<TextBind, ValueLabelBind>("TextBind").Member<&TextBind::text>("text");
    types.Class<RichLabelBind, ValueLabelBind>("RichLabelBind")
        .Member<&RichLabelBind::richLabel>("richLabel");
    // The shared fields are listed once at the base, and the two subclasses add only their widget
    // and, for plain text, the font. What reflection resolves is not listed.
    types.Class<LocalizedLabelBind, BindBase>("LocalizedLabelBind")
        .Member<&LocalizedLabelBind::dynamic>("dynamic")
        .Member<&LocalizedLabelBind::formatted>("formatted")
        .Member<&LocalizedLabelBind::id>("id")
        .Member<&LocalizedLabelBind::context>("context")
        .Member<&LocalizedLabelBind::propertyName>("propertyName")
        .Member<&LocalizedLabelBind::formatId>("formatId")
        .Member<&LocalizedLabelBind::formatContext>("formatContext")
        .Member<&LocalizedLabelBind::formatPropertyName>("formatPropertyName")
        .Member<&LocalizedLabelBind::argsPropertyNames>("argsPropertyNames");
    types.Class<LocalizedTextBind, LocalizedLabelBind>("LocalizedTextBind")
        .Member<&LocalizedTextBind::text>("text")
        .Member<&LocalizedTextBind::fontId>("fontId");
    types.Class<LocalizedRichLabelBind, LocalizedLabelBind>("LocalizedRichLabelBind")
        .Member<&LocalizedRichLabelBind::richLabel>("richLabel");
}

}  // namespace Tav
