// The root composition: every service that outlives a soft restart, wired by hand in a fixed order.
#pragma once

#include "runtime/tasks/flow_scope.h"
#include "shell/boot/meta_factory.h"

namespace Tav {
class IAnalyticsSender;
}

namespace Tav::Kel {

class BootController;
class RootController;
class RootView;
class RootViewModel;

/// Dispose it while the engine still runs.
class RootScope final : public DisposableObject {
public:
    /// Throws for malformed build settings, reference data or string tables.
    RootScope(Canvas& canvas, RootView& rootView, const Ptr<RuntimeGameProperties>& gameProperties);

    const RootServices& services() const { return services_; }
    RootController& rootController() const { return *rootController_; }

    /// Runs the boot sequence, whose flows belong to this scope.
    Task<> Boot();

    /// Logs a failed binding, and each failure inside it.
    static void LogBindingException(const std::exception_ptr& error);

private:
    void RegisterRoot(RootView& rootView);
    void OnDispose() override;

    Ptr<FlowScope> flows_ = Make<FlowScope>();
    RootServices services_;
    Ptr<RootViewModel> rootViewModel_;
    Ptr<IAnalyticsSender> analyticsSender_;
    Ptr<RootController> rootController_;
    Disposable suppressedErrors_;
    Ptr<BootController> bootController_;
};

/// The same services as registrations. The scope must be given the `Handle<RootView>` "RootView" and the
/// `Handle<Canvas>` "UICanvas". The game itself uses `RootScope`.
namespace RootRegistrator {
void RegisterRoot(IScopeConfiguration& root, const Ptr<RuntimeGameProperties>& gameProperties);
}

}  // namespace Tav::Kel
