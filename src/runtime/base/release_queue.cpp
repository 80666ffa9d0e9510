#include "runtime/base/release_queue.h"

#include <mutex>
#include <vector>

namespace Tav::ReleaseQueue {
namespace {

using Queue = std::vector<std::shared_ptr<const void>>;

struct Parking {
    std::mutex lock;
    Queue queue;
};

/// Never destroyed, since objects with static lifetime may still dispose others while the process ends.
Parking& Parked() {
    static union Immortal {
        Immortal() : parking() {}
        ~Immortal() {}
        Parking parking;
    } storage;
    return storage.parking;
}

Queue TakeParked() {
    Parking& parked = Parked();
    const std::scoped_lock hold(parked.lock);
    return std::exchange(parked.queue, {});
}

}  // namespace

void Park(std::shared_ptr<const void> object) {
    if (!object) return;
    Parking& parked = Parked();
    const std::scoped_lock hold(parked.lock);
    parked.queue.push_back(std::move(object));
}

void Flush() {
    // What the batch lets go of may park more, so the lock is not held while it goes.
    for (Queue batch = TakeParked(); !batch.empty(); batch = TakeParked()) batch.clear();
}

}  // namespace Tav::ReleaseQueue
