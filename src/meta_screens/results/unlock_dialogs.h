// The announcements that follow progress in the campaign. Each is made once for a player.
#pragma once

#include "meta_screens/missions_progression/progression_model.h"
#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

class ILocalClientPrefs;

/// One dialog serves all the modes that are new. They count as announced before it opens, and it lives on by
/// itself.
class UnlockNewModeDialogController final : public WithCompositeDisposable,
                                            public IUnlockNewModeDialogController {
public:
    static constexpr const char* LID_NEW_MODE_UNLOCKED_TITLE = "LID_NEW_MODE_UNLOCKED_TITLE";
    static constexpr const char* LID_NEW_MODE_UNLOCKED_TEXT = "LID_NEW_MODE_UNLOCKED_TEXT";
    static constexpr const char* LID_TRY_NOW = "LID_TRY_NOW";

    UnlockNewModeDialogController(MetaProperty metaModel,
                                  ShowGenericDialogViewModel showGenericDialogViewModel,
                                  ShowBattleScreen showBattleScreen, Ptr<ILocalClientPrefs> prefs);

    void Show(std::function<void()> cancel) override;

private:
    /// False when there were none.
    bool MarkNewModes();

    MetaProperty metaModel_;
    ShowGenericDialogViewModel showGenericDialogViewModel_;
    ShowBattleScreen showBattleScreen_;
    Ptr<ILocalClientPrefs> prefs_;
};

class IContentUnlockedViewModel : public virtual Object {};

class ContentUnlockedViewModel final : public WithCompositeDisposable,
                                       public IContentUnlockedViewModel,
                                       public IRootDialogViewModel {
public:
    explicit ContentUnlockedViewModel(Ptr<ProgressionModel::Item> unlocked);

    Ptr<ProgressionModel::Item> item;
};

/// Looks every frame for unlocked supplies, and announces them one after another. Disposing it closes the
/// open dialog, whose supply still counts as announced. After a dialog has failed it shows no more.
class SupplyUnlockWatch final : public WithCompositeDisposable {
public:
    SupplyUnlockWatch(const Ptr<IMetaModel>& meta, Ptr<ILocalClientPrefs> localPrefs,
                      ShowContentUnlocked showContentUnlocked);

private:
    /// Null when there is none.
    Ptr<ProgressionModel::Item> FindUnannounced() const;
    Task<> AnnounceAll();

    bool isShowingUnlock_ = false;
    ProgressionModel model_;
    Ptr<ILocalClientPrefs> localPrefs_;
    ShowContentUnlocked showContentUnlocked_;
    CancellationTokenSource cancellation_;
};

void RegisterUnlockDialogs(TypeRegistry& types);

}  // namespace Tav::Kel
