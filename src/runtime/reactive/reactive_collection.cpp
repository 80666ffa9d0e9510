/*
 * Routes collection changes to one hub per kind, created on first observation, so emitting a kind
 * nobody has observed does nothing.
 */
#include "runtime/reactive/reactive_collection.h"

namespace Tav::Erased {

SourcePtr ChangeStreams::Observe(Kind kind) {
    if (disposed_) {
        return Empty();
    }
    if (!hubs_[kind]) {
        hubs_[kind] = MakeHub();
    }
    return hubs_[kind];
}

void ChangeStreams::Emit(Kind kind, const void* event) {
    if (hubs_[kind]) {
        hubs_[kind]->Emit(event);
    }
}

void ChangeStreams::EmitReset(bool hadElements) {
    const Unit unit;
    Emit(Reset, &unit);
    if (hadElements) {
        const int count = 0;
        Emit(CountChanged, &count);
    }
}

void ChangeStreams::Dispose() {
    // Set before completing the hubs, so an observer that subscribes again from its completion
    // handler gets an empty stream.
    disposed_ = true;
    for (const std::shared_ptr<Hub>& hub : hubs_) {
        if (hub) {
            hub->Complete();
        }
    }
}

size_t CheckedIndex(int index, int limit) {
    if (index < 0 || index >= limit) {
        throw ArgumentOutOfRangeException("index");
    }
    return static_cast<size_t>(index);
}

}  // namespace Tav::Erased
