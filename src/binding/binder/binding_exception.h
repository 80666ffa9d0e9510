// How bindings fail, and where they tell of what they do.
#pragma once

#include <span>
#include <vector>

#include "engine/scene/handle.h"
#include "runtime/base/exceptions.h"

namespace Tav {

class SceneNode;

/// A binding that cannot be made.
struct BindingException : Exception {
    explicit BindingException(std::string message, SceneObject* context = nullptr,
                              std::source_location site = std::source_location::current())
        : Exception(std::move(message), site), viewContext(context) {}

    Handle<SceneObject> viewContext;  ///< The view, node or component that failed; may be empty.
};

/// All that went wrong while one reflective view was bound.
struct ViewBindingException : BindingException {
    ViewBindingException(const Object& viewModel, SceneNode& view, std::vector<std::exception_ptr> failures,
                         std::source_location site = std::source_location::current());

    std::vector<std::exception_ptr> bindingExceptions;  ///< In the order of the components.
};

/// A binding needs a service that the binder was not given.
struct TypedBinderConfigurationException : Exception {
    using Exception::Exception;
};

class IMvvmLogger : public virtual Object {
public:
    virtual void Info(const std::string& message) = 0;
    virtual void Info(const std::string& prefix, const MemberInfo& method) = 0;
    virtual void Info(const std::string& prefix, std::span<const std::exception_ptr> exceptions) = 0;
};

}  // namespace Tav
