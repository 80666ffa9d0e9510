// How the arguments of a formatted text are given. Each one rewrites the whole text, with the placeholders
// that have no argument yet left empty. A failure goes to whoever gave the argument, and leaves the text as
// it was.
#pragma once

#include "binding/text/format_string.h"
#include "engine/scene/handle.h"
#include "runtime/base/format.h"
#include "runtime/reactive/observable.h"
#include "runtime/reflection/value.h"
#include "services/localization/localized_string_id.h"

namespace Tav {

class Text;

/// Any stream, for the bindings that only show its values.
template <class T>
Observable<Value> AsValues(const Observable<T>& stream) {
    return stream.IsNull() ? Observable<Value>()
                           : stream.Select([](const T& value) { return Value::From(value); });
}

/// Fills a positional format in the manner of some culture. Empty stands for `FormatList`.
using FormatProvider =
    std::function<std::string(std::string_view format, std::span<const FormatArg> arguments)>;

/// A handle: copies share the arguments. It lives as long as the subscriptions that feed it. The format is
/// its owner's, and a change of it shows at the next argument; the arguments keep the slots of the names that
/// it had at first.
class TextFormatBindFluent {
public:
    TextFormatBindFluent(Text* text, Ptr<const FormatString> formatString, FormatProvider formatProvider);

    /// Throws IndexOutOfRangeException for a name that the format lacks.
    const TextFormatBindFluent& WithArg(const std::string& name, const Value& arg) const;
    const TextFormatBindFluent& WithObservableArg(const std::string& name,
                                                  const Observable<Value>& observableArg,
                                                  CompositeDisposable& container) const;

private:
    struct State;

    Ptr<State> state_;
};

using RichLabelFormatBindFluent = TextFormatBindFluent;

/// An argument that the present format lacks is kept for later formats.
class ILocalizedTextBindFluent : public virtual Object {
public:
    virtual ILocalizedTextBindFluent& WithArg(const std::string& name, const Value& arg) = 0;
    virtual ILocalizedTextBindFluent& WithObservableArg(const std::string& name,
                                                        const Observable<Value>& observableArg,
                                                        CompositeDisposable& container) = 0;
    /// Throws for an id that the string table lacks.
    virtual ILocalizedTextBindFluent& WithLocalizedArg(const std::string& name,
                                                       const LocalizedStringId& lsid) = 0;
    virtual ILocalizedTextBindFluent& WithObservableLocalizedArg(
        const std::string& name, const Observable<LocalizedStringId>& observableLsidArg,
        CompositeDisposable& container) = 0;
};

using ILocalizedRichLabelBindFluent = ILocalizedTextBindFluent;

}  // namespace Tav
