// Private to the binder: what the bindings that show formats and table entries share.
#pragma once

#include "binding/text/text_fluents.h"

namespace Tav {

class ILocalization;

namespace BindingSupport {

/// The entry, or else the id, a space and the context.
std::string Localize(const ILocalization& localization, const LocalizedStringId& id);

/// `arguments` has one value for each of the format's names.
std::string FillFormat(const FormatString& format, std::span<const Value> arguments,
                       const FormatProvider& provider);

}  // namespace BindingSupport
}  // namespace Tav
