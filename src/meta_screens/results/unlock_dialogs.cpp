/*
 * Announces what progress has opened, along two separate paths. On request, the controller looks
 * for game modes whose gating mission is done and opens one dialog for them. The watch checks the
 * progression items by itself every frame and shows them in turn. Both keep flags in the local
 * client preferences for what was announced, and both close their dialogs through a cancellation
 * token.
 */
#include "meta_screens/results/unlock_dialogs.h"

#include "content/combat/missions.h"
#include "reference/reference.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "shell/screens/generic_dialog.h"

namespace Tav::Kel {

namespace {

// The key is built from the mission type, so modes that share a type also share one flag.
std::string AnnouncedKey(MissionType mode) {
    return "TRIALS_NOTIFICATION_SHOW_" + Value::From(mode).ToString();
}

std::string AnnouncedKey(const ProgressionModel::Item& item) {
    return Format("{0}_unlock_shown", item.entityRef->id);
}

}  // namespace

UnlockNewModeDialogController::UnlockNewModeDialogController(
    MetaProperty metaModel, ShowGenericDialogViewModel showGenericDialogViewModel,
    ShowBattleScreen showBattleScreen, Ptr<ILocalClientPrefs> prefs)
    : metaModel_(std::move(metaModel)),
      showGenericDialogViewModel_(std::move(showGenericDialogViewModel)),
      showBattleScreen_(std::move(showBattleScreen)),
      prefs_(std::move(prefs)) {}

void UnlockNewModeDialogController::Show(std::function<void()> cancel) {
    if (!MarkNewModes()) {
        return;
    }
    const CancellationTokenSource closing;
    // The dialog is cancelled before the battle screen opens. The caller's callback runs only on
    // this path: the close button merely cancels, and when nothing is new Show returns without
    // calling it.
    const auto tryNow = [closing, showBattleScreen = showBattleScreen_, cancel = std::move(cancel)] {
        closing.Cancel();
        showBattleScreen();
        cancel();
    };
    const auto configure = [closing, tryNow](GenericDialogViewModel& dialog) {
        dialog.EnableDefaultCloseButton([closing] { closing.Cancel(); }, true);
        dialog.AddButtonText().SetText(LocalizedStringId(LID_TRY_NOW)).SetAction(tryNow);
        dialog.SetHeader(LocalizedStringId(LID_NEW_MODE_UNLOCKED_TITLE));
        dialog.SetBody(LocalizedStringId(LID_NEW_MODE_UNLOCKED_TEXT));
    };
    showGenericDialogViewModel_(configure, closing.token()).Forget();
}

bool UnlockNewModeDialogController::MarkNewModes() {
    const Ptr<IMetaModel> meta = metaModel_.Value();
    bool isAnyNew = false;
    for (const BattleModeRef* mode : meta->reference()->GetAll<BattleModeRef>()) {
        const MissionRef* gate = mode->unlocked;
        // A mode without a gate is never announced. With a gate at index 5, a last completed index
        // of 4 skips the mode and 5 lets it through.
        if (gate == nullptr ||
            meta->missions().GetLastCompletedMissionIndex(gate->missionType) < gate->index) {
            continue;
        }
        // The loop goes on after the first hit so that every open mode is flagged now. Leaving
        // early would bring up another dialog at the next call.
        if (const std::string key = AnnouncedKey(mode->missionType); !prefs_->GetBool(key)) {
            prefs_->SetBool(key, true);
            isAnyNew = true;
        }
    }
    return isAnyNew;
}

ContentUnlockedViewModel::ContentUnlockedViewModel(Ptr<ProgressionModel::Item> unlocked)
    : item(std::move(unlocked)) {
    AddTo(close, *this);
}

SupplyUnlockWatch::SupplyUnlockWatch(const Ptr<IMetaModel>& meta, Ptr<ILocalClientPrefs> localPrefs,
                                     ShowContentUnlocked showContentUnlocked)
    : model_(meta), localPrefs_(std::move(localPrefs)), showContentUnlocked_(std::move(showContentUnlocked)) {
    // The flag stays raised while a dialog is awaited, which keeps later frames from starting a
    // second loop beside the first.
    Observables::EveryUpdate().Subscribe(*this, [this] {
        if (!isShowingUnlock_) {
            AnnounceAll().Forget();
        }
    });
    Add([cancellation = cancellation_] { cancellation.Cancel(); });
}

Ptr<ProgressionModel::Item> SupplyUnlockWatch::FindUnannounced() const {
    for (const auto& item : model_.items) {
        // Items whose unlock mission is 0 are passed over even when unlocked.
        if (item->isUnlocked() && item->unlockMission != 0 && !localPrefs_->GetBool(AnnouncedKey(*item))) {
            return item;
        }
    }
    return nullptr;
}

Task<> SupplyUnlockWatch::AnnounceAll() {
    const CancellationToken token = cancellation_.token();
    while (!token.IsCancellationRequested()) {
        const Ptr<ProgressionModel::Item> item = FindUnannounced();
        if (!item) {
            break;
        }
        isShowingUnlock_ = true;
        // If this throws, the two lines below do not run: the item stays unrecorded, and the
        // raised flag stops this watch from trying again. Otherwise the record must precede the
        // next search, which would find the same item again.
        co_await showContentUnlocked_(item, token);
        localPrefs_->SetBool(AnnouncedKey(*item), true);
        isShowingUnlock_ = false;
    }
}

void RegisterUnlockDialogs(TypeRegistry& types) {
    types.Class<UnlockableInfo>("UnlockableInfo")
        .Member<&UnlockableInfo::icon>("icon")
        .Member<&UnlockableInfo::name>("name")
        .Member<&UnlockableInfo::description>("description")
        .Member<&UnlockableInfo::categoryName>("categoryName");
    types.Class<ProgressionItem, UnlockableInfo>("ProgressionItem");
    types.Class<ContentUnlockedViewModel, IRootDialogViewModel>("ContentUnlockedViewModel")
        .Member<&ContentUnlockedViewModel::item>("item");
}

}  // namespace Tav::Kel
