#include <algorithm>
#include <deque>

#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "runtime/base/data_file.h"
#include "runtime/base/format.h"
#include "runtime/base/kept_aside.h"
#include "runtime/base/text.h"
#include "sdk/local/local_dialog.h"
#include "sdk/local/local_log.h"
#include "sdk/local/stand_ins.h"
#include "sdk/sdk.h"

namespace Tav {
namespace {

/// What the store remembers across runs, in a file that is always whole.
struct KeptPurchases {
    static constexpr char kGrantMark = '#';

    std::vector<std::string> productIds;  ///< Of the purchases that nobody has acknowledged, one a line.
    std::string lastGrantId;              ///< On a line that starts with the mark.
    bool isOnDisk = false;

    static std::filesystem::path File() { return Application::persistentDataPath() / "store_purchases.txt"; }

    static KeptPurchases Read() {
        KeptPurchases kept;
        if (!IsTaken(File())) return kept;
        kept.isOnDisk = true;
        for (const std::string& line :
             Split(DataFile::ReadAllText(File(), DataFile::ServiceDataBound), '\n')) {
            if (line.starts_with(kGrantMark)) {
                kept.lastGrantId = line.substr(1);
            } else if (!line.empty()) {
                kept.productIds.push_back(line);
            }
        }
        return kept;
    }

    void Write() {
        DataFile::Replace(File(), AsBytes(kGrantMark + lastGrantId + '\n' + Join("\n", productIds)));
        isOnDisk = true;
    }
};

bool RemoveOne(std::vector<std::string>& ids, const std::string& id) {
    const auto found = std::ranges::find(ids, id);
    if (found == ids.end()) return false;
    ids.erase(found);
    return true;
}

bool IsListed(const std::string& productId) {
    return Sdk().settings->isStoreAvailable && Sdk().settings->storePrices.contains(productId);
}

StoreProduct DescribeProduct(const std::string& productId) {
    const Decimal* listed = FindValue(Sdk().settings->storePrices, productId);
    const Decimal price = listed ? *listed : Decimal();
    return {productId, "$" + ToText(price, "F2"), (price * Decimal(1'000'000)).ToInt64(), "USD"};
}

class LocalStore final : public IStoreSdk {
public:
    // The store's file goes back into a folder taken back before the saved game. A kill between any two of
    // the take-back's writes then leaves the file without the save, which starts a new game that gets the
    // open purchases, or both, and never the save without the file: that would lose every purchase that was
    // paid for and not yet granted, and the last grant's id. Only a save that holds a grant that the file
    // still holds open needs the preferences' note of that grant beside it, which comes last; so an
    // acknowledgement counts as kept from the moment that it is asked (see `Acknowledge`).
    LocalStore()
        : keeper_(Application::KeepInDataFolder(
              [this] {
                  if (kept_) kept_->Write();
              },
              Application::KeptTurn::BeforeTheSave)) {
        // Read as the game boots, before the saved game, so that a folder made again from then on gets it
        // back. A file that cannot be read now is read, and its failure told, when it is first needed.
        try {
            Kept();
        } catch (const IOException&) {
        }
    }

    bool isAvailable() const override { return Sdk().settings->isStoreAvailable; }

    void RequestProducts(const std::vector<std::string>& productIds) override {
        if (!isAvailable()) {
            Answer([](IStoreReceiver& bank) { bank.OnProductsError("The store is not available"); });
            return;
        }
        std::vector<StoreProduct> products;
        for (const std::string& id : productIds) {
            if (IsListed(id)) products.push_back(DescribeProduct(id));
        }
        Answer([products](IStoreReceiver& bank) { bank.OnProductsReceived(products); });
    }

    void Purchase(const std::string& productId) override {
        if (!IsListed(productId)) {
            End(&IStoreReceiver::OnPurchaseFailed, productId, "The product is not on sale");
        } else if (dialog_ && dialog_->isActiveAndEnabled()) {
            End(&IStoreReceiver::OnPurchaseFailed, productId, "Another purchase is open");
        } else {
            Ask(productId);
        }
    }

    void RestorePurchases() override {
        // The file is read only when the answer is due, so that nothing acknowledged meanwhile comes again.
        Answer([this](IStoreReceiver&) {
            for (const std::string& id : PurchasesToRestore()) {
                if (IStoreReceiver* bank = receiver.Get()) {
                    bank->OnPurchaseSucceeded({id, DescribeProduct(id), "Restored"});
                }
            }
        });
        Answer([](IStoreReceiver& bank) { bank.OnRestoreCompleted(); });
    }

    /// Asked once the grant is saved. It counts from now on, even if the file cannot be written: the next
    /// start acknowledges again what the file still holds open, and nothing in this run delivers the purchase
    /// again.
    void Acknowledge(const std::string& productId, const std::string& grantId) override {
        KeptPurchases kept = Kept();
        const bool isRepeat = std::exchange(kept.lastGrantId, grantId) == grantId;
        if (isRepeat || !RemoveOne(kept.productIds, productId)) return;
        kept_ = std::move(kept);
        kept_->Write();
    }

private:
    using Outcome = void (IStoreReceiver::*)(const StorePurchase&);

    void Ask(const std::string& productId) {
        dialog_ = &LocalDialog::Open("StoreDialog");
        dialog_->SetText("Price", DescribeProduct(productId).priceText);
        dialog_->CloseWith("ConfirmPurchase", [self = Share(this), productId] { self->Confirm(productId); });
        dialog_->CloseWith("CancelPurchase", [self = Share(this), productId] {
            self->End(&IStoreReceiver::OnPurchaseCancelled, productId, "Cancelled");
        });
    }

    /// The purchase is on the disk before anybody hears of it. One that cannot be kept takes nothing, and the
    /// player also hears why, as of every file of the data folder that cannot be written.
    void Confirm(const std::string& productId) {
        try {
            KeptPurchases kept = Kept();
            kept.productIds.push_back(productId);
            kept.Write();
            kept_ = std::move(kept);
        } catch (const IOException& error) {
            End(&IStoreReceiver::OnPurchaseFailed, productId, error.Message());
            EngineLog::LogException(std::current_exception());
            return;
        }
        unreported_.push_back(productId);
        Sdk().Later([self = Share(this)] { self->unreported_.pop_front(); });
        End(&IStoreReceiver::OnPurchaseSucceeded, productId, "Purchased");
    }

    /// Without those whose first report is still on its way: they would be granted twice.
    std::vector<std::string> PurchasesToRestore() {
        std::vector<std::string> ids = Kept().productIds;
        for (const std::string& id : unreported_) RemoveOne(ids, id);
        return ids;
    }

    void End(Outcome outcome, const std::string& productId, const std::string& description) {
        LocalLog::Services("store", productId + ": " + description);
        const StorePurchase purchase{productId, DescribeProduct(productId), description};
        Answer([outcome, purchase](IStoreReceiver& bank) { (bank.*outcome)(purchase); });
    }

    /// Goes to whoever is the receiver when the answer is due.
    void Answer(std::function<void(IStoreReceiver&)> answer) {
        Sdk().Later([self = Share(this), answer = std::move(answer)] {
            if (IStoreReceiver* bank = self->receiver.Get()) answer(*bank);
        });
    }

    /// The file as it stands, read from the disk until it is found there or written, and from then on kept
    /// here: a folder made again in play, which is empty until it is taken back, does not hold it.
    KeptPurchases Kept() {
        if (kept_) return *kept_;
        KeptPurchases read = KeptPurchases::Read();
        if (read.isOnDisk) kept_ = read;
        return read;
    }

    Handle<LocalDialog> dialog_;
    std::deque<std::string> unreported_;
    std::optional<KeptPurchases> kept_;
    Disposable keeper_;
};

}  // namespace

Ptr<IStoreSdk> StandIns::Store() {
    return Make<LocalStore>();
}

}  // namespace Tav
