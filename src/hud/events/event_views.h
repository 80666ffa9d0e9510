// The views of the HUD's messages.
#pragma once

#include "binding/views/view.h"
#include "hud/events/event_view_models.h"
#include "runtime/math/color.h"

namespace Tav {
class Image;
class RichLabel;
}  // namespace Tav

namespace Tav::Kel {

/// Shows the number in the template "<prefix>DamageEvent_<its style>".
class DamageEventView final : public View<DamageEventViewModel> {
public:
    Handle<Transform> parent;
    std::string prefix;

    void Bind(const Ptr<DamageEventViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

class DamageEventColorsView final : public View<DamageEventViewModel> {
public:
    std::vector<Handle<RichLabel>> textFields;
    Color selfColor;  ///< For damage that the player takes.
    Color defaultColor;

    void Bind(const Ptr<DamageEventViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

/// Shows the number in the template "<prefix>HealEvent_Default".
class HealEventView final : public View<HealEventViewModel> {
public:
    Handle<Transform> parent;
    std::string prefix;

    void Bind(const Ptr<HealEventViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

class EventMessageView final : public View<MessageEventViewModel> {
public:
    Handle<RichLabel> textField;
    Handle<Image> imageIcon;

    void Bind(const Ptr<MessageEventViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

void RegisterEventViews(TypeRegistry& types);

}  // namespace Tav::Kel
