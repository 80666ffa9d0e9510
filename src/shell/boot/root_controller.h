// Owns the one meta scope, and replaces it at each load. Loading again is the soft restart.
#pragma once

#include "runtime/tasks/task.h"

namespace Tav::Kel {

class IRenewableRootViewModel;
class IRootExceptionProcessor;
class IRootMaintenanceProcessor;
class MetaFactoryAsync;

class IRootController : public virtual Object {
public:
    /// Never fails: a failure ends in a dialog. A request during a load waits for that load to succeed.
    virtual Task<> LoadMeta() = 0;
};

class RootController final : public DisposableObject, public IRootController {
public:
    RootController(Ptr<IRenewableRootViewModel> rootViewModel, Ptr<MetaFactoryAsync> metaFactoryAsync,
                   Ptr<IRootExceptionProcessor> rootExceptionProcessor,
                   Ptr<IRootMaintenanceProcessor> maintenanceProcessor);

    Task<> LoadMeta() override;

    /// Null while it loads, and after a failed load.
    const Disposable& meta() const { return meta_; }

private:
    void OnDispose() override { DisposeMeta(); }
    void DisposeMeta();
    Task<> Reload();

    Ptr<IRenewableRootViewModel> rootViewModel_;
    Ptr<MetaFactoryAsync> metaFactoryAsync_;
    Ptr<IRootExceptionProcessor> rootExceptionProcessor_;
    Ptr<IRootMaintenanceProcessor> maintenanceProcessor_;
    Disposable meta_;
    Task<> running_;  ///< The current load and those that wait behind it.
    bool isRequested_ = false;
};

/// Sets the time scale to 1 and starts a load.
void SoftRestart(IRootController& controller);

}  // namespace Tav::Kel
