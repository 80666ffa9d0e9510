/*
 * Shows a tutorial message inside a template picked by name. The view joins its prefix and the
 * dialog's context into that name, then has the binder build the dialog's content under
 * `contentParent`. The registration names the members of the view models and the view for
 * reflection.
 */
#include "meta_screens/missions_progression/tutorial_dialogs.h"

#include "binding/binder/typed_binder.h"
#include "engine/scene/transform.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {

void MetaTutorialDialogView::Bind(const Ptr<MetaTutorialDialogViewModel>& dialog, ITypedBinder& binder,
                                  CompositeDisposable& container) {
    // With the default prefix and the context "ChestFlow1_Locked" this gives
    // "MetaTutorialDialog_ChestFlow1_Locked". It is built once per bind, so a later change of
    // prefix or context has no effect.
    const std::string templateName = templatePrefix + "_" + dialog->context;
    // The lambda holds its own copy of the name, because it may run after Bind has returned.
    binder.BindContextFabricatedChildToProperty(dialog->content, contentParent, container,
                                                [templateName](const std::string&) { return templateName; });
}

void RegisterTutorialDialogs(TypeRegistry& types) {
    types.Class<MetaTutorialLockScreenViewModel, IRootDialogViewModel>("MetaTutorialLockScreenViewModel")
        .Member<&MetaTutorialLockScreenViewModel::fadeEnabled>("fadeEnabled");
    // `content` is a method that returns the message itself, hence Property instead of Member.
    types.Class<MetaTutorialMessageViewModel>("MetaTutorialMessageViewModel")
        .Member<&MetaTutorialMessageViewModel::message>("message")
        .Property<&MetaTutorialMessageViewModel::content>("content");
    types.Class<MetaTutorialDialogViewModel, IRootDialogViewModel>("MetaTutorialDialogViewModel")
        .Member<&MetaTutorialDialogViewModel::context>("context")
        .Member<&MetaTutorialDialogViewModel::content>("content");
    types.Class<MetaTutorialDialogView, ViewBase>("MetaTutorialDialogView")
        .Member<&MetaTutorialDialogView::contentParent>("contentParent")
        .Member<&MetaTutorialDialogView::templatePrefix>("templatePrefix");
}

}  // namespace Tav::Kel
