// A bind component ties one widget to members of a view model that it knows by name. It resolves the names
// once for each class of view model, and makes new bindings each time its view is bound.
#pragma once

#include "binding/binder/typed_binder.h"
#include "runtime/reflection/facets.h"
#include "runtime/reflection/member_info.h"

namespace Tav {

class BindingLint;
class TypeRegistry;

/// What is switched to show and hide something.
enum class ActivityKind { SceneNodeActivity, CanvasEnablement, CanvasGroupAlpha };

/// A resolved member of a view-model class, or none. Its questions go by the declared type. Using an empty
/// one throws NullReferenceException; reading one as what it is not, or on another class,
/// InvalidCastException.
class BoundMember {
public:
    BoundMember() = default;
    explicit BoundMember(const MemberInfo* member) : member_(member) {}

    explicit operator bool() const { return member_ != nullptr; }
    const MemberInfo& info() const { return Require(member_); }
    const std::string& name() const { return info().name; }
    const TypeInfo& type() const { return *info().type; }
    /// Of a stream or a list; otherwise the declared type itself.
    const TypeInfo& elementType() const;

    bool IsStream() const { return Facets::IsStream(type()); }
    template <class T>
    bool Is() const {
        return Serves(type(), TypeOf<T>());
    }
    template <class T>
    bool IsStreamOf() const {
        return IsStream() && Serves(elementType(), TypeOf<T>());
    }
    template <class T>
    bool IsCommandOf() const {
        return Facets::IsCommand(type()) && IsStreamOf<T>();
    }

    Value Read(const Ptr<Object>& viewModel) const;
    template <class T>
    T ReadAs(const Ptr<Object>& viewModel) const {
        RequireShape(Is<T>(), "", TypeOf<T>());
        return Read(viewModel).To<T>();
    }
    Observable<Value> ReadValues(const Ptr<Object>& viewModel) const {
        return Facets::StreamOf(Read(viewModel));
    }
    template <class T>
    Observable<T> ReadStream(const Ptr<Object>& viewModel) const {
        RequireShape(IsStreamOf<T>(), "stream of ", TypeOf<T>());
        return Facets::StreamOf<T>(Read(viewModel));
    }
    /// A plain value counts as a stream of that one value.
    template <class T>
    Observable<T> ReadAsStream(const Ptr<Object>& viewModel) const {
        return Is<T>() ? Observables::Return(ReadAs<T>(viewModel)) : ReadStream<T>(viewModel);
    }

    /// Calls the method, or sets the property.
    void Send(const Ptr<Object>& viewModel, std::span<const Value> arguments = {}) const;

    void RequireShape(bool hasShape, std::string_view shape, const TypeInfo& element) const;

private:
    /// A text or an id that may be missing serves as one that may be empty.
    static bool Serves(const TypeInfo& declared, const TypeInfo& wanted);

    const MemberInfo* member_ = nullptr;
};

class BindBase : public Component {
public:
    /// Throws for a member that is missing or unsuitable.
    virtual void ReflectViewModelType(const TypeInfo& viewModelType) = 0;
    virtual void ReflectiveBind(const Ptr<Object>& viewModel, ITypedBinder& typedBinder,
                                CompositeDisposable& container) = 0;
    /// After `ReflectViewModelType`: tells what `ReflectiveBind` would refuse or pass over.
    virtual void Lint(BindingLint& /*lint*/) const {}

    /// It binds the view on its own node, and so belongs to the view around that.
    virtual bool bindsOwnNode() const { return false; }
    /// It needs what the other components of its view set up.
    virtual bool bindsLast() const { return false; }

protected:
    static BoundMember TryGetPropertyGetMethod(const TypeInfo& viewModelType,
                                               const std::string& propertyName);
    BoundMember GetPropertyGetMethod(const TypeInfo& viewModelType, const std::string& propertyName);
    /// None for an empty name.
    BoundMember GetOptionalProperty(const TypeInfo& viewModelType, const std::string& propertyName);
    /// A method that takes a `valueType`, or a property of that type that can be set.
    BoundMember GetInputMemberMethod(const TypeInfo& viewModelType, const std::string& memberName,
                                     const TypeInfo& valueType);
    /// A method without result that takes nothing, or only a `parameter`; failing that, a property.
    BoundMember GetMethodOrProperty(const TypeInfo& viewModelType, const std::string& memberName,
                                    const TypeInfo* parameter = nullptr);

    /// Throws a BindingException with this component as its context.
    [[noreturn]] void Fail(std::string message, std::source_location site = std::source_location::current());

    /// A target that the template leaves out is on the component's own node.
    template <class T>
    void DefaultToOwn(Handle<T>& target) const {
        if (target.instanceId() != 0) {
            return;
        }
        if constexpr (std::is_same_v<T, SceneNode>) {
            target = &sceneNode();
        } else {
            target = GetComponent<T>();
        }
    }
};

// Every concrete component is known only to templates; see docs/binding.md.
void RegisterValueBinds(TypeRegistry& types);
void RegisterTextBinds(TypeRegistry& types);
void RegisterInputBinds(TypeRegistry& types);
void RegisterSoundBinds(TypeRegistry& types);
void RegisterChildBinds(TypeRegistry& types);
void RegisterEffectBinds(TypeRegistry& types);

}  // namespace Tav
