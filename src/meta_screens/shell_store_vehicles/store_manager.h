// The menus' side of a purchase made with money: one at a time, behind a screen that blocks all input.
#pragma once

#include "rules/meta_models/meta_model.h"
#include "shell/meta_delegates.h"

namespace Tav::Kel {

class StoreItemHcMetaModel;

class BlockScreenPurchasingViewModel final : public WithCompositeDisposable {};

class StoreManager final : public virtual Object {
public:
    StoreManager(Ptr<IMetaModel> meta, ShowGenericDialogViewModel showGenericDialog,
                 ShowBlockScreenPurchasing showBlockScreen);

    void BuyHCPack(const Ptr<StoreItemHcMetaModel>& item);
    /// Does nothing while another purchase, or its message, is open. Waits for the store without a time
    /// limit.
    Task<> ProcessPurchase(std::function<bool()> canBuy, std::function<void()> buy);

    /// True at the next purchase of any product, false at the next failure.
    Task<bool> WaitForPurchaseResult();
    Task<> ShowIAPsDisabled();
    Task<> ShowPurchaseFailed();

private:
    Task<bool> BuyBehindBlockScreen(std::function<void()> buy);
    Task<> ShowMessage(LocalizedStringId header, LocalizedStringId body);

    Ptr<IMetaModel> meta_;
    ShowGenericDialogViewModel showGenericDialog_;
    ShowBlockScreenPurchasing showBlockScreen_;
    bool isProcessing_ = false;
};

/// Grants every completed purchase. It is made before any screen, and so hears of a purchase before they do.
class PurchaseRewardHandler final : public WithCompositeDisposable {
public:
    explicit PurchaseRewardHandler(Ptr<IMetaModel> meta);
};

}  // namespace Tav::Kel
