// Keeps what was disposed in memory until the frame ends, so that code still on the stack can finish.
#pragma once

#include <memory>

namespace Tav::ReleaseQueue {

/// Holds a reference until the next Flush. Null is ignored. From any thread.
void Park(std::shared_ptr<const void> object);

/// Drops every parked reference, those parked meanwhile too. Call it only with no game code on the stack, on
/// the main thread.
void Flush();

}  // namespace Tav::ReleaseQueue
