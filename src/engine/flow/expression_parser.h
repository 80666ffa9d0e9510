// Reads the short expressions of a script. The language is told in docs/missions.md.
#pragma once

#include <string_view>

#include "engine/flow/expression.h"

namespace Tav {

class FlowGraph;

/// A name is the id of a node that `graph` already has; calling a kind of node adds one. Throws for a
/// malformed text, an unknown name and operands that do not fit.
Expression ParseExpression(std::string_view text, FlowGraph& graph);

}  // namespace Tav
