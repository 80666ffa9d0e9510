/*
 * Gathers the registration functions of the widget headers included here behind one call, so that
 * a caller needs only the registry and none of those headers. Each function receives the same
 * registry and adds its own types to it.
 */
#include "widgets/widget_types.h"

#include "widgets/animation/animation_events.h"
#include "widgets/animation/animator_behaviours.h"
#include "widgets/animation/skewed_text.h"
#include "widgets/animation/tweeners.h"
#include "widgets/controls/canvas_particles.h"
#include "widgets/controls/graphic_widgets.h"
#include "widgets/controls/input_widgets.h"
#include "widgets/controls/keep_inside_canvas.h"
#include "widgets/controls/scale_to_fit_width.h"
#include "widgets/controls/smooth_scroll_to.h"
#include "widgets/controls/tiled_layout_group.h"
#include "widgets/lists/animated_list.h"
#include "widgets/lists/animated_slot.h"
#include "widgets/lists/list_harness.h"
#include "widgets/lists/virtual_list.h"
#include "widgets/tooltips/arrow_tooltip_layout.h"

namespace Tav {

// A new widget header needs both its include above and its call here. The calls run in the order
// written, so an exception from one would leave the later ones undone.
void RegisterWidgetTypes(TypeRegistry& types) {
    RegisterAnimationEvents(types);
    RegisterAnimatorBehaviours(types);
    RegisterSkewedText(types);
    RegisterTweeners(types);
    RegisterGraphicWidgets(types);
    RegisterInputWidgets(types);
    RegisterTiledLayoutGroup(types);
    RegisterCanvasParticles(types);
    RegisterScaleToFitWidth(types);
    RegisterKeepInsideCanvas(types);
    RegisterSmoothScrollTo(types);
    RegisterVirtualList(types);
    RegisterAnimatedList(types);
    RegisterAnimatedSlot(types);
    RegisterListHarness(types);
    RegisterArrowTooltipLayout(types);
}

}  // namespace Tav
