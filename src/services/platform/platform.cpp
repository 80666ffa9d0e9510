/*
 * Answers questions about the device and brings its connection reports to the main thread. State
 * tied to the engine sits in PlatformState, while waiting actions sit in one static queue behind a
 * mutex. The first question about the connection creates the dispatcher and then registers the SDK
 * callback. From then on a report is queued by Dispatch and run by OnUpdate, where it updates
 * PlatformState and its subscribers.
 */
#include "services/platform/platform.h"

#include <deque>
#include <iostream>
#include <mutex>

#include "engine/scene/scene.h"
#include "sdk/device_sdk.h"
#include "sdk/sdk.h"

namespace Tav::Platform {
namespace {

using Networking::InternetConnectionStatus;

struct PlatformState : EngineModule {
    InternetConnectionStatus connectionStatus = InternetConnectionStatus::Offline;
    Subject<InternetConnectionStatus> onConnectionStatusChanged;
    bool isWatchingConnection = false;
    Handle<PauseCatcher> pauseCatcher;
};

/// Process-wide, because other threads cannot safely ask for the engine.
struct DispatchQueue {
    // Recursive, because OnUpdate holds it while an action runs, and that action may call Dispatch
    // on the same thread.
    std::recursive_mutex mutex;
    std::deque<std::function<void()>> actions;
    bool hasDispatcher = false;
};

DispatchQueue& Queue() {
    static DispatchQueue queue;
    return queue;
}

template <class T>
T& CreateLastingNode(std::string name) {
    SceneNode& node = SceneNode::Create(std::move(name));
    KeepAcrossScenes(node);
    return node.AddComponent<T>();
}

class ConnectionCallback final : public IConnectionCallback {
public:
    void Connect(int networkType) override {
        // Types 1 and 6 count as WiFi and every other value as WWAN, so 0 gives WWAN too.
        const bool isWiFi = networkType == kWiFi || networkType == kWiMax;
        Report(isWiFi ? InternetConnectionStatus::WiFi : InternetConnectionStatus::WWAN);
    }

    void Disconnect() override { Report(InternetConnectionStatus::Offline); }

private:
    static constexpr int kWiFi = 1;
    static constexpr int kWiMax = 6;

    static void Report(InternetConnectionStatus status) {
        // The module is looked up inside the action, so the lookup happens on the main thread and
        // not on the thread that reports.
        MainThreadDispatcher::Dispatch([status] {
            PlatformState& state = GetModule<PlatformState>();
            // Stored before the event, so a subscriber that asks for connectionStatus() already
            // reads the new value.
            state.connectionStatus = status;
            state.onConnectionStatusChanged.OnNext(status);
        });
    }
};

PlatformState& WatchConnection() {
    PlatformState& state = GetModule<PlatformState>();
    // The exchange sets the flag and returns the old one, so later calls skip the registration.
    if (!std::exchange(state.isWatchingConnection, true)) {
        // Must come before the registration: Dispatch drops a report that arrives while there is
        // no dispatcher.
        MainThreadDispatcher::EnsureInit();
        Sdk().device->WatchConnection(Make<ConnectionCallback>());
    }
    return state;
}

}  // namespace

std::string Information::identifierForVendor() {
    throw NotSupportedException();
}

int64_t Information::GetFileSystemSize() {
    return Sdk().device->getTotalSpace();
}

int64_t Information::GetFileSystemFreeSize() {
    return Sdk().device->getFreeSpace();
}

bool Information::isTablet() {
    return Sdk().device->getScreenDiagonalInches() >= 6.0;
}

std::string Information::androidId() {
    return Sdk().device->getAndroidId();
}

bool Information::CheckPermission(const std::string& permissionName) {
    return Sdk().device->checkPermission(permissionName);
}

InternetConnectionStatus Networking::connectionStatus() {
    return WatchConnection().connectionStatus;
}

Observable<InternetConnectionStatus> Networking::onConnectionStatusChanged() {
    return WatchConnection().onConnectionStatusChanged;
}

Observable<Unit> Events::onReceivedMemoryWarning() {
    return Observables::Never<Unit>();
}

Observable<bool> Events::onApplicationSuspend() {
    Handle<PauseCatcher>& catcher = GetModule<PlatformState>().pauseCatcher;
    // An existing catcher is preferred; a new node is made only if the search finds none. The
    // reference stores either result in the module for later calls.
    if (!catcher) catcher = Scenes::FindFirst<PauseCatcher>();
    if (!catcher) catcher = &CreateLastingNode<PauseCatcher>("_Vex.Platform.PauseCatcherObject");
    return catcher->externalEvent;
}

void Logging::LogToConsole(const std::string& text) {
    std::cout << text << std::endl;
}

void MainThreadDispatcher::EnsureInit() {
    const std::lock_guard lock(Queue().mutex);
    if (Queue().hasDispatcher) return;
    CreateLastingNode<MainThreadDispatcher>("VexPlatformMainThreadDispatcher");
    // Set only once the node exists, so a failed creation leaves the flag false and can be tried
    // again.
    Queue().hasDispatcher = true;
}

void MainThreadDispatcher::Dispatch(std::function<void()> action) {
    const std::lock_guard lock(Queue().mutex);
    if (Queue().hasDispatcher) Queue().actions.push_back(std::move(action));
}

void MainThreadDispatcher::OnUpdate() {
    const std::lock_guard lock(Queue().mutex);
    auto& actions = Queue().actions;
    while (!actions.empty()) {
        // Taken out of the queue before it runs, so an action may append others. Those still run
        // in this same loop, while other threads wait in Dispatch until it ends.
        const std::function<void()> action = std::move(actions.front());
        actions.pop_front();
        action();
    }
}

void MainThreadDispatcher::OnDestroy() {
    const std::lock_guard lock(Queue().mutex);
    Queue().hasDispatcher = false;
    Queue().actions.clear();
}

}  // namespace Tav::Platform
