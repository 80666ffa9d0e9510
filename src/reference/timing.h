// Calendar windows for content that applies only at certain times. Dates are plain clock values: nothing here
// converts between time zones. Both ends of a window belong to it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/date_time.h"

namespace Tav {

struct TimeRange {
    DateTime Start;
    TimeSpan Span;

    TimeRange(DateTime start, TimeSpan span) : Start(start), Span(span) {}
    /// The dates may come in either order.
    TimeRange(DateTime start, DateTime end);

    DateTime End() const { return Start + Span; }
    bool Contains(DateTime time) const { return Start <= time && time <= End(); }
    bool Intersects(const TimeRange& range) const { return End() >= range.Start && Start <= range.End(); }
    /// Becomes the smallest window that covers both.
    void Expand(const TimeRange& range);

    bool operator==(const TimeRange&) const = default;
};

/// A one-off or recurring window. One that recurs by the calendar takes only the times of day from its dates.
class Timing {
public:
    enum class Period { Once, Daily, Weekly, Monthly, WeeklyByMonth, DailyByMonth, Periodicly };
    enum class MonthlyType { First, Last };

    Period period = Period::Once;
    /// Weekly, WeeklyByMonth: a weekday in lower case. Monthly: the day of the month. Periodicly: days.
    std::string every;
    /// WeeklyByMonth, DailyByMonth: "first" or "last".
    std::string type;

    /// Month before day. A text that is no date is kept, leaves the date unspecified and throws
    /// FormatException.
    void SetStrStart(std::string text);
    void SetStrEnd(std::string text);
    const std::string& strStart() const { return start_.text; }
    const std::string& strEnd() const { return end_.text; }
    /// The minimum date when unspecified.
    DateTime Start() const { return start_.time; }
    DateTime End() const { return end_.time; }

    /// Saturday for any text that is not a weekday.
    static DayOfWeek GetDay(std::string_view name);
    static MonthlyType GetMonthlyType(std::string_view name);
    static bool IsWeeklyByMonthConditionMet(DayOfWeek weekday, MonthlyType monthlyType, DateTime day);
    static bool IsDailyByMonthConditionMet(MonthlyType monthlyType, DateTime day);

    /// The window in force at `time`, else the next one. Daily offers no later day than today.
    std::optional<TimeRange> GetCloseRange(DateTime time) const;

private:
    struct Boundary {
        std::string text;
        DateTime time;

        void Set(std::string newText, const char* name);
        bool IsSpecified() const { return time != DateTime::MinValue(); }
    };

    DateTime FirstEnd() const;
    DateTime EndOn(DateTime day) const;
    TimeRange WindowOn(DateTime day) const;
    bool RecursOn(DateTime day) const;
    TimeRange NextCalendarWindow(DateTime time) const;
    TimeRange NextPeriodicWindow(DateTime time) const;

    Boundary start_;
    Boundary end_;
};

/// The window of `timings` that touches `time`, widened by those that overlap it in order of their starts.
std::optional<TimeRange> GetOngoingRange(std::span<const Timing> timings, DateTime time);

template <class T>
struct PatchingSchedule {
    struct Patch {
        std::vector<Timing> timings;
        T patchContent;
        std::vector<std::string> groups;
    };

    struct OngoingPatch {
        T patchContent;
        TimeRange timeRange;
        std::vector<std::string> groups;
    };

    std::vector<Patch> patches;

    std::vector<OngoingPatch> GetOngoingPatches(DateTime time) const {
        std::vector<OngoingPatch> ongoing;
        for (const Patch& patch : patches) {
            if (const std::optional<TimeRange> range = GetOngoingRange(patch.timings, time)) {
                ongoing.push_back({patch.patchContent, *range, patch.groups});
            }
        }
        return ongoing;
    }
};

}  // namespace Tav
