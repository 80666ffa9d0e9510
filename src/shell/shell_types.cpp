/*
 * Hands one type registry to the registration function of each part of the shell in turn. The
 * selector view is described here in place, its class and list member under string literals, which
 * stay as they are when the C++ names change.
 */
#include "shell/shell_types.h"

#include "runtime/reflection/type_registry.h"
#include "shell/boot/properties_selector_view.h"
#include "shell/environment_state.h"
#include "shell/errors/fatal_error_view_model.h"
#include "shell/persistent_settings.h"
#include "shell/scene_settings.h"
#include "shell/screens/generic_dialog.h"
#include "shell/screens/root_view.h"
#include "shell/screens/root_view_model.h"

namespace Tav::Kel {

void RegisterShellTypes(TypeRegistry& types) {
    RegisterEnvironmentState(types);
    RegisterPersistentSettings(types);
    RegisterSceneSettings(types);
    RegisterScreenStack(types);
    RegisterRootViews(types);
    RegisterGenericDialog(types);
    RegisterFatalErrorViewModel(types);
    types.Class<RuntimeGamePropertiesSelectorView, Component>("RuntimeGamePropertiesSelectorView")
        .Member<&RuntimeGamePropertiesSelectorView::runtimeGamePropertiesList>("runtimeGamePropertiesList");
}

}  // namespace Tav::Kel
