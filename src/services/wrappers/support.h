// The support desk: its dialog, and whether answers wait there.
#pragma once

#include <optional>

#include "runtime/reactive/reactive_property.h"
#include "sdk/publisher_sdk.h"

namespace Tav {

struct QuillonSupportException : Exception {
    using Exception::Exception;
};

class IQuillonSupport : public virtual IDisposable {
public:
    /// True while unread answers wait.
    virtual ReadOnlyReactiveProperty<bool> newTickets() const = 0;
    /// Each text reaches a subscriber once.
    virtual Observable<std::string> ticketsError() const = 0;
    /// Starts looking for answers every minute.
    virtual void Init() = 0;
    /// Opens the dialog at once. The stream has one value when it closes, or fails. Throws while it is open.
    virtual Observable<Unit> Show() = 0;
    virtual void AddExtraParam(const std::string& json) = 0;
};

class QuillonSupport final : public IQuillonSupport, public WithCompositeDisposable, public ISupportReceiver {
public:
    QuillonSupport();

    ReadOnlyReactiveProperty<bool> newTickets() const override { return newTickets_; }
    Observable<std::string> ticketsError() const override;
    void Init() override;
    Observable<Unit> Show() override;
    void AddExtraParam(const std::string& json) override { desk_->AddExtraParam(json); }

    void onQuillonSupportDialogClosed() override;
    void onQuillonSupportError(const std::string& error) override;
    void onQuillonSupportNewTickets() override { newTickets_.SetValue(true); }
    void onQuillonSupportTicketsError(const std::string& error) override { onTicketsError_.OnNext(error); }

private:
    Ptr<ISupportSdk> desk_;
    ReactiveProperty<bool> newTickets_;
    Subject<std::string> onTicketsError_;
    std::optional<Subject<>> showSubject_;  ///< While the dialog is open.
};

class QuillonSupport_Mock final : public IQuillonSupport {
public:
    ReadOnlyReactiveProperty<bool> newTickets() const override { return newTickets_; }
    Observable<std::string> ticketsError() const override { return Observables::Never<std::string>(); }
    void Init() override {}
    Observable<Unit> Show() override { return Observables::Empty<Unit>(); }
    void AddExtraParam(const std::string&) override {}
    void Dispose() override {}

private:
    ReactiveProperty<bool> newTickets_;
};

}  // namespace Tav
