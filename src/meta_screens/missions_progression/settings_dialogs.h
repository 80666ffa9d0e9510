// The two settings dialogs. A switch writes its preference at once.
#pragma once

#include "binding/lists/selection_collection.h"
#include "rules/meta_models/meta_model.h"
#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class IQuillonSupport;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class NotificationsViewModel;
class NotifyBadgeViewModel;
class PersistentSettings;
class ToggleViewModel;

/// The one that the main menu opens. A link is looked up when it is clicked.
class GameSettingsViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    GameSettingsViewModel(const Ptr<PersistentSettings>& settings, const Ptr<IReference>& reference,
                          ShowLicensePopup showLicenses, ShowAboutPopupDialog showAbout,
                          const Ptr<IQuillonSupport>& supportDesk);

    ReactiveCommand<> support;
    ReactiveCommand<> license;
    ReactiveCommand<> privacy;
    ReactiveCommand<> termofuse;
    ReactiveCommand<> about;
    /// Four, and a fifth while the consent service asks for it.
    DisposableSelectionCollectionModel<Ptr<ToggleViewModel>> switches;
};

/// The long form, with the player's profile. Building it throws when the record of a link is missing.
class SettingsMenuViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    /// `showLicenses` may be empty.
    SettingsMenuViewModel(const MetaProperty& meta, const Ptr<PersistentSettings>& settings,
                          ShowAboutPopupDialog showAbout, ShowCreditsPopupDialog showCredits,
                          ShowLocalizedTextHint showHint, const Ptr<IReference>& reference,
                          const Ptr<IQuillonSupport>& supportDesk, ShowLicensePopup showLicenses,
                          const Ptr<NotificationsViewModel>& notifications);

    Observable<std::string> playerName;
    ReactiveCommand<> buttonPlayerId;  ///< Copies the id.
    Observable<std::string> playerId;
    ReactiveCommand<> switchSfx;
    ReactiveCommand<> switchMusic;
    ReactiveProperty<bool> enableSfx;
    ReactiveProperty<bool> enableMusic;
    ReactiveCommand<> changeName;  ///< Does nothing.
    Observable<bool> canChangeName;
    Observable<bool> suitableLevelToChangeName;
    ReactiveCommand<> about;
    ReactiveCommand<> credits;
    ReactiveCommand<> community;
    ReactiveCommand<> licenses;
    ReactiveCommand<> helpdesk;
    ReactiveCommand<> privacy;
    ReactiveCommand<> termofuse;
    Ptr<NotifyBadgeViewModel> supportBadge;
    ReactiveProperty<bool> isOfflineBuild{true};
};

/// The player and the device, as a JSON object of texts for the support desk.
std::string BuildSupportParameters(const IMetaModel& meta);

void RegisterSettingsDialogs(TypeRegistry& types);

}  // namespace Tav::Kel
