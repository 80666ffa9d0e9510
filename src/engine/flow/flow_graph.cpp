/*
 * Carries a graph through its life: nodes are added and named while it is built, then hooks reach
 * them through Start, Update and Stop. The running flag is what they share: TellRunningNodes tests
 * it before each node and FlowOutput::Call before each target, so a stop from inside a node takes
 * effect at once.
 */
#include "engine/flow/flow_graph.h"

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

const TypeInfo* FindKind(std::string_view kind) {
    const TypeInfo* type = TypeRegistry::Global().Find(kind, TypeOf<FlowNode>());
    return type && type->CanCreate() ? type : nullptr;
}

}  // namespace

bool IsFlowNodeKind(std::string_view kind) {
    return FindKind(kind) != nullptr;
}

FlowNode& FlowGraph::AddNode(std::string_view kind) {
    const TypeInfo* type = FindKind(kind);
    if (!type) {
        throw ArgumentException(Format("there is no kind of node called {0}", kind));
    }
    const std::shared_ptr<void> owner = type->Create();
    // The FlowNode part may lie at another address than the created object, hence the cast by
    // type. The stored pointer shares ownership with `owner`.
    auto* node = static_cast<FlowNode*>(TypedPtr{type, owner.get()}.Cast(TypeOf<FlowNode>()));
    // Must precede RegisterPorts, as AddFlowOutput copies this pointer into the output.
    node->graph_ = this;
    return *nodes_.emplace_back(owner, node);
}

void FlowGraph::NameNode(FlowNode& node, const std::string& id) {
    if (!nodesById_.emplace(id, &node).second) {
        throw ArgumentException(Format("the id '{0}' is given twice", id));
    }
}

FlowNode* FlowGraph::FindNode(std::string_view id) const {
    const auto found = nodesById_.find(id);
    return found == nodesById_.end() ? nullptr : found->second;
}

void FlowGraph::Start(Clock clock, OnFinished onFinished) {
    clock_ = std::move(clock);
    onFinished_ = std::move(onFinished);
    isRunning_ = true;
    TellRunningNodes(&FlowNode::OnGraphStarted);
    TellRunningNodes(&FlowNode::OnPostGraphStarted);
}

void FlowGraph::Update() {
    if (!isPaused) {
        TellRunningNodes(&FlowNode::OnGraphUpdate);
    }
}

void FlowGraph::Stop(bool success) {
    // Cleared before the nodes are told, so a hook that stops the graph again returns here and the
    // end is reported once.
    if (!std::exchange(isRunning_, false)) {
        return;
    }
    for (const Ptr<FlowNode>& node : nodes_) {
        node->StopRoutines();
        node->OnGraphStopped();
    }
    if (const OnFinished onFinished = std::exchange(onFinished_, nullptr)) {
        onFinished(success);
    }
}

void FlowGraph::Abort() {
    onFinished_ = nullptr;
    Stop(false);
}

void FlowGraph::TellRunningNodes(void (FlowNode::*hook)()) {
    for (const Ptr<FlowNode>& node : nodes_) {
        if (isRunning_) {
            (*node.*hook)();
        }
    }
}

}  // namespace Tav
