// One run of a script: its nodes, in the order in which they are written, and their state. It moves only when
// it is updated. Stopping is safe from inside a node: the nodes stay, but no flow output calls anything any
// more.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/flow/flow_node.h"

namespace Tav {

class FlowGraph final : public virtual Object {
public:
    using OnFinished = std::function<void(bool success)>;
    /// Seconds from any origin. It times the waits of the script.
    using Clock = std::function<double()>;

    /// A new node of the registered kind, without ports as yet. Throws for an unknown kind.
    FlowNode& AddNode(std::string_view kind);
    /// Throws when the id is taken.
    void NameNode(FlowNode& node, const std::string& id);
    /// Null when no node has that id.
    FlowNode* FindNode(std::string_view id) const;
    const std::vector<Ptr<FlowNode>>& nodes() const { return nodes_; }

    /// At most once.
    void Start(Clock clock, OnFinished onFinished);
    /// Polls every node once. Does nothing unless the graph is running and not paused.
    void Update();
    /// Ends the routines, tells the nodes, and then reports. Does nothing unless the graph is running.
    void Stop(bool success);
    /// Stops without reporting.
    void Abort();

    bool isRunning() const { return isRunning_; }
    double time() const { return clock_(); }

    bool isPaused = false;

private:
    void TellRunningNodes(void (FlowNode::*hook)());

    std::vector<Ptr<FlowNode>> nodes_;
    std::map<std::string, FlowNode*, std::less<>> nodesById_;
    Clock clock_;
    OnFinished onFinished_;
    bool isRunning_ = false;
};

/// Whether scripts know a node of that name.
bool IsFlowNodeKind(std::string_view kind);

}  // namespace Tav
