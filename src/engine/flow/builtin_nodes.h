// The nodes that every script has: starting and finishing, branching, looping, waiting and remembering.
#pragma once

namespace Tav {

class TypeRegistry;

void RegisterBuiltinFlowNodes(TypeRegistry& types);

}  // namespace Tav
