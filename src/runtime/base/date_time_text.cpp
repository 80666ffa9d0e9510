// The text forms of TimeSpan and DateTime.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "runtime/base/date_time.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

// A tick is a ten-millionth of a second, so seven digits hold a fraction exactly.
constexpr int FractionDigits = 7;

/// Reads from the front of a text. The first mismatch marks it as failed for good.
class Scanner {
public:
    // `rest_` is only a view, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : rest_(Trim(text)) {}

    bool AtEnd() const { return rest_.empty(); }
    // Text left over is a failure too. Callers ask this once, at the end, and drop what they built
    // if it is false.
    bool Succeeded() const { return !failed_ && AtEnd(); }

    bool Skip(std::string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }

    void Expect(std::string_view expected) { failed_ |= !Skip(expected); }
    void Check(bool condition) { failed_ |= !condition; }

    // Returns a value within the range even after a failure, so that callers can go on building
    // dates and spans without an exception. At the default of eight digits the value cannot
    // overflow an int.
    int Number(int min, int max, std::size_t maxDigits = 8) {
        const std::string_view digits = Digits(maxDigits);
        int value = 0;
        for (const char digit : digits) value = value * 10 + (digit - '0');
        Check(value >= min && value <= max);
        return std::clamp(value, min, max);
    }

    /// What follows the hours: `:mm[:ss[.f]]`.
    TimeSpan MinutesAndSeconds() {
        Expect(":");
        const int minutes = Number(0, 59);
        if (!Skip(":")) return TimeSpan(0, minutes, 0);
        const TimeSpan whole(0, minutes, Number(0, 59));
        if (!Skip(".")) return whole;
        std::string fraction(Digits(rest_.size()));
        // Pads or cuts to whole ticks: ".5" becomes 5000000, half a second, and an eighth digit is
        // dropped without rounding. With no digits it is all zeros, which still converts, though
        // the scan has failed.
        fraction.resize(FractionDigits, '0');
        return whole + TimeSpan(std::stoll(fraction));
    }

private:
    // Digits past `most` stay in the text for the next step. An empty run fails the scan.
    std::string_view Digits(std::size_t most) {
        const std::string_view digits =
            rest_.substr(0, std::min(rest_.find_first_not_of("0123456789"), most));
        Check(!digits.empty());
        rest_.remove_prefix(digits.size());
        return digits;
    }

    std::string_view rest_;
    bool failed_ = false;
};

// The separator after the first number decides the form: "2024-03-14" starts with the year,
// "3/14/2024" with the month.
DateTime ScanDate(Scanner& scanner) {
    int year = scanner.Number(1, 9999);
    int month = 0;
    int day = 0;
    if (scanner.Skip("-")) {
        month = scanner.Number(1, 12);
        scanner.Expect("-");
        day = scanner.Number(1, 31);
    } else {
        scanner.Check(year <= 12);
        month = std::min(year, 12);
        scanner.Expect("/");
        day = scanner.Number(1, 31);
        scanner.Expect("/");
        year = scanner.Number(1, 9999);
    }
    const int lastDay = DateTime::DaysInMonth(year, month);
    // February 30 fails here, yet the date is still built with the last day, because the
    // constructor would throw on the real one.
    scanner.Check(day <= lastDay);
    return DateTime(year, month, std::min(day, lastDay));
}

TimeSpan ScanTimeOfDay(Scanner& scanner) {
    int hour = scanner.Number(0, 23);
    const TimeSpan rest = scanner.MinutesAndSeconds();
    const bool afternoon = scanner.Skip(" PM");
    // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
    if (afternoon || scanner.Skip(" AM")) hour = hour % 12 + (afternoon ? 12 : 0);
    return TimeSpan(hour, 0, 0) + rest;
}

DateTime ApplyZone(Scanner& scanner, DateTime time) {
    if (scanner.Skip("Z")) return time.WithKind(DateTimeKind::Utc);
    const bool behind = scanner.Skip("-");
    if (!behind && !scanner.Skip("+")) return time;
    // Two digits at most, so that "+0530" splits into 05 and 30 without a colon. Minutes may be
    // left out, as in "+02".
    const int hours = scanner.Number(0, 14, 2);
    scanner.Skip(":");
    const std::int64_t offset = TimeSpan(hours, scanner.AtEnd() ? 0 : scanner.Number(0, 59), 0).Ticks();
    // A zone ahead of UTC is subtracted: 12:00+02:00 is 10:00 UTC. Near the ends of the range this
    // can leave it, hence the clamp before the constructor.
    const std::int64_t utc = time.Ticks() + (behind ? offset : -offset);
    return DateTime(std::clamp<std::int64_t>(utc, 0, DateTime::MaxTicks), DateTimeKind::Utc).ToLocalTime();
}

/// Expands a pattern in which a run of one letter is a field padded to the run's length. `fieldOf` gives a
/// letter's value, or nothing for a literal. A backslash or quotes make literals too.
std::string ExpandPattern(std::string_view pattern, std::int64_t ticks,
                          const std::function<std::optional<int>(char, std::size_t)>& fieldOf) {
    std::string text;
    while (!pattern.empty()) {
        const char letter = pattern[0];
        std::size_t length = std::min(pattern.find_first_not_of(letter), pattern.size());
        if (letter == '\\' || letter == '\'') {
            // `end` is the index just past the literal's text. A missing closing quote gives npos,
            // which is past the size as well, so one check covers both kinds.
            const std::size_t end = letter == '\\' ? 2 : pattern.find(letter, 1);
            if (end > pattern.size()) throw FormatException("A time pattern ends inside a literal.");
            text += pattern.substr(1, end - 1);
            length = letter == '\\' ? end : end + 1;
        } else if (letter == 'f') {
            // Padded to seven digits, then cut from the left: 1234567 ticks under "fff" print
            // "123", not rounded. A run longer than seven still prints seven.
            text += fmt::format("{:07}", std::abs(ticks % TimeSpan::TicksPerSecond)).substr(0, length);
        } else if (const std::optional<int> field = fieldOf(letter, length)) {
            // The sign is dropped here and for fractions, so a caller that wants one must put it
            // in the pattern.
            text += fmt::format("{:0{}}", std::abs(*field), length);
        } else if (letter != '%') {
            // Other characters are copied as they stand; a percent sign prints nothing, so "%d"
            // gives the same text as "d".
            text += pattern.substr(0, length);
        }
        pattern.remove_prefix(length);
    }
    return text;
}

}  // namespace

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    // A tick count holds a little over 10,675,199 days. Stopping one day lower leaves room for any
    // time of day, so the sums below cannot overflow.
    constexpr int MostDays = 10'675'198;
    Scanner scanner(text);
    const bool negative = scanner.Skip("-");
    // What this number means depends on what follows: "5" is five days, "5:30" is five and a half
    // hours, and "1.5:30" is a day more than that. "1.5" alone fails, as minutes must follow the
    // hours.
    const int first = scanner.Number(0, MostDays);
    TimeSpan span(first, 0, 0, 0);
    if (scanner.Skip(".")) {
        span += TimeSpan(scanner.Number(0, 23), 0, 0);
        span += scanner.MinutesAndSeconds();
    } else if (!scanner.AtEnd()) {
        scanner.Check(first <= 23);
        span = TimeSpan(first, 0, 0) + scanner.MinutesAndSeconds();
    }
    if (!scanner.Succeeded()) return std::nullopt;
    // The sign covers the whole: "-1.02:00" is minus 26 hours.
    return negative ? -span : span;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    if (const std::optional<TimeSpan> span = TryParse(text)) return *span;
    throw FormatException("'" + std::string(text) + "' is not a time span.");
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (pattern.empty() || pattern == "c") {
        const char* days = Days() != 0 ? "d." : "";
        const char* fraction = ticks_ % TicksPerSecond != 0 ? ".fffffff" : "";
        // The minus passes through as a literal, so minus 90 minutes prints "-01:30:00". The built
        // pattern is neither empty nor "c", so this calls itself only once.
        return ToString(fmt::format("{}{}hh:mm:ss{}", ticks_ < 0 ? "-" : "", days, fraction));
    }
    return ExpandPattern(pattern, ticks_, [this](char letter, std::size_t) -> std::optional<int> {
        switch (letter) {
            case 'd': return Days();
            case 'h': return Hours();
            case 'm': return Minutes();
            case 's': return Seconds();
            default: return std::nullopt;
        }
    });
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Scanner scanner(text);
    DateTime time = ScanDate(scanner);
    // The scan yields less than a day, so even 9999-12-31 stays within `MaxTicks` and the sum does
    // not throw.
    if (scanner.Skip("T") || scanner.Skip(" ")) time += ScanTimeOfDay(scanner);
    time = ApplyZone(scanner, time);
    return scanner.Succeeded() ? std::optional(time) : std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
    if (const std::optional<DateTime> time = TryParse(text)) return *time;
    throw FormatException("'" + std::string(text) + "' is not a date and time.");
}

std::string DateTime::ToIsoString() const {
    const std::string text = ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
    if (kind_ != DateTimeKind::Local) return kind_ == DateTimeKind::Utc ? text + "Z" : text;
    // Subtraction ignores the kinds, so local minus UTC is the zone's offset. The pattern carries
    // its sign, as the fields print none.
    const TimeSpan offset = *this - ToUniversalTime();
    return text + offset.ToString(offset < TimeSpan::Zero() ? "-hh:mm" : "+hh:mm");
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern == "o" || pattern == "O") return ToIsoString();
    if (pattern.empty() || pattern == "G") pattern = "MM/dd/yyyy HH:mm:ss";
    return ExpandPattern(pattern, ticks_, [this](char letter, std::size_t length) -> std::optional<int> {
        switch (letter) {
            // For 2024, "yy" prints 24 and "yyyy" prints 2024.
            case 'y': return length <= 2 ? Year() % 100 : Year();
            case 'M': return Month();
            case 'd': return Day();
            case 'H': return Hour();
            // Maps 0 to 12, 12 to 12 and 13 to 1.
            case 'h': return (Hour() + 11) % 12 + 1;
            case 'm': return Minute();
            case 's': return Second();
            default: return std::nullopt;
        }
    });
}

}  // namespace Tav
