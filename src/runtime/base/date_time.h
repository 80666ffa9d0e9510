// Instants and durations in ticks of 100 ns. A result outside their range throws; it never wraps.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tav {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    /// These round to whole milliseconds.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value) { return FromMilliseconds(value * 1e3); }
    static TimeSpan FromMinutes(double value) { return FromMilliseconds(value * 6e4); }
    static TimeSpan FromHours(double value) { return FromMilliseconds(value * 3.6e6); }
    static TimeSpan FromDays(double value) { return FromMilliseconds(value * 8.64e7); }

    /// Reads `[-][d.]hh:mm[:ss[.fffffff]]`, or a bare number of days.
    static std::optional<TimeSpan> TryParse(std::string_view text);
    static TimeSpan Parse(std::string_view text);

    constexpr std::int64_t Ticks() const { return ticks_; }

    /// The components, each with the sign of the whole.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    /// By default `[-][d.]hh:mm:ss[.fffffff]`. A pattern of d, h, m, s, f and escaped literals prints no
    /// sign.
    std::string ToString(std::string_view pattern = {}) const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A moment of the years 1 to 9999. Comparison and subtraction look at the ticks alone, never at the kind.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

    /// The machine's clock. Game code asks its injected clock instead.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }

    /// Reads `yyyy-MM-dd` or `M/d/yyyy`, then optionally a time and a zone. "Z" gives kind Utc, an offset
    /// gives the same instant in local time, and no zone gives kind Unspecified.
    static std::optional<DateTime> TryParse(std::string_view text);
    static DateTime Parse(std::string_view text);

    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    DayOfWeek Weekday() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddMilliseconds(double value) const { return *this + TimeSpan::FromMilliseconds(value); }
    DateTime AddSeconds(double value) const { return *this + TimeSpan::FromSeconds(value); }
    DateTime AddMinutes(double value) const { return *this + TimeSpan::FromMinutes(value); }
    DateTime AddHours(double value) const { return *this + TimeSpan::FromHours(value); }
    DateTime AddDays(double value) const { return *this + TimeSpan::FromDays(value); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const;

    /// An unspecified time counts as the opposite kind. Results are clamped to the range.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    /// `yyyy-MM-ddTHH:mm:ss.fffffff`, then "Z", the local offset or nothing, by kind.
    std::string ToIsoString() const;

    /// By default `MM/dd/yyyy HH:mm:ss`; "o" is the ISO form; otherwise a pattern of y, M, d, H, h, m, s, f.
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(DateTime other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(DateTime other) const { return ticks_ <=> other.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Tav

template <>
struct std::hash<Tav::DateTime> {
    std::size_t operator()(Tav::DateTime time) const noexcept {
        return std::hash<std::int64_t>()(time.Ticks());
    }
};
