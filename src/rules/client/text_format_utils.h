// Times and counts as short, localized texts. Units are looked up at each call, and a missing one throws.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/reactive/observable.h"

namespace Tav {
class ILocalization;
}

namespace Tav::Kel {

namespace TextFormatUtils {

inline constexpr const char* LID_ID_DAYS = "LID_TIME_FORMAT_DAYS";
inline constexpr const char* LID_ID_HOURS = "LID_TIME_FORMAT_HOURS";
inline constexpr const char* LID_ID_MINUTES = "LID_TIME_FORMAT_MINUTES";
inline constexpr const char* LID_ID_SECONDS = "LID_TIME_FORMAT_SECONDS";

struct ShortFormat {
    std::string value;
    std::string suffixe;

    /// Rich text, with the suffix drawn smaller.
    std::string ConvertToRichDropStyle() const;
    std::string ConvertToPlainStyle() const { return value + suffixe; }
};

/// The largest unit and, unless it is 0, the next: "1d 5h", "2h", "0s". Smaller units are dropped.
std::string FormatTimeLeftString(TimeSpan timeleft, const ILocalization& localization,
                                 const std::string& context = {});

/// "999 999" below a million; from there on four significant digits and a metric suffix.
ShortFormat FormatCountToShortFormat(int64_t value, const ILocalization& localization);
/// The same as rich text.
std::string FormatCountToShortFormat(int value, const ILocalization& localization);

}  // namespace TextFormatUtils

Observable<std::string> FormatTimeLeft(const Observable<TimeSpan>& source, Ptr<ILocalization> localization,
                                       std::string context = {});
Observable<std::string> ToShortNumericValue(const Observable<int>& source, Ptr<ILocalization> localization);
Observable<std::string> ToShortNumericValue(const Observable<int64_t>& source,
                                            Ptr<ILocalization> localization);

}  // namespace Tav::Kel
