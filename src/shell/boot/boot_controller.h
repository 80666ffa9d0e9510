// The boot sequence, run once: consent, the outside services, the root view, and the first meta load.
// A data folder or preferences file that cannot be used holds it up, with a dialog that names it, until
// the player has mended it; the settings are then read from the mended preferences.
#pragma once

#include "engine/scene/scene_node.h"
#include "runtime/tasks/task.h"

namespace Tav {
class GdprWrapper;
class ICrashServiceWrapper;
class ILocalization;
class IQuillonSupport;
class ISocialNetwork;
class ITypedBinder;
class PlxnWrapper;
}  // namespace Tav

namespace Tav::Kel {

class IRootController;
class IRootViewModel;
class PersistentSettings;

class BootController final : public virtual Object {
public:
    BootController(Ptr<GdprWrapper> gdpr, Ptr<PlxnWrapper> plxn, Ptr<IQuillonSupport> quillonSupport,
                   Ptr<ICrashServiceWrapper> crashService, Ptr<ISocialNetwork> socialNetwork,
                   Ptr<ITypedBinder> binder, Ptr<IRootViewModel> rootViewModel,
                   Handle<SceneNode> rootViewNode, Ptr<IRootController> rootController,
                   Ptr<ILocalization> localization, Ptr<PersistentSettings> persistentSettings);

    /// Without consent it asks the application to quit, and goes on for what is left of the frame.
    Task<> Boot();

private:
    Task<> WaitForStorage();
    Task<> Start();
    void BindRootView();

    Ptr<GdprWrapper> gdpr_;
    Ptr<PlxnWrapper> plxn_;
    Ptr<IQuillonSupport> quillonSupport_;
    Ptr<ICrashServiceWrapper> crashService_;
    Ptr<ISocialNetwork> socialNetwork_;
    Ptr<ITypedBinder> binder_;
    Ptr<IRootViewModel> rootViewModel_;
    Handle<SceneNode> rootViewNode_;
    Ptr<IRootController> rootController_;
    Ptr<ILocalization> localization_;
    Ptr<PersistentSettings> persistentSettings_;
    Disposable rootView_;
};

}  // namespace Tav::Kel
