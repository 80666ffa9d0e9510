/*
 * Loads scripts as assets and runs them for a component. A script is kept as its element tree,
 * from which each start builds a new graph; updates, stops and trigger messages then go to the
 * latest one.
 */
#include "engine/flow/graph_owner.h"

#include "engine/flow/builtin_nodes.h"
#include "engine/flow/graph_builder.h"
#include "engine/resources/field_reader.h"
#include "runtime/base/release_queue.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// The graph built here is dropped at once. It is built so that a faulty script fails while loading
// and not at its first start.
constexpr CustomElementReader scriptReader{[](void* target, const AssetElement& element, const FieldReader&) {
    BuildFlowGraph(element);
    static_cast<FlowScript*>(target)->source = element;
}};

}  // namespace

void GraphOwner::StartGraph(FlowGraph::Clock clock, FlowGraph::OnFinished onFinished) {
    if (isRunning()) {
        return;
    }
    // The graph before may be the very one that is asking.
    ReleaseQueue::Park(std::exchange(graph_, BuildFlowGraph(Require(script).source)));
    // By now `graph_` is the new graph, so nodes and callbacks that ask the owner see this run.
    // Had the build thrown, the former graph would still be in place.
    graph_->Start(std::move(clock), std::move(onFinished));
}

void GraphOwner::UpdateGraph() {
    if (graph_) graph_->Update();
}

void GraphOwner::StopGraph(bool success) {
    if (graph_) graph_->Stop(success);
}

void GraphOwner::AbortGraph() {
    if (graph_) graph_->Abort();
}

void GraphOwner::Relay(void (ITriggerListener::*message)(Collider&), Collider& other) {
    // Tested once for the whole round: if a listener stops the graph, the later ones still get the
    // message, but their flow outputs call nothing.
    if (!isRunning() || graph_->isPaused) {
        return;
    }
    for (const Ptr<FlowNode>& node : graph_->nodes()) {
        if (auto* listener = As<ITriggerListener>(node.get())) {
            (listener->*message)(other);
        }
    }
}

void RegisterFlowTypes(TypeRegistry& types) {
    types.Class<FlowScript, Asset>("FlowScript").Extension(&scriptReader);
    types.Class<GraphOwner, Component>("GraphOwner").Member<&GraphOwner::script>("script");
    RegisterBuiltinFlowNodes(types);
}

}  // namespace Tav
