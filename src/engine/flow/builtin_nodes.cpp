/*
 * Defines the basic node classes of flow graphs and registers them by name. Control is pushed: a
 * node calls its flow output, and whatever hangs on it runs inside that call. Values are pulled: a
 * node evaluates its input expressions at the moment it needs them. Ports are declared in
 * `RegisterPorts`, but an output whose type depends on an input is added in `OnInputsConnected`.
 * Counters, queues and variables live in the node, so all flows that pass through it share them.
 */
#include "engine/flow/builtin_nodes.h"

#include <limits>

#include "engine/flow/flow_graph.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

// Where flows begin.

class OnStart final : public FlowNode {
    void RegisterPorts() override { out_ = AddFlowOutput("Out"); }
    void OnPostGraphStarted() override { out_->Call(); }

    FlowOutput* out_ = nullptr;
};

class OnUpdate final : public FlowNode {
    void RegisterPorts() override { out_ = AddFlowOutput("Out"); }
    void OnGraphUpdate() override { out_->Call(); }

    FlowOutput* out_ = nullptr;
};

/// Fires each time another interval has passed since the start, at most once per update.
class Every final : public FlowNode {
    void RegisterPorts() override {
        seconds_ = AddValueInput<float>("seconds");
        out_ = AddFlowOutput("Out");
    }
    void OnGraphStarted() override { last_ = graph().time(); }
    void OnGraphUpdate() override {
        // The next time is counted from the last due time, not from now, so lateness does not add
        // up. With an interval of 1 and `last_` at 1, an update at 3.5 fires for 2, the next one
        // fires for 3, and then nothing happens until 4.
        const double due = last_ + seconds_.value();
        if (graph().time() >= due) {
            last_ = due;
            out_->Call();
        }
    }

    ValueInput<float> seconds_;
    FlowOutput* out_ = nullptr;
    double last_ = 0;
};

// Routing.

/// A block of steps. With an id, it is a named event that `Signal` sets off.
class Sequence final : public FlowNode {
    void RegisterPorts() override {
        // The capture is initialised while ports are registered, so the output exists before any
        // flow arrives.
        AddFlowInput("In", [steps = AddFlowOutput("Steps")](const Flow& flow) { steps->Call(flow); });
    }
};

/// Calls a flow input of another node, written "id" or "id.port".
class Signal final : public FlowNode {
public:
    std::string to;

private:
    void RegisterPorts() override {
        // Runs the target's handler inside this call, so whatever called this node goes on only
        // after the target has returned.
        AddFlowInput("In", [this](Flow flow) { target_->handler(std::move(flow)); });
    }
    void OnGraphBuilt() override {
        // Looked up once the graph is built, so the target may come later in the graph than this
        // node. "door.Reset" splits into the node "door" and its port "Reset"; without a dot,
        // `substr(0, npos)` yields the whole text and the node's first flow input is taken.
        const size_t dot = to.find('.');
        FlowNode* node = graph().FindNode(to.substr(0, dot));
        if (node && !node->flowInputs.empty()) {
            target_ =
                dot == to.npos ? &node->flowInputs.front() : FindPort(node->flowInputs, to.substr(dot + 1));
        }
        // Reached with null for an unknown id, for a node without flow inputs and for an unknown
        // port alike.
        if (!target_) {
            throw ArgumentException(Format("there is no flow input '{0}'", to));
        }
    }

    const FlowInput* target_ = nullptr;
};

class Finish final : public FlowNode {
public:
    bool success = true;

private:
    void RegisterPorts() override {
        AddFlowInput("In", [this](const Flow&) { graph().Stop(success); });
    }
};

class If final : public FlowNode {
    void RegisterPorts() override {
        const ValueInput<bool> condition = AddValueInput<bool>("condition");
        const FlowOutput* then = AddFlowOutput("Then");
        const FlowOutput* otherwise = AddFlowOutput("Else");
        // The condition is read afresh for each flow that enters, and exactly one of the two
        // outputs is called.
        AddFlowInput("In", [=](const Flow& flow) { (condition.value() ? then : otherwise)->Call(flow); });
    }
};

class Once final : public FlowNode {
    void RegisterPorts() override {
        AddFlowInput("In", [this, steps = AddFlowOutput("Steps")](const Flow& flow) {
            // The flag is set before the steps run, so a flow that loops back here from within
            // them is stopped. A `Reset` from within the steps lets the next flow through.
            if (!std::exchange(isSpent_, true)) steps->Call(flow);
        });
        AddFlowInput("Reset", [this](const Flow&) { isSpent_ = false; });
    }

    bool isSpent_ = false;
};

class ForEach final : public FlowNode {
    void RegisterPorts() override {
        list_ = &AddValueInput("in", TypeOf<Value>());
        AddFlowInput("In", [this, steps = AddFlowOutput("Steps")](const Flow& flow) {
            // Worked out once for each flow that enters, so the loop keeps to this result even if
            // the steps change what the expression would yield.
            const Value items = list_->expression.evaluate();
            const TypeInfo& type = items.type();
            for (size_t i = 0; i < type.Count(items.address()); ++i) {
                // The outputs read `item_` and `index_` when they are evaluated, not when the flow
                // leaves. Steps that wait must therefore read them before waiting, as the loop
                // moves on as soon as the call returns.
                item_ = Value::CopyOf({type.element, type.ItemAt(items.address(), i)});
                index_ = static_cast<int>(i);
                steps->Call(flow);
            }
        });
    }
    void OnInputsConnected() override {
        // The input accepts any value, so only now is the element type known. A list of floats
        // gives an "item" output of type float, which later nodes are checked against.
        list_->expression = CoerceToList(list_->expression);
        AddValueOutput("item", *list_->expression.type->element, [this] { return item_; });
        AddValueOutput("index", [this] { return index_; });
    }

    ValuePort* list_ = nullptr;
    Value item_;
    int index_ = 0;
};

// Waiting.

/// Holds each flow that enters until its own time has come. Flows leave during an update.
class WaitingNode : public FlowNode {
protected:
    /// How long a flow that enters now waits at most.
    virtual double ReadSeconds() const = 0;
    virtual bool EndsEarly() const { return false; }

    void RegisterPorts() override {
        out_ = AddFlowOutput("Out");
        AddFlowInput("In", [this](Flow flow) {
            // The due time is fixed on entry; a later change of the seconds does not affect flows
            // that already wait.
            waiters_.push_back({std::move(flow), graph().time() + ReadSeconds()});
        });
        // Drops the waiting flows without calling "Out" for them.
        AddFlowInput("Break", [this](const Flow&) { waiters_.clear(); });
    }

private:
    struct Waiter {
        Flow flow;
        double due;
    };

    void OnGraphUpdate() override {
        // Those that join meanwhile wait for the next update, so a loop through a wait always ends.
        for (size_t left = waiters_.size(); left > 0 && !waiters_.empty(); --left) {
            // Taken out of the queue before the call, because the flow may come back to "In" or
            // "Break" and change the queue. With A, B and C waiting and only B due, A goes to the
            // back, B leaves, C goes to the back, and A and C keep their order.
            const Waiter waiter = waiters_.front();
            waiters_.pop_front();
            if (graph().time() >= waiter.due || EndsEarly()) {
                out_->Call(waiter.flow);
            } else {
                waiters_.push_back(waiter);
            }
        }
    }

    FlowOutput* out_ = nullptr;
    std::deque<Waiter> waiters_;
};

class Wait final : public WaitingNode {
    void RegisterPorts() override {
        // Added before the base class adds its ports. The base call is needed for "In", "Break"
        // and "Out".
        seconds_ = AddValueInput<float>("seconds");
        WaitingNode::RegisterPorts();
    }
    double ReadSeconds() const override { return seconds_.value(); }

    ValueInput<float> seconds_;
};

class WaitUntil final : public WaitingNode {
    void RegisterPorts() override {
        condition_ = AddValueInput<bool>("condition");
        timeout_ = AddValueInput<float>("timeout");
        WaitingNode::RegisterPorts();
    }
    double ReadSeconds() const override {
        const float timeout = timeout_.value();
        // No finite time reaches infinity, so without a timeout only the condition releases the
        // flow. The condition is first looked at in an update, so even one that is already true
        // does not let a flow straight through.
        return timeout > 0 ? timeout : std::numeric_limits<double>::infinity();
    }
    bool EndsEarly() const override { return condition_.value(); }

    ValueInput<bool> condition_;
    ValueInput<float> timeout_;  ///< Seconds; 0 for none.
};

// Values.

/// Works its value out for the sake of what that does.
class Do final : public FlowNode {
    void RegisterPorts() override {
        const ValuePort& value = AddValueInput("value", TypeOf<Value>());
        // The port is captured by reference, here as in `Set` and `Append`, so ports must keep
        // their addresses once they are added.
        AddFlowInput("In", [&value](const Flow&) { value.expression.evaluate(); });
    }
};

const TypeInfo& VariableTypeNamed(const std::string& name) {
    const std::map<std::string_view, const TypeInfo*> plain = {
        {"", &TypeOf<Value>()},           {"bool", &TypeOf<bool>()},
        {"int", &TypeOf<int>()},          {"float", &TypeOf<float>()},
        {"text", &TypeOf<std::string>()}, {"list", &TypeOf<std::vector<Value>>()},
    };
    const auto found = plain.find(name);
    const TypeInfo* type = found != plain.end() ? found->second : TypeRegistry::Global().Find(name);
    // A variable may start out as a default value of its type and is handed out by value, hence
    // both demands.
    if (!type || !type->CanCreate() || !type->CanCopy()) {
        throw ArgumentException(Format("there is no type of variable called {0}", name));
    }
    return *type;
}

/// A variable. It has the type that is named, or else that of its value.
class VariableNode : public FlowNode {
public:
    std::string type;
    Value stored;

    const TypeInfo& storedType() const { return *valueOutputs.front().type; }

protected:
    void RegisterPorts() override { value_ = &AddValueInput("value", VariableTypeNamed(type)); }
    void Store() { stored = value_->expression.evaluate(); }

private:
    void OnInputsConnected() override {
        // The connected expression has been coerced to the named type, if there is one, so its
        // type is the one to hold. Where only the run can tell the type, `stored` stays empty
        // until the first `Store`.
        const TypeInfo& held = *value_->expression.type;
        if (held.kind == TypeKind::Void) {
            throw ArgumentException("a variable needs a value or a type");
        }
        stored = held.kind != TypeKind::Any && held.CanCreate() ? Value::Default(held) : Value();
        AddValueOutput("", held, [this] { return stored; });
    }

    ValuePort* value_ = nullptr;
};

/// Takes its value as the graph starts.
class Variable final : public VariableNode {
    void OnGraphStarted() override { Store(); }
};

/// Takes its value whenever a flow passes.
class Let final : public VariableNode {
    void RegisterPorts() override {
        VariableNode::RegisterPorts();
        AddFlowInput("In", [this](const Flow&) { Store(); });
    }
};

class VariableWriter : public FlowNode {
public:
    std::string variable;

protected:
    // Called while ports are registered, so the variable must already be in the graph. In return,
    // the writer's value port can take the variable's type and a mismatch shows up at loading.
    VariableNode& FindVariable() const {
        auto* found = As<VariableNode>(graph().FindNode(variable));
        if (!found) {
            throw ArgumentException(Format("no variable before this has the id '{0}'", variable));
        }
        return *found;
    }
};

class Set final : public VariableWriter {
    void RegisterPorts() override {
        VariableNode& target = FindVariable();
        const ValuePort& value = AddValueInput("value", target.storedType());
        // The value is worked out before the old one is replaced, so it may refer to the variable
        // itself: with 3 stored, adding 1 to it reads 3 and stores 4.
        AddFlowInput("In", [&target, &value](const Flow&) { target.stored = value.expression.evaluate(); });
    }
};

class Append final : public VariableWriter {
    void RegisterPorts() override {
        VariableNode& target = FindVariable();
        const TypeInfo& list = target.storedType();
        // A variable whose type only the run can tell is refused as well, since its kind is not
        // `List`.
        if (list.kind != TypeKind::List) {
            throw ArgumentException(Format("'{0}' is no list", variable));
        }
        const ValuePort& value = AddValueInput("value", *list.element);
        AddFlowInput("In", [&target, &list, &value](const Flow&) {
            // Evaluated before the list grows, so an expression that reads the same list does not
            // see the new slot. With two items, `last` is 2, the list is resized to 3, and the
            // item goes to index 2.
            const Value item = value.expression.evaluate();
            void* items = target.stored.MutableAddress();
            const size_t last = list.Count(items);
            list.Resize(items, last + 1);
            item.AssignTo({list.element, list.ItemAt(items, last)});
        });
    }
};

}  // namespace

// `FlowNode` comes first because the others name it as their base. The members registered here
// must be set before `RegisterPorts`, where `type` and `variable` are already read.
void RegisterBuiltinFlowNodes(TypeRegistry& types) {
    types.Class<FlowNode>("FlowNode");
    types.Class<OnStart, FlowNode>("OnStart");
    types.Class<OnUpdate, FlowNode>("OnUpdate");
    types.Class<Every, FlowNode>("Every");

    types.Class<Sequence, FlowNode>("Sequence");
    types.Class<Signal, FlowNode>("Signal").Member<&Signal::to>("to");
    types.Class<Finish, FlowNode>("Finish").Member<&Finish::success>("success");
    types.Class<If, FlowNode>("If");
    types.Class<Once, FlowNode>("Once");
    types.Class<ForEach, FlowNode>("ForEach");
    types.Class<Wait, FlowNode>("Wait");
    types.Class<WaitUntil, FlowNode>("WaitUntil");

    types.Class<Do, FlowNode>("Do");
    types.Class<Variable, FlowNode>("Variable").Member<&Variable::type>("type");
    types.Class<Let, FlowNode>("Let").Member<&Let::type>("type");
    types.Class<Set, FlowNode>("Set").Member<&Set::variable>("variable");
    types.Class<Append, FlowNode>("Append").Member<&Append::variable>("variable");
}

}  // namespace Tav
