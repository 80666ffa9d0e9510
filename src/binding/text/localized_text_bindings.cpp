// Labels that show entries of the string table, and show them anew when the table changes.
#include "binding/binder/binding_support.h"
#include "binding/text/text_support.h"
#include "engine/canvas/widgets/text.h"
#include "runtime/base/ordered_map.h"
#include "services/localization/localization.h"

namespace Tav {

using namespace BindingSupport;

// A missing entry is no error here: the label then shows the id and the context with a space
// between them, so "menu" and "title" give "menu title".
std::string BindingSupport::Localize(const ILocalization& localization, const LocalizedStringId& id) {
    std::string text;
    return localization.TryGetString(id, text) ? text : id.id() + " " + id.context();
}

namespace {

/// Whether a binding keeps the string table and the font provider that the binder had when it was made, or
/// asks the binder for its present ones at each use.
enum class Services { Captured, Current };

// Keeps one label in step with one table entry. A new id, a changed table and the first display of
// a static binding all go through Refresh, which sets the font and then calls ShowEntry, the step
// that derived bindings replace. The binding owns its subscriptions, so their handlers can use a
// plain `this`.
class LocalizedTextBinding : public WithCompositeDisposable {
public:
    /// Throws unless the binder has the services that the binding needs.
    LocalizedTextBinding(ITypedBinder& typedBinder, Services services, Text* text, std::string fontId,
                         LocalizedStringId id = {})
        : typedBinder_(Share(&typedBinder)), text_(text), fontId_(std::move(fontId)), id_(std::move(id)) {
        if (!typedBinder.localization()) {
            throw TypedBinderConfigurationException(
                Format("Can't bind localization of {0} when localization isn't set in typed binder", *text));
        }
        // A font provider is needed only when a font id was given; without one, Refresh leaves the
        // font alone.
        if (!fontId_.empty() && !typedBinder.services().fontProvider) {
            throw TypedBinderConfigurationException(Format(
                "Can't bind localization of {0} with fontId {1} when fontProvider isn't set in typed binder",
                *text, fontId_));
        }
        // For Services::Current both fields stay empty, which is how strings() and fonts() know to
        // ask the binder.
        if (services == Services::Captured) {
            localization_ = typedBinder.localization();
            fontProvider_ = typedBinder.services().fontProvider;
        }
        // The ids stop before the string table lets go.
        Add(ids_);
        // The change signal is that of the table which the binder has now, at construction.
        Add(strings().stringsChanged([this] { Refresh(); }));
    }

    // Kept out of the constructor because a stream may emit while it is being subscribed to.
    // Refresh would then call ShowEntry before the derived part exists, and the override would not
    // be reached.
    void Follow(const Observable<LocalizedStringId>& ids) {
        ids.Subscribe(*ids_, [this](const LocalizedStringId& id) {
            id_ = id;
            Refresh();
        });
    }

    void Refresh() {
        Guard(*typedBinder_, [this] {
            // The font depends on the locale as well as on the id, so it is chosen again after a
            // table change and not just once.
            if (!fontId_.empty()) {
                text_->SetFont(fonts()(fontId_, strings().locale()));
            }
            ShowEntry();
        });
    }

protected:
    ILocalization& strings() const {
        return localization_ ? *localization_ : Require(typedBinder_->localization());
    }
    const FontProvider& fonts() const {
        // Tests `localization_`, not `fontProvider_`: the constructor made sure that a captured
        // table is not null, so it marks the captured case for both services. A captured provider
        // may itself be empty, and then must not be replaced by the binder's present one.
        return localization_ ? fontProvider_ : typedBinder_->services().fontProvider;
    }
    const LocalizedStringId& id() const { return id_; }
    /// Empty while there is no id.
    std::string LookUp() const { return id_.IsEmpty() ? std::string() : Localize(strings(), id_); }

    virtual void ShowEntry() { text_->SetText(LookUp()); }

    Ptr<ITypedBinder> typedBinder_;
    Handle<Text> text_;

private:
    std::string fontId_;
    LocalizedStringId id_;
    Ptr<CompositeDisposable> ids_ = Make<CompositeDisposable>();
    Ptr<ILocalization> localization_;  ///< Empty where the binder's present one is used.
    FontProvider fontProvider_;
};

// Treats the table entry as a format with named placeholders. Arguments are stored by name, apart
// from the format, so they outlive a change of id or language and are matched anew with the
// placeholders of the next format.
class LocalizedTextFormatBinding final : public LocalizedTextBinding, public ILocalizedTextBindFluent {
public:
    using LocalizedTextBinding::LocalizedTextBinding;

    /// Throws while there is no id.
    void LocalizeFormat() {
        RequireArgument(!id().IsEmpty(), "lsid");
        // The lookup falls back to id and context, so a missing entry still yields a format. If
        // SetFormat throws, the earlier format stays in use.
        formatString_.SetFormat(Localize(strings(), id()));
    }

    ILocalizedTextBindFluent& WithArg(const std::string& name, const Value& arg) override {
        // Stored before the text is rebuilt, and whether or not the present format has such a
        // name. Before the first id of a dynamic binding has come, Apply works on an empty format.
        args_[name] = arg;
        Apply();
        return *this;
    }

    ILocalizedTextBindFluent& WithObservableArg(const std::string& name,
                                                const Observable<Value>& observableArg,
                                                CompositeDisposable& container) override {
        // The subscription shares ownership of the binding, so the binding lives at least as long
        // as this argument's stream is connected.
        observableArg.Subscribe(container,
                                [self = Share(this), name](const Value& arg) { self->WithArg(name, arg); });
        return *this;
    }

    ILocalizedTextBindFluent& WithLocalizedArg(const std::string& name,
                                               const LocalizedStringId& lsid) override {
        // The id is remembered besides its text, because ShowEntry needs it to look the text up
        // again in a changed table.
        lsidArgs_[name] = lsid;
        return WithArg(name, Value::From(strings().GetString(lsid)));
    }

    ILocalizedTextBindFluent& WithObservableLocalizedArg(
        const std::string& name, const Observable<LocalizedStringId>& observableLsidArg,
        CompositeDisposable& container) override {
        observableLsidArg.Subscribe(container, [self = Share(this), name](const LocalizedStringId& lsid) {
            self->WithLocalizedArg(name, lsid);
        });
        return *this;
    }

private:
    void ShowEntry() override {
        // The new format comes first, then the localized arguments in the present language, and
        // Apply last. Writing to `args_` directly instead of calling WithLocalizedArg rewrites the
        // label once, not once per argument, and avoids showing a mix of old and new texts.
        LocalizeFormat();
        for (const auto& [name, lsid] : lsidArgs_) {
            args_[name] = Value::From(strings().GetString(lsid));
        }
        Apply();
    }

    void Apply() {
        // One value per placeholder, repeats included, so that positions agree with the indices in
        // the format. For the names a, b, a the format reads slots 0 and 1 only; slot 2 repeats
        // the value of a. A name without an argument gets an empty Value.
        std::vector<Value> arguments;
        for (const std::string& name : formatString_.propertyNames()) {
            arguments.push_back(args_.contains(name) ? args_.at(name) : Value());
        }
        text_->SetText(FillFormat(formatString_, arguments, typedBinder_->services().formatProvider));
    }

    FormatString formatString_;
    OrderedMap<std::string, Value> args_;  ///< Localized ones as their present texts.
    OrderedMap<std::string, LocalizedStringId> lsidArgs_;
};

// Plain text widgets keep the services that they were bound with; rich labels, which never change fonts, ask
// the binder each time.

void BindStatic(ITypedBinder& binder, Services services, Text& text, const std::string& localizationId,
                const std::string& localizationContext, const std::string& fontId,
                CompositeDisposable& container) {
    RequireText(!localizationId.empty(), "localizationId");
    const auto binding = Make<LocalizedTextBinding>(binder, services, &text, fontId,
                                                    LocalizedStringId(localizationId, localizationContext));
    // A static binding has no stream to trigger its first display, so it is asked for here; later
    // ones come from table changes.
    binding->Refresh();
    container.Add(binding);
}

void BindDynamic(ITypedBinder& binder, Services services, const Observable<LocalizedStringId>& observable,
                 Text& text, const std::string& fontId, CompositeDisposable& container) {
    RequireWhenBinding(!observable.IsNull(), "observable", &text, "localization of ");
    const auto binding = Make<LocalizedTextBinding>(binder, services, &text, fontId);
    // There is no Refresh here: the label keeps its present text until the first id arrives or the
    // table changes. A change that comes before an id shows an empty text.
    binding->Follow(observable);
    container.Add(binding);
}

}  // namespace

void ITypedBinder::BindLocalizedTextStatic(Text* text, const std::string& localizationId,
                                           const std::string& localizationContext, const std::string& fontId,
                                           CompositeDisposable& container) {
    // Checked before the pointer is dereferenced for BindStatic, which takes a reference.
    RequireTarget(text, "text");
    BindStatic(*this, Services::Captured, *text, localizationId, localizationContext, fontId, container);
}

void ITypedBinder::BindLocalizedTextDynamic(const Observable<LocalizedStringId>& observable, Text* text,
                                            const std::string& fontId, CompositeDisposable& container) {
    RequireTarget(text, "text");
    BindDynamic(*this, Services::Captured, observable, *text, fontId, container);
}

Ptr<ILocalizedTextBindFluent> ITypedBinder::BindLocalizedTextStaticFormat(
    Text* text, const std::string& localizationId, const std::string& localizationContext,
    const std::string& fontId, CompositeDisposable& container) {
    RequireTarget(text, "text");
    RequireText(!localizationId.empty(), "localizationId");
    const auto binding = Make<LocalizedTextFormatBinding>(
        *this, Services::Current, text, fontId, LocalizedStringId(localizationId, localizationContext));
    // Reads the format but does not write the label; that happens with the first argument or the
    // next table change. The call is made outside Guard and before the container gets the binding,
    // so a bad format reaches the caller and leaves nothing registered.
    binding->LocalizeFormat();
    return AddTo(binding, container);
}

Ptr<ILocalizedTextBindFluent> ITypedBinder::BindLocalizedTextDynamicFormat(
    Text* text, const Observable<LocalizedStringId>& observableLsid, const std::string& fontId,
    CompositeDisposable& container) {
    RequireTarget(text, "text");
    RequireText(!observableLsid.IsNull(), "observableLsid");
    const auto binding = Make<LocalizedTextFormatBinding>(*this, Services::Current, text, fontId);
    // Arguments may be given before the stream has sent an id: they are kept, and the first id's
    // format is filled with them.
    binding->Follow(observableLsid);
    return AddTo(binding, container);
}

void ITypedBinder::BindLocalizedRichLabelStatic(RichLabel* richLabel, const std::string& localizationId,
                                                const std::string& localizationContext,
                                                CompositeDisposable& container) {
    RequireTarget(richLabel, "richLabel");
    BindStatic(*this, Services::Current, *richLabel, localizationId, localizationContext, "", container);
}

void ITypedBinder::BindLocalizedRichLabelDynamic(const Observable<LocalizedStringId>& observable,
                                                 RichLabel* richLabel, CompositeDisposable& container) {
    RequireTarget(richLabel, "richLabel");
    BindDynamic(*this, Services::Current, observable, *richLabel, "", container);
}

Ptr<ILocalizedRichLabelBindFluent> ITypedBinder::BindLocalizedRichLabelStaticFormat(
    RichLabel* richLabel, const std::string& localizationId, const std::string& localizationContext,
    CompositeDisposable& container) {
    // The text version checks its target too, but under the name "text"; checking here names the
    // caller's own parameter.
    RequireTarget(richLabel, "richLabel");
    return BindLocalizedTextStaticFormat(richLabel, localizationId, localizationContext, "", container);
}

Ptr<ILocalizedRichLabelBindFluent> ITypedBinder::BindLocalizedRichLabelDynamicFormat(
    RichLabel* richLabel, const Observable<LocalizedStringId>& observableLsid,
    CompositeDisposable& container) {
    RequireTarget(richLabel, "richLabel");
    return BindLocalizedTextDynamicFormat(richLabel, observableLsid, "", container);
}

}  // namespace Tav
