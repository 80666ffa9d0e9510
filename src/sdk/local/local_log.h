// Text files in the data folder that never grow without bound: a full one replaces "<name>.old".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Tav::LocalLog {

inline constexpr std::uintmax_t kMaxBytes = 512 * 1024;

/// A file that cannot be written is a warning, once.
void Append(std::string_view fileName, std::string_view line);

/// What a stand-in was told, with the time, in `servicesPath()`.
void Services(std::string_view service, std::string_view message);
std::filesystem::path servicesPath();

}  // namespace Tav::LocalLog
