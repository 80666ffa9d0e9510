/*
 * Waits for a task's end and reads its result only on a fault.
 */
#include "foundation/utilities/task_extensions.h"

namespace Tav {

Task<> SuppressTaskCanceledException(Task<> task) {
    co_await task.WhenEnded();
    if (task.IsFaulted()) task.Result();
}

}  // namespace Tav
