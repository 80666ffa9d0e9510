// A message of the tutorial HUD.
#pragma once

#include <string>

#include "runtime/reactive/reactive_property.h"
#include "services/localization/localized_string_id.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

class ITutorialMessageViewModel : public WithCompositeDisposable {
public:
    explicit ITutorialMessageViewModel(std::string messageContext);

    const std::string context;
    ReactiveCommand<> close =
        AddTo(ReactiveCommand<>(), *this);  ///< A request, for whoever shows the message.
    ReactiveCommand<> onAppeared = AddTo(ReactiveCommand<>(), *this);
    bool isAppeared = false;  ///< Set by `onAppeared`.

    Ptr<ITutorialMessageViewModel> content() { return Share(this); }
};

class LocalizedTutorialMessageViewModel final : public ITutorialMessageViewModel {
public:
    LocalizedTutorialMessageViewModel(std::string messageContext, LocalizedStringId messageId)
        : ITutorialMessageViewModel(std::move(messageContext)), message(std::move(messageId)) {}

    const LocalizedStringId message;
    ReactiveProperty<bool> showTapToContinue;
};

using ILocalizedTutorialMessageViewModel = LocalizedTutorialMessageViewModel;

/// Also registers `TutorialMessageView`, which reports when the message has appeared.
void RegisterTutorialMessage(TypeRegistry& types);

}  // namespace Tav::Kel
