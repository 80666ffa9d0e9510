// Turns the XML of a script into a graph. The format is told in docs/missions.md.
#pragma once

#include "engine/resources/asset_element.h"
#include "runtime/base/object.h"

namespace Tav {

class FlowGraph;

/// A new graph that has not been started. An unknown node, port, name or type fails with its file and line.
Ptr<FlowGraph> BuildFlowGraph(const AssetElement& script);

}  // namespace Tav
