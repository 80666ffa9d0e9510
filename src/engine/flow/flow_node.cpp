/*
 * Passes flows through the ports of nodes and keeps the routines a node has going. An output calls
 * its targets one after another and returns when they have; a routine can go on after that.
 * LatentActionNode joins the two: "In" stores the flow and starts a routine around Invoke, and
 * Finish sends the stored flow on.
 */
#include "engine/flow/flow_node.h"

#include "engine/flow/flow_graph.h"
#include "runtime/tasks/routine.h"

namespace Tav {

Value Flow::Read(std::string_view name) const {
    if (!parameters_) {
        return {};
    }
    const auto found = parameters_->find(name);
    return found == parameters_->end() ? Value() : found->second;
}

void Flow::Write(const std::string& name, Value value) {
    if (!parameters_) {
        parameters_ = std::make_shared<decltype(parameters_)::element_type>();
    }
    (*parameters_)[name] = std::move(value);
}

void FlowOutput::Call(const Flow& flow) const {
    // A flow without a parameter table lets each target make its own; with one, what the first
    // target writes is there for the second.
    for (const FlowHandler& target : targets) {
        if (graph->isRunning()) {
            target(flow);
        }
    }
}

FlowOutput* FlowNode::continuation() {
    FlowOutput* out = FindPort(flowOutputs, "Out");
    return out ? out : FindPort(flowOutputs, "");
}

FlowOutput* FlowNode::AddFlowOutput(PortName name) {
    // A deque does not move its elements when it grows at the end, so this pointer outlasts the
    // adding of further ports.
    return &flowOutputs.emplace_back(FlowOutput{std::move(name), graph_, {}});
}

void FlowNode::AddFlowInput(PortName name, FlowHandler handler) {
    flowInputs.push_back({std::move(name), std::move(handler)});
}

ValuePort& FlowNode::AddValueInput(PortName name, const TypeInfo& type) {
    const bool hasDefault = type.kind != TypeKind::Any && type.CanCreate();
    Expression fallback = Expression::Constant(hasDefault ? Value::Default(type) : Value());
    return valueInputs.emplace_back(ValuePort{std::move(name), &type, std::move(fallback)});
}

void FlowNode::AddValueOutput(PortName name, const TypeInfo& type, std::function<Value()> getter) {
    valueOutputs.push_back({std::move(name), &type, {&type, std::move(getter), {}}});
}

void FlowNode::StartRoutine(Routine routine) {
    std::erase_if(routines_, [](const RunningRoutine& running) { return *running.hasEnded; });
    const auto hasEnded = std::make_shared<bool>(false);
    const Disposable handle = Tav::StartRoutine(std::move(routine), [hasEnded] { *hasEnded = true; });
    // Its first step may have finished the graph.
    if (graph_->isRunning()) {
        routines_.push_back({handle, hasEnded});
    }
}

void FlowNode::StopRoutines() {
    // The list is emptied before the first handle is disposed, so a call that comes back here
    // finds nothing to walk.
    for (const RunningRoutine& running : std::exchange(routines_, {})) {
        running.handle->Dispose();
    }
}

void LatentActionNode::RegisterPorts() {
    started_ = AddFlowOutput("Started");
    finished_ = AddFlowOutput("Finished");
    AddFlowInput("In", [this](Flow flow) {
        if (!runningFlow_) {
            // Set before "Started" is called, so that a "Break" it sets off finds a running action
            // to finish.
            runningFlow_ = flow;
            started_->Call(flow);
            StartRoutine(Run());
        }
    });
    AddFlowInput("Break", [this](const Flow&) {
        if (runningFlow_) {
            StopRoutines();
            Finish();
        }
    });
}

Routine LatentActionNode::Run() {
    // What "Started" set off may have broken the action, or finished the graph.
    if (runningFlow_ && graph().isRunning()) {
        co_yield Invoke();
        Finish();
    }
}

void LatentActionNode::Finish() {
    // Taken out before the call, so that what follows "Finished" can start the action again. A
    // flow must be stored on entry.
    finished_->Call(*std::exchange(runningFlow_, std::nullopt));
}

}  // namespace Tav
