#include "runtime/base/release_queue.h"

#include <vector>

namespace Tav::ReleaseQueue {
namespace {

using Queue = std::vector<std::shared_ptr<const void>>;

/// Never destroyed, since objects with static lifetime may still dispose others while the process ends.
Queue& Parked() {
    static union Immortal {
        Immortal() : queue() {}
        ~Immortal() {}
        Queue queue;
    } storage;
    return storage.queue;
}

}  // namespace

void Park(std::shared_ptr<const void> object) {
    if (object) Parked().push_back(std::move(object));
}

void Flush() {
    while (!Parked().empty()) {
        Queue batch;
        batch.swap(Parked());
    }
}

}  // namespace Tav::ReleaseQueue
