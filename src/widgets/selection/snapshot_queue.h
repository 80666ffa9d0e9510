// Applies snapshots one at a time, in order: one that arrives in the middle of an update waits for its end.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Tav {

template <class Snapshot>
class SnapshotQueue {
public:
    /// When `apply` throws, what was waiting is dropped; the next snapshot starts afresh.
    template <class Apply>
    void Run(Snapshot snapshot, Apply apply) {
        waiting_.push_back(std::move(snapshot));
        if (waiting_.size() > 1) return;
        try {
            for (std::size_t i = 0; i < waiting_.size(); ++i) {
                const Snapshot next = std::move(waiting_[i]);
                apply(next);
            }
        } catch (...) {
            waiting_.clear();
            throw;
        }
        waiting_.clear();
    }

private:
    std::vector<Snapshot> waiting_;
};

/// A copy of any sequence.
template <class Sequence>
std::vector<typename Sequence::value_type> SnapshotOf(const Sequence& sequence) {
    return {sequence.begin(), sequence.end()};
}

}  // namespace Tav
