// Where and when timed work runs. Scheduled work never runs inside the call that schedules it.
#pragma once

#include <functional>

#include "runtime/base/date_time.h"
#include "runtime/base/disposable.h"

namespace Tav {

class IScheduler : public virtual Object {
public:
    virtual DateTime Now() const = 0;

    /// Disposing the result withdraws the action.
    [[nodiscard]] virtual Disposable Schedule(std::function<void()> action) = 0;
    [[nodiscard]] virtual Disposable Schedule(TimeSpan dueTime, std::function<void()> action) = 0;

    /// First runs after one period. By default each run schedules the next.
    [[nodiscard]] virtual Disposable SchedulePeriodic(TimeSpan period, std::function<void()> action);
};

/// The two schedulers of the current frame clock. Wherever a scheduler is optional, none means `Scaled`.
namespace Schedulers {

/// Game time: it stands still while the time scale is 0.
const Ptr<IScheduler>& Scaled();
const Ptr<IScheduler>& Real();

}  // namespace Schedulers

}  // namespace Tav
