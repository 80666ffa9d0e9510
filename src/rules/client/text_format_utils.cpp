/*
 * Formats time spans and counts for display, with the unit texts taken from the localization
 * service. The functions in TextFormatUtils do the work on single values. The stream functions at
 * the end apply them to each value that arrives, and the count streams all pass through the 64-bit
 * overload.
 */
#include "rules/client/text_format_utils.h"

#include <array>
#include <cmath>

#include "runtime/base/format.h"
#include "runtime/base/text.h"
#include "services/localization/localization.h"

namespace Tav::Kel {
namespace TextFormatUtils {
namespace {

/// Entry k stands for 1000 to the power of k.
constexpr std::array metricSuffixes = {"LID_COUNT_FORMAT_NONE", "LID_COUNT_FORMAT_K", "LID_COUNT_FORMAT_M",
                                       "LID_COUNT_FORMAT_G",    "LID_COUNT_FORMAT_T", "LID_COUNT_FORMAT_P",
                                       "LID_COUNT_FORMAT_E"};

// One part of a time span with the id of its unit text.
struct TimePiece {
    int count;
    const char* unitId;
};

}  // namespace

std::string ShortFormat::ConvertToRichDropStyle() const {
    // The second tag restores the full size, so text appended later is not shrunk. Both tags are
    // written even for an empty suffix.
    return value + "<SIZE=85%>" + suffixe + "<SIZE=100%>";
}

std::string FormatTimeLeftString(TimeSpan timeleft, const ILocalization& localization,
                                 const std::string& context) {
    // These are the parts of the span, not totals: 29 hours give 1 day and 5 hours.
    const std::array<TimePiece, 4> pieces = {{{timeleft.Days(), LID_ID_DAYS},
                                              {timeleft.Hours(), LID_ID_HOURS},
                                              {timeleft.Minutes(), LID_ID_MINUTES},
                                              {timeleft.Seconds(), LID_ID_SECONDS}}};
    const auto spell = [&](const TimePiece& piece) {
        return Format("{0}{1}", piece.count, localization.GetString({piece.unitId, context}));
    };
    // Stops one short of the end because each step also reads the next unit. One day and 30
    // minutes give just the day, since the hours are 0.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].count <= 0) continue;
        const std::string larger = spell(pieces[i]);
        // Looked up even when its count is 0, so a missing text for the smaller unit throws in
        // that case too.
        const std::string smaller = spell(pieces[i + 1]);
        return pieces[i + 1].count == 0 ? larger : larger + " " + smaller;
    }
    // Reached when no larger unit is positive, as for 45 seconds or for zero.
    return spell(pieces.back());
}

ShortFormat FormatCountToShortFormat(int64_t value, const ILocalization& localization) {
    // Negative values also leave here, so the logarithm below only sees numbers from a million up.
    if (value < 1'000'000) return {ReplaceAll(ToText(value, "N0"), ",", " "), ""};

    const auto number = static_cast<double>(value);
    // For 12 345 678 the logarithm is about 7.09, cut to 7, and 7 / 3 gives power 2: the number
    // becomes 12.35 with the third suffix. The largest int64_t gives 18 / 3 = 6, the last entry.
    const int power = static_cast<int>(std::log10(number)) / 3;
    return {Format("{0:G4}", number / std::pow(1000.0, power)),
            localization.GetString(metricSuffixes.at(power))};
}

std::string FormatCountToShortFormat(int value, const ILocalization& localization) {
    // The explicit int64_t selects the other overload; a plain value would make this function call
    // itself.
    return FormatCountToShortFormat(int64_t{value}, localization).ConvertToRichDropStyle();
}

}  // namespace TextFormatUtils

Observable<std::string> FormatTimeLeft(const Observable<TimeSpan>& source, Ptr<ILocalization> localization,
                                       std::string context) {
    // The lambda owns the localization pointer and the context, so the stream may outlive the
    // caller's variables.
    return source.Select(
        [localization = std::move(localization), context = std::move(context)](TimeSpan time) {
            return TextFormatUtils::FormatTimeLeftString(time, *localization, context);
        });
}

Observable<std::string> ToShortNumericValue(const Observable<int>& source, Ptr<ILocalization> localization) {
    return ToShortNumericValue(source.Cast<int64_t>(), std::move(localization));
}

Observable<std::string> ToShortNumericValue(const Observable<int64_t>& source,
                                            Ptr<ILocalization> localization) {
    return source.Select([localization = std::move(localization)](int64_t count) {
        return TextFormatUtils::FormatCountToShortFormat(count, *localization).ConvertToRichDropStyle();
    });
}

}  // namespace Tav::Kel
