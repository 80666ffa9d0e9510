/*
 * Registers the vector, quaternion, colour, rectangle and bounds types, most of them with a text
 * form made of their numbers. The text functions walk the member list of the type's description,
 * so the order of the Member calls is also the order of the numbers in text; changing it changes
 * how existing text is read. The list is read when a text function runs, which is why Text can be
 * given before the members. Bounds gets members but no text functions here.
 */
#include <algorithm>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"
#include "runtime/math/bounds.h"
#include "runtime/math/color.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/rect.h"
#include "runtime/reflection/catalog.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

std::string JoinComponents(TypedPtr value) {
    std::vector<std::string> components;
    for (const MemberInfo* member : value.type->members) {
        components.push_back(member->Get(value).ToString());
    }
    return Join(" ", components);
}

/// Fills the members in order from numbers separated by spaces or commas.
void ParseComponents(TypedPtr target, std::string_view text, size_t optionalCount) {
    // Dropping empty pieces lets separators repeat: "1, 2" becomes "1", "" and "2", and then two
    // numbers.
    std::vector<std::string> numbers = Split(ReplaceAll(text, ",", " "), ' ');
    std::erase(numbers, "");
    const auto& members = target.type->members;
    // `optionalCount` is added on the left because subtracting from an unsigned size could wrap.
    // With four members and one optional, three numbers pass (3 + 1 = 4) and two throw (2 + 1 <
    // 4).
    if (numbers.size() > members.size() || numbers.size() + optionalCount < members.size()) {
        throw FormatException(
            Format("'{0}' is not a {1} of {2} numbers", text, target.type->Name(), members.size()));
    }
    // Trailing members without a number keep what the target already held.
    for (size_t i = 0; i < numbers.size(); ++i) {
        members[i]->type->Parse(members[i]->Address(target).address, numbers[i]);
    }
}

template <class T>
std::string ComponentsToText(const T& value) {
    return JoinComponents(TypedPtrTo(value));
}

template <class T>
T ComponentsFromText(std::string_view text) {
    T value;
    ParseComponents(TypedPtrTo(value), text, 0);
    return value;
}

/// An HTML colour, or components of which alpha may be left out.
template <class T>
T ColorFromText(std::string_view text) {
    // The HTML form is tried first, as its text would fail as components. Starting from black
    // below gives a missing alpha black's alpha.
    if (const std::optional<Color> html = ParseHtmlColor(Trim(text))) return *html;
    T color = Color::black;
    ParseComponents(TypedPtrTo(color), text, 1);
    return color;
}

template <class T, auto FromText = &ComponentsFromText<T>>
ClassBuilder<T> WithComponents(TypeRegistry& types, std::string_view name) {
    return types.Class<T>(name).template Text<&ComponentsToText<T>, FromText>();
}

// Members z and w are added only where T has them, and after x and y, so that the numbers in text
// keep the order x, y, z, w.
template <class T>
void RegisterXyzw(TypeRegistry& types, std::string_view name) {
    auto type = WithComponents<T>(types, name).template Member<&T::x>("x").template Member<&T::y>("y");
    if constexpr (requires { &T::z; }) type.template Member<&T::z>("z");
    if constexpr (requires { &T::w; }) type.template Member<&T::w>("w");
}

template <class T>
void RegisterColor(TypeRegistry& types, std::string_view name) {
    WithComponents<T, &ColorFromText<T>>(types, name)
        .template Member<&T::r>("r")
        .template Member<&T::g>("g")
        .template Member<&T::b>("b")
        .template Member<&T::a>("a");
}

}  // namespace

void ReflectionDetail::RegisterMathTypes(TypeRegistry& types) {
    RegisterXyzw<Vector2>(types, "Vector2");
    RegisterXyzw<Vector3>(types, "Vector3");
    RegisterXyzw<Vector4>(types, "Vector4");
    RegisterXyzw<Quaternion>(types, "Quaternion");
    RegisterColor<Color>(types, "Color");
    RegisterColor<Color32>(types, "Color32");
    WithComponents<Rect>(types, "Rect")
        .Member<&Rect::x>("x")
        .Member<&Rect::y>("y")
        .Member<&Rect::width>("width")
        .Member<&Rect::height>("height");
    types.Class<Bounds>("Bounds").Member<&Bounds::center>("center").Member<&Bounds::extents>("extents");
}

}  // namespace Tav
