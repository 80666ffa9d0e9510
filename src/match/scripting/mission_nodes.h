// The game's own nodes of the flow graphs. They work on `FlowGlobals`; docs/missions.md lists their ports.
#pragma once

#include <functional>

#include "engine/flow/flow_node.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

namespace FlowNodeExtensions {

/// An unnamed flow output, and an unnamed flow input that runs `action`, if any, and passes the flow on.
void RegisterInOutPorts(FlowNode& node, std::function<void()> action = {});

}  // namespace FlowNodeExtensions

void RegisterWorldEventNodes(TypeRegistry& types);
void RegisterQueryNodes(TypeRegistry& types);
void RegisterActionNodes(TypeRegistry& types);
void RegisterFlowControlNodes(TypeRegistry& types);
void RegisterGoalNodes(TypeRegistry& types);

}  // namespace Tav::Kel
