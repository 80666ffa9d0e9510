#include "rules/client/system_region.h"

#include <cctype>
#include <filesystem>
#include <set>

namespace Tav::Kel::SystemRegion {
namespace {

/// The locale definitions that the system ships, and those that it has compiled.
constexpr const char* LocaleFolders[] = {"/usr/share/i18n/locales", "/usr/lib/locale"};

/// "en_US.utf8" gives "en-US". Empty for a name without a country.
std::string CultureOf(const std::string& localeName) {
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    const size_t separator = name.find('_');
    const bool hasCountry = separator != std::string::npos && name.size() == separator + 3 &&
                            std::isupper(static_cast<unsigned char>(name.back()));
    if (!hasCountry) return {};
    name[separator] = '-';
    return name;
}

std::vector<std::string> ReadRegions() {
    std::set<std::string> names = {defaultRegion};
    for (const char* folder : LocaleFolders) {
        std::error_code missingFolder;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missingFolder)) {
            names.insert(CultureOf(entry.path().filename().string()));
        }
    }
    names.erase("");
    return {names.begin(), names.end()};
}

}  // namespace

const std::vector<std::string>& allRegions() {
    static const std::vector<std::string> regions = ReadRegions();
    return regions;
}

}  // namespace Tav::Kel::SystemRegion
