// A developer's panel for picking one of several build settings. The game's own start scene has none.
#pragma once

#include "engine/system/gui.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "runtime/reactive/subject.h"

namespace Tav::Kel {

class RuntimeGamePropertiesSelectorView final : public GuiComponent {
public:
    std::vector<Ptr<RuntimeGameProperties>> runtimeGamePropertiesList;  ///< Read once, at the start.

    Observable<Ptr<RuntimeGameProperties>> onSelect() const { return onSelect_; }

private:
    void OnStart() override { shown_ = runtimeGamePropertiesList; }
    void OnGui() override;

    Subject<Ptr<RuntimeGameProperties>> onSelect_;
    std::vector<Ptr<RuntimeGameProperties>> shown_;
};

}  // namespace Tav::Kel
