// What the reader and the writer of one codec share: its options, and what was worked out for each type.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/json/converter.h"
#include "runtime/base/ordered_map.h"
#include "runtime/reflection/member_info.h"

namespace Tav {

/// A member takes part when it is registered, writable and not marked NotInJson.
struct JSONCodecOptions {
    std::vector<Ptr<Converter>> converters;  ///< The first that matches wins.
    bool beautify = false;
    bool ignoreUnknownIVars = false;  ///< Skip a key that names no member, in place of failing.
    bool useShortTypeNames = true;
    std::string polymorphicTypeKey = "@type";
    /// "Less than", for the order of writing. Without it: properties, then fields; own before inherited.
    std::function<bool(const MemberInfo&, const MemberInfo&)> typeMembersComparer;
};

namespace JSON {

/// Containers may nest this deep, which keeps recursion far from the end of the stack.
inline constexpr int MaxDepth = 128;

/// What arrays and objects decode to where no type is expected.
using UntypedList = std::vector<Value>;
using UntypedMap = OrderedMap<Value, Value>;

class Mapping {
public:
    explicit Mapping(JSONCodecOptions options);

    const JSONCodecOptions& options() const { return options_; }

    /// Null when none matches.
    Converter* ConverterForType(const TypeInfo& type);
    /// By key, in the order of writing. Throws for a class that is not registered.
    const OrderedMap<std::string_view, const MemberInfo*>& MembersOf(const TypeInfo& type);

private:
    JSONCodecOptions options_;
    std::unordered_map<const TypeInfo*, Converter*> convertersCache_;
    std::unordered_map<const TypeInfo*, OrderedMap<std::string_view, const MemberInfo*>> membersCache_;
};

}  // namespace JSON
}  // namespace Tav
