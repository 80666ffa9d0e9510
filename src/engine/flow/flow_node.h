// The base of every node of a flow graph, and its ports. Calling a flow output runs what it is connected to
// before it returns; reading a value input asks its source anew. A kind of node becomes available to scripts
// by being registered with this base, and its registered fields are its settings. See docs/missions.md.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flow/expression.h"
#include "runtime/base/disposable.h"

namespace Tav {

class FlowGraph;
class Routine;

/// What travels along a chain of calls. Its parameter table is made by the first write, and from then on
/// shared with every copy.
class Flow {
public:
    /// Null for a parameter that was never written.
    Value Read(std::string_view name) const;
    void Write(const std::string& name, Value value);

private:
    Ptr<std::map<std::string, Value, std::less<>>> parameters_;
};

using FlowHandler = std::function<void(Flow)>;

/// Names may repeat or be empty; a port is sought by its id first.
struct PortName {
    std::string name;
    std::string id;

    PortName(const char* portName) : name(portName) {}
    PortName(std::string portName, std::string portId = {})
        : name(std::move(portName)), id(std::move(portId)) {}
};

struct FlowInput : PortName {
    FlowHandler handler;
};

struct FlowOutput : PortName {
    const FlowGraph* graph;
    std::vector<FlowHandler> targets;

    /// Runs the targets in order, each with a copy of the flow, for as long as the graph is running.
    void Call(const Flow& flow = {}) const;
};

/// An output's expression is its getter. An input's is its source, or else its default.
struct ValuePort : PortName {
    const TypeInfo* type;
    Expression expression;
};

template <class T>
class ValueInput {
public:
    ValueInput() = default;
    explicit ValueInput(const ValuePort& port) : port_(&port) {}

    T value() const { return port_->expression.evaluate().template To<T>(); }

private:
    const ValuePort* port_ = nullptr;
};

/// A node lives as long as its graph, and its ports as long as it does.
class FlowNode : public virtual Object {
public:
    FlowNode() = default;
    FlowNode(const FlowNode&) = delete;
    FlowNode& operator=(const FlowNode&) = delete;

    FlowGraph& graph() const { return *graph_; }

    // Each in the order of registration.
    std::deque<FlowInput> flowInputs;
    std::deque<FlowOutput> flowOutputs;
    std::deque<ValuePort> valueInputs;
    std::deque<ValuePort> valueOutputs;

    // Loading, in this order. An exception fails the load at the node's line.

    /// The settings have been read.
    virtual void RegisterPorts() = 0;
    /// The value inputs have their sources.
    virtual void OnInputsConnected() {}
    /// Every node of the graph exists.
    virtual void OnGraphBuilt() {}

    /// Where the step that follows this one in a script is connected: the output called "Out", or the unnamed
    /// one. Without one, that step runs as soon as this node's handler has returned.
    virtual FlowOutput* continuation();

    // Running. Each goes to all nodes in the order in which they are written.

    virtual void OnGraphStarted() {}
    virtual void OnPostGraphStarted() {}
    virtual void OnGraphUpdate() {}
    virtual void OnGraphStopped() {}

    FlowOutput* AddFlowOutput(PortName name);
    void AddFlowInput(PortName name, FlowHandler handler);

protected:
    template <class T>
    ValueInput<T> AddValueInput(PortName name) {
        return ValueInput<T>(AddValueInput(std::move(name), TypeOf<T>()));
    }
    ValuePort& AddValueInput(PortName name, const TypeInfo& type);

    template <class Getter>
    void AddValueOutput(PortName name, Getter getter) {
        using Result = std::decay_t<std::invoke_result_t<Getter>>;
        AddValueOutput(std::move(name), TypeOf<Result>(), [getter] { return Value::From(getter()); });
    }
    void AddValueOutput(PortName name, const TypeInfo& type, std::function<Value()> getter);

    /// Runs up to its first wait at once, and then once per frame, also while time or the graph stands still.
    /// It ends with the graph.
    void StartRoutine(Routine routine);
    void StopRoutines();

private:
    friend class FlowGraph;

    struct RunningRoutine {
        Disposable handle;
        Ptr<bool> hasEnded;
    };

    FlowGraph* graph_ = nullptr;
    std::vector<RunningRoutine> routines_;
};

/// An action that takes time. "In" starts it, unless it is running; "Break" ends it early. Either way
/// "Finished" follows, and with it the next step of a script.
class LatentActionNode : public FlowNode {
public:
    void RegisterPorts() override;
    FlowOutput* continuation() override { return finished_; }

protected:
    virtual Routine Invoke() = 0;

private:
    Routine Run();
    void Finish();

    FlowOutput* started_ = nullptr;
    FlowOutput* finished_ = nullptr;
    std::optional<Flow> runningFlow_;
};

/// Null when there is no such port.
template <class Port>
Port* FindPort(std::deque<Port>& ports, std::string_view idOrName) {
    for (Port& port : ports) {
        if (!port.id.empty() && port.id == idOrName) return &port;
    }
    for (Port& port : ports) {
        if (port.name == idOrName) return &port;
    }
    return nullptr;
}

}  // namespace Tav
