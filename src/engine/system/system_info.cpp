/*
 * Answers questions about the machine from SDL, system calls, a system file and environment
 * variables. Nothing is cached here: each call asks again, so the battery, storage and network
 * answers can differ from one call to the next. The language is derived from the locale, so both
 * follow the same variables.
 */
#include "engine/system/system_info.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include "engine/system/application.h"
#include "engine/system/window_system.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

/// By the start of a locale; the first match holds.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},
    {"ar", "Arabic"},
    {"be", "Belarusian"},
    {"bg", "Bulgarian"},
    {"ca", "Catalan"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"de", "German"},
    {"el", "Greek"},
    {"en", "English"},
    {"es", "Spanish"},
    {"et", "Estonian"},
    {"eu", "Basque"},
    {"fi", "Finnish"},
    {"fr", "French"},
    {"he", "Hebrew"},
    {"hi", "Hindi"},
    {"hu", "Hungarian"},
    {"id", "Indonesian"},
    {"is", "Icelandic"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"lt", "Lithuanian"},
    {"lv", "Latvian"},
    {"nb", "Norwegian"},
    {"nl", "Dutch"},
    {"nn", "Norwegian"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
    {"zh-HK", "ChineseTraditional"},
    {"zh-TW", "ChineseTraditional"},
    {"zh", "ChineseSimplified"},
};

// The caller picks the field through a pointer to member, so both storage functions share one
// query. The overload with an error code reports failure without throwing, and failure becomes 0.
int64_t Storage(std::uintmax_t std::filesystem::space_info::* amount) {
    std::error_code error;
    const std::filesystem::space_info space =
        std::filesystem::space(Application::persistentDataPath(), error);
    return error ? 0 : static_cast<int64_t>(space.*amount);
}

}  // namespace

std::string SystemInfo::operatingSystem() {
    utsname system{};
    return uname(&system) == 0 ? fmt::format("{} {} {}", system.sysname, system.release, system.machine)
                               : "Linux";
}

std::string SystemInfo::deviceModel() {
    std::string line;
    // A file that cannot be opened leaves the line empty, which then gives "PC" just as a blank
    // name does.
    std::getline(std::ifstream("/sys/class/dmi/id/product_name"), line);
    return Trim(line).empty() ? "PC" : std::string(Trim(line));
}

int SystemInfo::processorCount() {
    return SDL_GetCPUCount();
}

int SystemInfo::systemMemoryMegabytes() {
    return SDL_GetSystemRAM();
}

double SystemInfo::screenDiagonalInches() {
    return GetModule<WindowSystem>().displayDiagonalInches();
}

float SystemInfo::batteryLevel() {
    // SDL reports -1 when it cannot tell the charge; that must be caught before the division,
    // which would make it -0.01.
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent < 0 ? -1 : static_cast<float>(percent) / 100;
}

BatteryStatus SystemInfo::batteryStatus() {
    switch (SDL_GetPowerInfo(nullptr, nullptr)) {
        case SDL_POWERSTATE_ON_BATTERY: return BatteryStatus::Discharging;
        case SDL_POWERSTATE_CHARGING: return BatteryStatus::Charging;
        case SDL_POWERSTATE_CHARGED: return BatteryStatus::Full;
        // Takes in both a machine without a battery and a state that SDL cannot determine.
        default: return BatteryStatus::Unknown;
    }
}

int64_t SystemInfo::totalStorage() {
    return Storage(&std::filesystem::space_info::capacity);
}

int64_t SystemInfo::freeStorage() {
    return Storage(&std::filesystem::space_info::available);
}

bool SystemInfo::isNetworkReachable() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return false;
    }
    // Frees the whole list on either return below; the entries are only valid until then.
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface can be listed without an address, so the pointer is checked before its
        // family is read.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        // One comparison tests both flags: the interface must be running and must not be the
        // loopback.
        if ((family == AF_INET || family == AF_INET6) &&
            (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING) {
            return true;
        }
    }
    return false;
}

std::string SystemInfo::locale() {
    // In the order of precedence that POSIX gives them; an empty variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* setting = std::getenv(variable); setting && *setting) {
            // Cuts off the encoding and the modifier: "de_DE.UTF-8" becomes "de_DE", and then
            // "de-DE".
            const std::string_view name(setting, std::strcspn(setting, ".@"));
            return name == "C" || name == "POSIX" ? "en-US" : ReplaceAll(name, "_", "-");
        }
    }
    return "en-US";
}

std::string SystemInfo::systemLanguage() {
    // The added dash lets a code match only up to the end of a part. "de" becomes "de-" and
    // matches "de", while "fil-PH-" starts with "fi" but goes on with "l", so it is not taken for
    // Finnish.
    const std::string name = locale() + '-';
    for (const auto& [code, language] : kLanguages) {
        if (name.starts_with(code) && name[code.size()] == '-') {
            return std::string(language);
        }
    }
    return "Unknown";
}

}  // namespace Tav
