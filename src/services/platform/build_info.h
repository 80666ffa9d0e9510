// What this build is.
#pragma once

#include <string>

namespace Tav {

namespace BuildInfo {
/// The text asset "build_tag", trimmed; "NOT_TAGGED" if there is none.
std::string buildTag();
std::string bundleId();
std::string bundleVersion();
std::string bundleShortVersionString();
}  // namespace BuildInfo

/// The advertising network's tracking switch, which this platform does not have.
namespace FANUtils {
inline void TavoraFANUtilsSetAdvertiserTrackingEnabled(bool /*enabled*/) {}
inline void SetAdvertiserTrackingEnabled(bool /*enabled*/) {}
}  // namespace FANUtils

}  // namespace Tav
