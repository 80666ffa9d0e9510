// The time arithmetic that the rules share. Times are compared by their ticks, whatever their kind, and
// differences are truncated toward zero.
#pragma once

#include <cstdint>

#include "runtime/base/date_time.h"

namespace Tav::Kel::TimeOperations {

/// 1970-01-01 UTC. In the saved game it marks a time that is not set yet.
inline const DateTime unixOrigin = DateTime::UnixEpoch();

inline DateTime MinValue() {
    return unixOrigin;
}

inline int64_t MillisecondsDifference(DateTime lhs, DateTime rhs) {
    return (lhs - rhs).Ticks() / TimeSpan::TicksPerMillisecond;
}
inline int64_t SecondsDifference(DateTime lhs, DateTime rhs) {
    return (lhs - rhs).Ticks() / TimeSpan::TicksPerSecond;
}
inline int64_t DaysDifference(DateTime lhs, DateTime rhs) {
    return (lhs - rhs).Days();
}

/// True for equal times too.
inline bool IsAfter(DateTime lhs, DateTime rhs) {
    return lhs >= rhs;
}
inline bool IsBefore(DateTime lhs, DateTime rhs) {
    return lhs < rhs;
}
/// Compares the date as it is stored, which is usually UTC, with the device's local date.
bool IsToday(DateTime origin);

/// Marks the time as UTC without converting it.
inline DateTime EnsureUTC(DateTime origin) {
    return origin.WithKind(DateTimeKind::Utc);
}
inline DateTime StartOfDay(DateTime origin) {
    return origin.Date();
}
inline Tav::DayOfWeek DayOfWeek(DateTime origin) {
    return origin.Weekday();
}

TimeSpan CreateTimeSpanFromMilliseconds(int64_t milliseconds);
inline TimeSpan CreateTimeSpan(int hours, int minutes, int seconds) {
    return {hours, minutes, seconds};
}
inline DateTime CreateDateTime(int year, int month, int day, int hour, int minute, int second) {
    return {year, month, day, hour, minute, second};
}

inline DateTime Add(DateTime date, TimeSpan span) {
    return date + span;
}
inline DateTime AddMillis(DateTime origin, int64_t milliseconds) {
    return origin + CreateTimeSpanFromMilliseconds(milliseconds);
}

inline int64_t MillisecondsOfUnixEpoch(DateTime origin) {
    return MillisecondsDifference(origin, unixOrigin);
}
/// The result is of unspecified kind.
inline DateTime FromMillisecondsOfUnixEpoch(int64_t milliseconds) {
    return AddMillis(unixOrigin, milliseconds).WithKind(DateTimeKind::Unspecified);
}

}  // namespace Tav::Kel::TimeOperations
