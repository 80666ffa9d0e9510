// An event whose listeners are configured in XML, as calls of registered methods of components.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/handle.h"

namespace Tav {

class SceneNode;

struct SceneCall {
    Handle<SceneNode> target;
    /// A method of the first component of `target` that has it, or "SetActive" of the node itself.
    std::string method;
    /// Read as the method's parameter, if it has one.
    std::string argument;
};

/// In XML: `<onClick><Call target="Pages" method="Next"/></onClick>`.
struct SceneEvent {
    std::vector<SceneCall> calls;

    /// Calls whose target is destroyed are skipped. Throws if a target has no such method.
    void Invoke() const;
};

}  // namespace Tav
