// The device around the game: its storage and screen, its network, and the application's suspension.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "runtime/reactive/subject.h"

namespace Tav::Platform {

namespace Information {
/// Throws NotSupportedException.
std::string identifierForVendor();
/// Bytes.
int64_t GetFileSystemSize();
int64_t GetFileSystemFreeSize();
bool isTablet();
std::string androidId();
bool CheckPermission(const std::string& permissionName);
}  // namespace Information

/// The device is watched from the first call on, and counts as offline until it reports.
namespace Networking {
enum class InternetConnectionStatus { Unknown, Offline, WWAN, WiFi };

InternetConnectionStatus connectionStatus();
/// Every report, on the main thread.
Observable<InternetConnectionStatus> onConnectionStatusChanged();
}  // namespace Networking

namespace Events {
/// Nothing on this platform raises it.
Observable<Unit> onReceivedMemoryWarning();
/// True when the application goes to the background, false when it returns.
Observable<bool> onApplicationSuspend();
}  // namespace Events

namespace Logging {
void LogToConsole(const std::string& text);
}  // namespace Logging

class PauseCatcher final : public Component {
public:
    Subject<bool> externalEvent;

private:
    void OnApplicationPause(bool paused) override { externalEvent.OnNext(paused); }
};

/// Runs actions on the main thread, in the order of their arrival.
class MainThreadDispatcher final : public Component {
public:
    /// Main thread only.
    static void EnsureInit();
    /// Any thread. Without a dispatcher the action is dropped.
    static void Dispatch(std::function<void()> action);

private:
    void OnUpdate() override;
    void OnDestroy() override;
};

}  // namespace Tav::Platform
