/*
 * Runs a purchase made with money from the click to its outcome, and consumes the notifications of
 * completed purchases. A purchase passes the one-at-a-time flag, then the check whether buying is
 * possible, then the wait for the store behind a blocking screen; a refusal or a failure ends in a
 * message. Both classes listen to the same notification stream of the meta model, one to learn the
 * outcome and the other to consume the purchase.
 */
#include "meta_screens/shell_store_vehicles/store_manager.h"

#include "rules/meta_models/store_models.h"
#include "shell/screens/generic_dialog.h"

namespace Tav::Kel {

StoreManager::StoreManager(Ptr<IMetaModel> meta, ShowGenericDialogViewModel showGenericDialog,
                           ShowBlockScreenPurchasing showBlockScreen)
    : meta_(std::move(meta)),
      showGenericDialog_(std::move(showGenericDialog)),
      showBlockScreen_(std::move(showBlockScreen)) {}

void StoreManager::BuyHCPack(const Ptr<StoreItemHcMetaModel>& item) {
    ProcessPurchase([item] { return item->CanBuy(); }, [item] { item->Buy(); }).Forget();
}

Task<> StoreManager::ProcessPurchase(std::function<bool()> canBuy, std::function<void()> buy) {
    // Tests and sets the flag in one step before anything is awaited, so a second click during the
    // wait finds it set and returns.
    if (std::exchange(isProcessing_, true)) co_return;

    if (!canBuy()) {
        co_await ShowIAPsDisabled();
    } else if (!co_await BuyBehindBlockScreen(buy)) {
        co_await ShowPurchaseFailed();
    }
    isProcessing_ = false;
}

Task<bool> StoreManager::BuyBehindBlockScreen(std::function<void()> buy) {
    // Lives as long as this coroutine's body, so the block is lifted before `ProcessPurchase` goes
    // on to show a failure message.
    const CompositeDisposable blockScreen = {showBlockScreen_()};
    // The wait begins first: a store may answer inside `buy`.
    const Task<bool> result = WaitForPurchaseResult();
    buy();
    co_return co_await result;
}

Task<bool> StoreManager::WaitForPurchaseResult() {
    const IapMetaModel& iap = meta_->iap();
    // Both streams are reduced to a bool and merged, and whichever fires first settles the result.
    return iap.failedBuys()
        .Select([] { return false; })
        .Merge(iap.idIapNotifications().Select([] { return true; }))
        .FirstAsync();
}

Task<> StoreManager::ShowIAPsDisabled() {
    return ShowMessage("LID_IAP_DISABLE_DIALOG_HEADER", "LID_IAP_DISABLE_DIALOG_BODY");
}

Task<> StoreManager::ShowPurchaseFailed() {
    return ShowMessage("LID_PURCHASE_FAILED_DIALOG_HEADER", "LID_PURCHASE_FAILED_DIALOG_BODY");
}

Task<> StoreManager::ShowMessage(LocalizedStringId header, LocalizedStringId body) {
    const auto configure = [header, body](GenericDialogViewModel& dialog) {
        dialog.SetHeader(header);
        dialog.SetBody(body);
        dialog.EnableDefaultCloseButton({}, true);
        // The command is copied into the action because the click comes after `configure` has
        // returned, when its `dialog` reference may no longer be valid.
        dialog.AddButtonText().SetText(LocalizedStringId("LID_OK")).SetAction([close = dialog.close] {
            close.Execute();
        });
    };
    return showGenericDialog_(configure, {});
}

PurchaseRewardHandler::PurchaseRewardHandler(Ptr<IMetaModel> meta) {
    meta->iap().idIapNotifications().Subscribe(
        *this, [meta](const IdIapNotification& purchase) { meta->iap().ConsumeIapIdNotification(purchase); });
}

}  // namespace Tav::Kel
