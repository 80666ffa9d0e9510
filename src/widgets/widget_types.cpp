#include "widgets/widget_types.h"

#include "widgets/animation/animation_events.h"
#include "widgets/animation/animator_behaviours.h"
#include "widgets/animation/skewed_text.h"
#include "widgets/animation/tweeners.h"
#include "widgets/controls/graphic_widgets.h"
#include "widgets/controls/input_widgets.h"
#include "widgets/controls/tiled_layout_group.h"

namespace Tav {

void RegisterWidgetTypes(TypeRegistry& types) {
    RegisterAnimationEvents(types);
    RegisterAnimatorBehaviours(types);
    RegisterSkewedText(types);
    RegisterTweeners(types);
    RegisterGraphicWidgets(types);
    RegisterInputWidgets(types);
    RegisterTiledLayoutGroup(types);
}

}  // namespace Tav
