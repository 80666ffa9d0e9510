// Templates that the reference data names. What is missing fails with a message that says what it was.
#pragma once

#include "engine/scene/component.h"
#include "runtime/base/exceptions.h"

namespace Tav::Kel {

SceneNode& RequireTemplate(const std::string& path);

template <class T>
T& RequireComponent(const SceneNode& node) {
    if (T* component = node.GetComponent<T>()) return *component;
    throw InvalidOperationException("Couldn't find " + ShortTypeName(typeid(T)) + " component");
}

}  // namespace Tav::Kel
