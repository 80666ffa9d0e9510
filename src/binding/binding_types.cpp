#include "binding/binding_types.h"

#include "binding/components/bind_base.h"
#include "binding/components/reflective_view.h"
#include "binding/lists/children_list.h"
#include "binding/lists/selection_container.h"
#include "binding/tooltips/tooltip_layout.h"
#include "binding/tooltips/tooltip_view.h"
#include "binding/views/destruction.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav {

void RegisterBindingTypes(TypeRegistry& types) {
    RegisterLocalizationTypes(types);
    RegisterDestructions(types);
    types.Class<ViewBase, Component>("ViewBase");
    types.Class<ReflectiveView, ViewBase>("ReflectiveView").Member<&ReflectiveView::bindBases>("bindBases");

    types.Class<ISelectable>("ISelectable")
        .Member<&ISelectable::select>("select")
        .Member<&ISelectable::isSelected>("isSelected");
    types.Class<SelectionCollectionBase, UIBehaviour>("SelectionCollectionBase");
    types.Class<ChildrenList, SelectionCollectionBase>("ChildrenList");

    types.Class<ITooltipViewModel>("ITooltipViewModel").Member<&ITooltipViewModel::hide>("hide");
    types.Class<TooltipView, ViewBase>("TooltipView")
        .Member<&TooltipView::hideIfLayoutFailed>("hideIfLayoutFailed");
    types.Class<TooltipLayout, UIBehaviour>("TooltipLayout");

    types.Class<BindBase, Component>("BindBase");
    types.Enum<ActivityKind>("ActivityKind", {{"SceneNodeActivity", ActivityKind::SceneNodeActivity},
                                              {"CanvasEnablement", ActivityKind::CanvasEnablement},
                                              {"CanvasGroupAlpha", ActivityKind::CanvasGroupAlpha}});
    RegisterValueBinds(types);
    RegisterTextBinds(types);
    RegisterInputBinds(types);
    RegisterSoundBinds(types);
    RegisterChildBinds(types);
    RegisterEffectBinds(types);
}

}  // namespace Tav
