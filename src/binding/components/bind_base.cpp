/*
 * Resolves view-model members by name and moves values through them for the components derived
 * from `BindBase`. A resolver looks the name up in the `TypeInfo` of a view-model class, checks
 * what it finds and hands back a `BoundMember`; a member that does not fit ends in `Fail`. At bind
 * time the component calls `Read` or `Send` on that result with an actual view model. Resolving
 * therefore comes before binding, and since a `BoundMember` holds no view model, one result serves
 * many binds.
 */
#include "binding/components/bind_base.h"

namespace Tav {

const TypeInfo& BoundMember::elementType() const {
    const TypeInfo* element = Facets::ElementOf(type());
    return element ? *element : type();
}

bool BoundMember::Serves(const TypeInfo& declared, const TypeInfo& wanted) {
    const bool hasEmptyValue = &wanted == &TypeOf<std::string>() || &wanted == &TypeOf<LocalizedStringId>();
    // An optional text passes here when its element is exactly the wanted type, so an optional
    // `std::string` serves as a `std::string`. An optional int wanted as an int skips this branch,
    // because no int stands for a missing one.
    if (hasEmptyValue && declared.kind == TypeKind::Optional) {
        return declared.element == &wanted;
    }
    return Facets::IsUsableAs(declared, wanted);
}

Value BoundMember::Read(const Ptr<Object>& viewModel) const {
    // The view model arrives as a plain `Object`, while the member belongs to a concrete class,
    // hence the step to the most derived type.
    return info().Get(TypedPtrTo(Require(viewModel)).MostDerived());
}

void BoundMember::Send(const Ptr<Object>& viewModel, std::span<const Value> arguments) const {
    const TypedPtr receiver = TypedPtrTo(Require(viewModel)).MostDerived();
    if (info().IsMethod()) {
        info().Invoke(receiver, arguments);
    } else {
        info().Set(receiver, At(arguments, 0));
    }
}

void BoundMember::RequireShape(bool hasShape, std::string_view shape, const TypeInfo& element) const {
    if (!hasShape) {
        throw InvalidCastException(
            Format("Property {0} is a {1}, not a {2}{3}", name(), type().Name(), shape, element.Name()));
    }
}

BoundMember BindBase::TryGetPropertyGetMethod(const TypeInfo& viewModelType,
                                              const std::string& propertyName) {
    const MemberInfo* member = viewModelType.FindMember(propertyName);
    // A method of that name gives the same empty result as a missing member.
    return BoundMember(member && !member->IsMethod() ? member : nullptr);
}

BoundMember BindBase::GetPropertyGetMethod(const TypeInfo& viewModelType, const std::string& propertyName) {
    if (propertyName.empty()) {
        Fail("propertyName must not be empty in " + ToString());
    }
    const BoundMember property = TryGetPropertyGetMethod(viewModelType, propertyName);
    if (!property) {
        Fail(Format("{0} could not find property {1} on view model of type {2} when binding {0}", *this,
                    propertyName, viewModelType.FullName()));
    }
    return property;
}

BoundMember BindBase::GetOptionalProperty(const TypeInfo& viewModelType, const std::string& propertyName) {
    return propertyName.empty() ? BoundMember() : GetPropertyGetMethod(viewModelType, propertyName);
}

BoundMember BindBase::GetInputMemberMethod(const TypeInfo& viewModelType, const std::string& memberName,
                                           const TypeInfo& valueType) {
    if (memberName.empty()) {
        Fail("input member name must not be empty in " + ToString());
    }
    const auto require = [&](bool holds, std::string_view problem) {
        if (!holds) {
            Fail(Format(problem, memberName, viewModelType.FullName(), valueType.FullName()) +
                 " when binding " + ToString());
        }
    };
    const MemberInfo* member = viewModelType.FindMember(memberName);
    // `Fail` does not return, so `member` may be dereferenced after this check.
    require(member != nullptr, "Could not find method or property {0} on view model {1}");
    if (member->IsMethod()) {
        // Types are compared by the address of their `TypeInfo`, so a method with a second
        // parameter or a merely convertible one is refused.
        require(member->parameters == std::vector{&valueType},
                "Method {0} must have exactly one {2} parameter");
    } else {
        require(member->type == &valueType, "Property {0} on view model {1} must be of type {2}");
        require(member->CanWrite(), "Property {0} on view model {1} must have a public setter");
    }
    return BoundMember(member);
}

BoundMember BindBase::GetMethodOrProperty(const TypeInfo& viewModelType, const std::string& memberName,
                                          const TypeInfo* parameter) {
    const MemberInfo* method = viewModelType.FindMember(memberName);
    // A missing name also goes this way and gets its message from `GetPropertyGetMethod`. Whether
    // a property found here is a command is left to the caller.
    if (!method || !method->IsMethod()) {
        return GetPropertyGetMethod(viewModelType, memberName);
    }
    const auto require = [&](bool holds, const std::string& rule) {
        if (!holds) {
            Fail(Format("Method {0} on view model {1} must {2} to be used for {3}", memberName,
                        viewModelType.FullName(), rule, *this));
        }
    };
    require(method->type->kind == TypeKind::Void, "not have any return value");
    if (parameter) {
        require(method->parameters == std::vector{parameter},
                "have exactly one " + parameter->Name() + " parameter");
    } else {
        require(method->parameters.empty(), "have no parameters");
    }
    return BoundMember(method);
}

// As a default argument, `site` records the place that called `Fail`, not this function.
void BindBase::Fail(std::string message, std::source_location site) {
    throw BindingException(std::move(message), this, site);
}

}  // namespace Tav
