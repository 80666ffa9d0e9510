// Two ways of not caring how a task ends.
#pragma once

#include "runtime/tasks/task.h"

namespace Tav {

/// Ends with `task`: normally if that was cancelled, and with its failure if it failed.
Task<> SuppressTaskCanceledException(Task<> task);

/// Returns at once; a failure of the task is reported as unhandled.
inline void Await(const Task<>& task) {
    task.Forget();
}

}  // namespace Tav
