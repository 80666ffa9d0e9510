/*
 * Turns date texts and recurrence rules into concrete windows of time. The setters parse the two
 * boundaries, GetCloseRange picks a rule by period and yields the window that holds a given time
 * or the next one, and GetOngoingRange joins the windows of several timings around one moment. An
 * unspecified end means a length of one day, or the end of the day for rules that recur by the
 * calendar. The setters must run before the queries, which read only the parsed dates.
 */
#include "reference/timing.h"

#include <algorithm>
#include <array>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"

namespace Tav {
namespace {

// GetDay casts an index in this array straight to DayOfWeek, so the order must stay that of the
// enumerators.
constexpr std::array<std::string_view, 7> WeekDays = {"sunday",   "monday", "tuesday", "wednesday",
                                                      "thursday", "friday", "saturday"};
constexpr TimeSpan OneDay(TimeSpan::TicksPerDay);

TimeSpan ClockTimeOf(DateTime time) {
    return TimeSpan(0, time.Hour(), time.Minute(), time.Second(), time.Millisecond());
}

/// Whether fewer than `days` days separate `day` from that end of its month.
bool IsNearMonthEdge(Timing::MonthlyType edge, DateTime day, int days) {
    // With 7 days, First accepts days 1 to 7, and Last in a month of 30 days accepts 24 to 30,
    // since 24 + 7 = 31 > 30. Seven days in a row hold each weekday once, so a weekday matches
    // once a month.
    if (edge == Timing::MonthlyType::First) return day.Day() <= days;
    return day.Day() + days > DateTime::DaysInMonth(day.Year(), day.Month());
}

}  // namespace

// Span's initialiser reads the member Start, so Start must stay declared before Span.
TimeRange::TimeRange(DateTime start, DateTime end)
    : Start(std::min(start, end)), Span(std::max(start, end) - Start) {}

// Both new ends are worked out before the assignment, because End() depends on the Start that is
// being replaced.
void TimeRange::Expand(const TimeRange& range) {
    *this = TimeRange(std::min(Start, range.Start), std::max(End(), range.End()));
}

// The text and the fallback date are stored before the throw, so a failed call never leaves the
// previous date behind. The minimum date doubles as the mark for unspecified.
void Timing::Boundary::Set(std::string newText, const char* name) {
    text = std::move(newText);
    const std::optional<DateTime> parsed = DateTime::TryParse(text);
    time = parsed.value_or(DateTime::MinValue());
    if (!parsed) {
        throw FormatException(
            Format("Could not parse timing {0} \"{1}\", will treat as unspecified", name, text));
    }
}

void Timing::SetStrStart(std::string text) {
    start_.Set(std::move(text), "start");
}

void Timing::SetStrEnd(std::string text) {
    end_.Set(std::move(text), "end");
}

DayOfWeek Timing::GetDay(std::string_view name) {
    const auto day = std::ranges::find(WeekDays, name);
    return day == WeekDays.end() ? DayOfWeek::Saturday : static_cast<DayOfWeek>(day - WeekDays.begin());
}

Timing::MonthlyType Timing::GetMonthlyType(std::string_view name) {
    return name == "last" ? MonthlyType::Last : MonthlyType::First;
}

bool Timing::IsWeeklyByMonthConditionMet(DayOfWeek weekday, MonthlyType monthlyType, DateTime day) {
    return day.Weekday() == weekday && IsNearMonthEdge(monthlyType, day, 7);
}

bool Timing::IsDailyByMonthConditionMet(MonthlyType monthlyType, DateTime day) {
    return IsNearMonthEdge(monthlyType, day, 1);
}

std::optional<TimeRange> Timing::GetCloseRange(DateTime time) const {
    switch (period) {
        case Period::Once:
            if (time > FirstEnd()) return std::nullopt;
            return TimeRange(Start(), FirstEnd());
        case Period::Daily:
            if (time > EndOn(time.Date())) return std::nullopt;
            return WindowOn(time.Date());
        case Period::Weekly:
        case Period::Monthly:
        case Period::WeeklyByMonth:
        case Period::DailyByMonth: return NextCalendarWindow(time);
        case Period::Periodicly: return NextPeriodicWindow(time);
    }
    return std::nullopt;
}

DateTime Timing::FirstEnd() const {
    return end_.IsSpecified() ? End() : Start() + OneDay;
}

DateTime Timing::EndOn(DateTime day) const {
    // Only the clock time of the end date counts here. Without one the window runs to the next
    // midnight.
    return day + (end_.IsSpecified() ? ClockTimeOf(End()) : OneDay);
}

TimeRange Timing::WindowOn(DateTime day) const {
    return TimeRange(day + ClockTimeOf(Start()), EndOn(day));
}

bool Timing::RecursOn(DateTime day) const {
    switch (period) {
        case Period::Weekly: return day.Weekday() == GetDay(every);
        // The clamp keeps the day within what some month has, so the search in NextCalendarWindow
        // ends. A value of 31 passes over the shorter months.
        case Period::Monthly: return day.Day() == std::clamp(Parse<int32_t>(every), 1, 31);
        case Period::WeeklyByMonth:
            return IsWeeklyByMonthConditionMet(GetDay(every), GetMonthlyType(type), day);
        // Only NextCalendarWindow calls this, with the four calendar periods, so DailyByMonth is
        // what remains.
        default: return IsDailyByMonthConditionMet(GetMonthlyType(type), day);
    }
}

TimeRange Timing::NextCalendarWindow(DateTime time) const {
    DateTime day = time.Date();
    // Today still counts until its window has ended, even if that window has not begun.
    if (time > EndOn(day)) day += OneDay;
    while (!RecursOn(day)) day += OneDay;
    return WindowOn(day);
}

TimeRange Timing::NextPeriodicWindow(DateTime time) const {
    const TimeRange first(Start(), FirstEnd());
    if (time <= first.End()) return first;
    // A step of at least one day makes the loop below advance. With a step of 3 and a first window
    // from 1 to 2 January at midnight, noon on 5 January needs a shift of 6 days, which gives 7 to
    // 8 January.
    const TimeSpan step = TimeSpan::FromDays(std::max(Parse<int32_t>(every), 1));
    TimeSpan shift;
    while (time > FirstEnd() + shift) shift += step;
    return TimeRange(first.Start + shift, first.Span);
}

std::optional<TimeRange> GetOngoingRange(std::span<const Timing> timings, DateTime time) {
    std::vector<TimeRange> windows;
    for (const Timing& timing : timings) {
        if (const std::optional<TimeRange> window = timing.GetCloseRange(time)) windows.push_back(*window);
    }
    // The single pass below relies on this order: each window that joins can extend the end far
    // enough to reach a later start.
    std::ranges::sort(windows, {}, &TimeRange::Start);

    // The range begins as the bare moment, so a window that is still to come does not touch it. At
    // 10:00, windows of 8 to 12, 11 to 15 and 20 to 22 give 8 to 15. If the span stays zero,
    // nothing is ongoing.
    TimeRange merged(time, TimeSpan::Zero());
    for (const TimeRange& window : windows) {
        if (merged.Intersects(window)) merged.Expand(window);
    }
    return merged.Span > TimeSpan::Zero() ? std::optional(merged) : std::nullopt;
}

}  // namespace Tav
