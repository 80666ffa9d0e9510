// Nodes that only route flows.
#include <algorithm>

#include "match/scripting/mission_nodes.h"
#include "runtime/reflection/type_registry.h"
#include "runtime/tasks/routine.h"

namespace Tav::Kel {
namespace {

/// Calls the output of every case that equals the value, or else "Default".
class SwitchIntCustom final : public FlowNode {
public:
    // Has to be filled before RegisterPorts runs and stay unchanged after it, because the outputs
    // are created from it once.
    std::vector<int> intCases;

private:
    void RegisterPorts() override {
        const ValueInput<int> input = AddValueInput<int>({"Value", "Index"});
        // The case outputs are added before "Default", so that flowOutputs[i] belongs to
        // intCases[i]. An output added ahead of this loop would shift them all.
        for (size_t i = 0; i < intCases.size(); ++i) {
            AddFlowOutput({std::to_string(intCases[i]), std::to_string(i)});
        }
        const FlowOutput* otherwise = AddFlowOutput("Default");
        AddFlowInput("In", [this, input, otherwise](const Flow& flow) {
            const int value = input.value();
            for (size_t i = 0; i < intCases.size(); ++i) {
                // There is no break, so duplicates all fire: with the cases 3, 5, 3, the value 3
                // calls outputs 0 and 2.
                if (intCases[i] == value) flowOutputs[i].Call(flow);
            }
            if (std::ranges::count(intCases, value) == 0) otherwise->Call(flow);
        });
    }
};

/// The lock travels with the flow, so only a flow that came through `LockBegin` can release it.
constexpr const char* flowLocked = "flowLocked";

/// Lets one flow in, and drops all others until that one has reached a `LockEnd`.
class LockBegin final : public FlowNode {
    void RegisterPorts() override {
        out_ = AddFlowOutput("Out");
        AddFlowInput("In", [this](Flow flow) {
            // The flag is set before the routine starts, so a flow that comes back here while
            // "Out" is still running is dropped too.
            if (!std::exchange(isLocked_, true)) StartRoutine(HoldLock(std::move(flow)));
        });
    }

    // Takes the flow by value, so that the routine owns it across the frames it waits.
    Routine HoldLock(Flow flow) {
        // Has to come before the call, since the flow may reach a LockEnd within it. That writes
        // false, and the loop then ends without waiting a frame. A flow that never reaches a
        // LockEnd keeps the lock closed.
        flow.Write(flowLocked, Value::From(true));
        out_->Call(flow);
        while (flow.Read(flowLocked).Get<bool>()) {
            co_yield WaitFrame{};
        }
        isLocked_ = false;
    }

    FlowOutput* out_ = nullptr;
    bool isLocked_ = false;
};

class LockEnd final : public FlowNode {
    void RegisterPorts() override {
        AddFlowInput("In", [out = AddFlowOutput("Out")](Flow flow) {
            // Written to a copy of the flow, yet HoldLock sees it, so the lock relies on copies of
            // a flow sharing their variables.
            flow.Write(flowLocked, Value::From(false));
            out->Call(flow);
        });
    }
};

/// Has numbered inputs, and remembers for good which of them were called.
class MergeNode : public FlowNode {
public:
    int portCount = 2;

protected:
    void AddInputs(const FlowOutput* all) {
        // A negative count is treated as 0. The node then has no inputs, and `all` is never
        // called.
        calls_.assign(static_cast<size_t>(std::max(portCount, 0)), false);
        for (size_t i = 0; i < calls_.size(); ++i) {
            AddFlowInput(std::to_string(i), [this, i, all](const Flow& flow) {
                if (!calls_[i]) {
                    calls_[i] = true;
                    OnFirstCall(i, flow);
                }
                // Runs on repeated calls too, but `isCalled_` lets `all` fire once only. With two
                // inputs called in the order 0, 0, 1, it fires at the third call.
                if (std::count(calls_.begin(), calls_.end(), false) == 0 && !std::exchange(isCalled_, true)) {
                    all->Call(flow);
                }
            });
        }
    }

private:
    virtual void OnFirstCall(size_t /*input*/, const Flow& /*flow*/) {}

    std::vector<bool> calls_;
    bool isCalled_ = false;
};

class WhenAllMerge final : public MergeNode {
    void RegisterPorts() override { AddInputs(AddFlowOutput("Out")); }
};

class WhenMerge final : public MergeNode {
    void RegisterPorts() override {
        // The numbered outputs come first, because OnFirstCall uses the input's number as an index
        // into flowOutputs.
        for (int i = 0; i < portCount; ++i) {
            AddFlowOutput(std::to_string(i));
        }
        any_ = AddFlowOutput("Any");
        AddInputs(AddFlowOutput("All"));
    }
    void OnFirstCall(size_t input, const Flow& flow) override {
        // The input that completes the set calls its own output, then "Any", then "All". "Any"
        // fires once for each input, not just for the first of them.
        flowOutputs[input].Call(flow);
        any_->Call(flow);
    }

    FlowOutput* any_ = nullptr;
};

}  // namespace

// The output is called after the action has returned, so an action that throws keeps the flow from
// going on. An empty action is allowed and makes the node a plain pass-through.
void FlowNodeExtensions::RegisterInOutPorts(FlowNode& node, std::function<void()> action) {
    node.AddFlowInput("", [out = node.AddFlowOutput(""), action = std::move(action)](const Flow& flow) {
        if (action) action();
        out->Call(flow);
    });
}

void RegisterFlowControlNodes(TypeRegistry& types) {
    types.Class<SwitchIntCustom, FlowNode>("SwitchIntCustom").Member<&SwitchIntCustom::intCases>("intCases");
    types.Class<LockBegin, FlowNode>("LockBegin");
    types.Class<LockEnd, FlowNode>("LockEnd");
    types.Class<WhenAllMerge, FlowNode>("WhenAllMerge").Member<&WhenAllMerge::portCount>("_portCount");
    types.Class<WhenMerge, FlowNode>("WhenMerge").Member<&WhenMerge::portCount>("_portCount");
}

}  // namespace Tav::Kel
