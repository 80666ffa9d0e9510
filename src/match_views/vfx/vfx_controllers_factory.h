// Shows one effect as a pooled instance of its template, which returns only after every behaviour has
// finished: smoke and sound may outlive the effect.
#pragma once

#include "match_views/vfx/vfx_controller.h"

namespace Tav::Kel {

class IVFXControllersFactory : public virtual Object {
public:
    /// Disposing the result lets the visual finish, without waiting for it. Disposing `cts` hurries that.
    virtual Disposable Create(const EffectSource& effect, const Ptr<CancellationDisposable>& cts) = 0;
};

class VFXControllersFactory final : public IVFXControllersFactory {
public:
    explicit VFXControllersFactory(VFXServices services) : services_(std::move(services)) {}

    Disposable Create(const EffectSource& effect, const Ptr<CancellationDisposable>& cts) override;

private:
    VFXServices services_;
};

}  // namespace Tav::Kel
