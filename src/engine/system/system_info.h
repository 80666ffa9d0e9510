// Facts about the machine. Where one cannot be found out, the answer says so rather than failing.
#pragma once

#include <cstdint>
#include <string>

namespace Tav {

/// Registered, so `EnumName` knows it.
enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

namespace SystemInfo {

/// Kernel name, release and architecture.
std::string operatingSystem();
/// The maker's product name, or "PC".
std::string deviceModel();
int processorCount();
int systemMemoryMegabytes();
/// 0 when unknown.
double screenDiagonalInches();

/// 0 to 1; -1 without a battery.
float batteryLevel();
BatteryStatus batteryStatus();

/// Bytes of the file system that holds the data folder; 0 when unknown.
int64_t totalStorage();
int64_t freeStorage();

/// Whether a network interface other than the loopback is up and has an address.
bool isNetworkReachable();

/// The user's locale, such as "en-US" or "de"; "en-US" when none is set.
std::string locale();
/// The English name of the locale's language, such as "English" or "ChineseSimplified"; else "Unknown".
std::string systemLanguage();

}  // namespace SystemInfo
}  // namespace Tav
