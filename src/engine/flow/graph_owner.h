// A script as an asset, and the component that runs it. Every start builds a fresh graph, so no state passes
// from one run to the next.
#pragma once

#include "engine/flow/flow_graph.h"
#include "engine/physics/collider.h"
#include "engine/resources/asset.h"
#include "engine/resources/asset_element.h"

namespace Tav {

class TypeRegistry;

/// Checked as it is loaded.
class FlowScript final : public Asset {
public:
    AssetElement source;
};

/// Passes the trigger messages of its scene node on to the graph's nodes that listen for them.
class GraphOwner final : public Component, public ITriggerListener {
public:
    Ptr<FlowScript> script;

    /// The graph moves only with `UpdateGraph`. Throws without a script; does nothing while it is running.
    void StartGraph(FlowGraph::Clock clock, FlowGraph::OnFinished onFinished);
    void UpdateGraph();
    void StopGraph(bool success);
    /// Stops without reporting, as the component's destruction does.
    void AbortGraph();

    bool isRunning() const { return graph_ && graph_->isRunning(); }
    /// Of the latest start, or null.
    const Ptr<FlowGraph>& graph() const { return graph_; }

    void OnTriggerEnter(Collider& other) override { Relay(&ITriggerListener::OnTriggerEnter, other); }
    void OnTriggerStay(Collider& other) override { Relay(&ITriggerListener::OnTriggerStay, other); }
    void OnTriggerExit(Collider& other) override { Relay(&ITriggerListener::OnTriggerExit, other); }

private:
    void OnDestroy() override { AbortGraph(); }
    void Relay(void (ITriggerListener::*message)(Collider&), Collider& other);

    Ptr<FlowGraph> graph_;
};

void RegisterFlowTypes(TypeRegistry& types);

}  // namespace Tav
