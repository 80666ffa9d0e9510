#include "sdk/local/local_log.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/system/application.h"
#include "engine/system/device_clock.h"
#include "engine/system/engine_log.h"
#include "runtime/base/data_file.h"
#include "runtime/base/exceptions.h"

namespace Tav::LocalLog {
namespace {

constexpr std::string_view kServicesFile = "services.log";

struct FailureNotice : EngineModule {
    bool isGiven = false;
};

}  // namespace

void Append(std::string_view fileName, std::string_view line) {
    const std::filesystem::path path = Application::persistentDataPath() / fileName;
    // A pipe, a device or a link in the file's place is no log: it would hold the game up, swallow the lines,
    // or take them out of the folder.
    try {
        DataFile::Append(path, AsBytes(std::string(line) + '\n'), kMaxBytes);
    } catch (const IOException&) {
        if (!std::exchange(GetModule<FailureNotice>().isGiven, true)) {
            EngineLog::Warning("Cannot write " + path.string());
        }
    }
}

void Services(std::string_view service, std::string_view message) {
    const std::string time = DeviceClock::UtcNow().ToString("yyyy-MM-dd HH:mm:ss");
    Append(kServicesFile, fmt::format("{} {}: {}", time, service, message));
}

std::filesystem::path servicesPath() {
    return Application::persistentDataPath() / kServicesFile;
}

}  // namespace Tav::LocalLog
