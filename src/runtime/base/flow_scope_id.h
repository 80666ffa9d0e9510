// Which flow scope is current on the main thread; runtime/tasks/flow_scope.h says what that means.
#pragma once

#include <cstdint>
#include <utility>

namespace Tav {

/// Never reused. 0 is outside every scope.
using FlowScopeId = std::uint32_t;

/// Makes a scope current for as long as it lives.
class FlowScopeEntry {
public:
    explicit FlowScopeEntry(FlowScopeId id) : previous_(std::exchange(current_, id)) {}
    FlowScopeEntry(const FlowScopeEntry&) = delete;
    FlowScopeEntry& operator=(const FlowScopeEntry&) = delete;
    ~FlowScopeEntry() { current_ = previous_; }

    friend FlowScopeId CurrentFlowScopeId();

private:
    static inline FlowScopeId current_ = 0;
    FlowScopeId previous_;
};

inline FlowScopeId CurrentFlowScopeId() {
    return FlowScopeEntry::current_;
}

}  // namespace Tav
