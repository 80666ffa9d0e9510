/*
 * Keeps dates and durations as tick counts and turns to the calendar only when a date is built or
 * its parts are asked for. Span arithmetic runs in 128 bits and is narrowed by `CheckedSpan`,
 * which throws when the result does not fit. Dates from parts, months or added spans are
 * range-checked and throw too. The machine's clock and the zone conversions go through `Clamped`
 * instead, so near year 1 or 9999 they stop at the limit.
 */
#include "runtime/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "runtime/base/arithmetic.h"
#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

// The days from 0001-01-01, where the ticks start, to 1970-01-01, where <chrono> and time_t start.
constexpr std::int64_t DaysToUnixEpoch = 719'162;
constexpr std::int64_t UnixEpochTicks = DaysToUnixEpoch * TimeSpan::TicksPerDay;

// The caller must widen an operand before adding or multiplying; a sum made in 64 bits would
// overflow before this check.
TimeSpan CheckedSpan(__int128 ticks) {
    if (ticks < INT64_MIN || ticks > INT64_MAX) throw OverflowException("The time span is too long.");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

[[noreturn]] void ThrowOutOfRange() {
    throw ArgumentOutOfRangeException("The value is not a date and time of the years 1 to 9999.");
}

std::chrono::year_month_day CalendarDate(std::int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - DaysToUnixEpoch));
}

/// How far the local clock is ahead at that instant, in ticks.
std::int64_t LocalOffsetAt(std::int64_t utcTicks) {
    const std::time_t seconds = (utcTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    std::tm local{};
    // The offset is cut to whole minutes: 1172 seconds count as 19 minutes. An instant that
    // localtime_r cannot convert gets no offset.
    return localtime_r(&seconds, &local) ? local.tm_gmtoff / 60 * TimeSpan::TicksPerMinute : 0;
}

DateTime Clamped(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const __int128 allSeconds = ((static_cast<__int128>(days) * 24 + hours) * 60 + minutes) * 60 + seconds;
    *this = CheckedSpan((allSeconds * 1000 + milliseconds) * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    if (std::isnan(value)) throw ArgumentException("A time span cannot be made from NaN.");
    // Halves round away from zero: 1.5 ms becomes 2 ms and -1.5 ms becomes -2 ms.
    return CheckedSpan(static_cast<__int128>(ToLong(std::round(value))) * TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return CheckedSpan(static_cast<__int128>(ticks_) + other.ticks_);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return CheckedSpan(static_cast<__int128>(ticks_) - other.ticks_);
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) ThrowOutOfRange();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    // `DaysInMonth` also refuses a bad year or month, so this check must come before the calendar
    // arithmetic.
    if (day < 1 || day > DaysInMonth(year, month)) ThrowOutOfRange();
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) ThrowOutOfRange();
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    ticks_ = UnixEpochTicks + date.time_since_epoch().count() * TimeSpan::TicksPerDay +
             TimeSpan(hour, minute, second).Ticks();
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return Clamped(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) ThrowOutOfRange();
    return static_cast<int>(
        static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(ticks_).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).day()));
}

DateTime DateTime::AddMonths(int months) const {
    // Months are counted from zero across years. 2024-01-31 plus 1 gives 24289, so year 2024 and
    // remainder 1, February, where day 31 becomes 29. A total outside the years 1 to 9999 is
    // refused by `DaysInMonth`.
    const std::int64_t total = Year() * std::int64_t{12} + Month() - 1 + months;
    const auto year = static_cast<int>(total / 12);
    const auto month = static_cast<int>(total % 12) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, kind_) + TimeOfDay();
}

// Where +1 becomes +2 at 01:00 UTC, local 01:30 read as UTC wrongly finds +2. That guess leads to
// 23:30 the day before, where +1 holds, and so to the right 00:30 UTC.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset belongs to the instant that is being sought, so a first guess picks it.
    return Clamped(ticks_ - LocalOffsetAt(ticks_ - LocalOffsetAt(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return kind_ == DateTimeKind::Local ? *this
                                        : Clamped(ticks_ + LocalOffsetAt(ticks_), DateTimeKind::Local);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // A larger span could overflow the 64-bit sum. A negative one cannot, as `ticks_` is never
    // below zero, and the constructor refuses a negative result.
    if (span.Ticks() > MaxTicks) ThrowOutOfRange();
    return DateTime(ticks_ + span.Ticks(), kind_);
}

}  // namespace Tav
