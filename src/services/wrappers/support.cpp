/*
 * Bridges the support desk's callbacks to reactive streams. A one-minute timer asks the desk for
 * new tickets, and its answers come back through the receiver set in the constructor. Show stores
 * the open dialog's subject in showSubject_; a close or an error takes it out and ends the stream.
 */
#include "services/wrappers/support.h"

#include <set>

#include "sdk/sdk.h"

namespace Tav {

QuillonSupport::QuillonSupport() : desk_(Sdk().support) {
    Add(desk_->receiver.Set(*this));
    AddTo(newTickets_, *this);
}

Observable<std::string> QuillonSupport::ticketsError() const {
    // Each subscriber gets its own copy of the predicate, and so its own memory.
    return onTicketsError_.Where([seen = std::set<std::string>()](const std::string& error) mutable {
        return seen.insert(error).second;
    });
}

void QuillonSupport::Init() {
    Observables::Interval(TimeSpan::FromMinutes(1)).Subscribe(*this, [this] {
        if (!showSubject_) desk_->CheckNewTickets();
    });
}

Observable<Unit> QuillonSupport::Show() {
    if (showSubject_) throw QuillonSupportException("QuillonSupport dialog is already opened.");
    newTickets_.SetValue(false);
    // Stored before the desk is asked to open, so a callback that arrives during ShowDialog
    // already finds it.
    const Subject<> dialog = showSubject_.emplace();
    desk_->ShowDialog();
    return dialog;
}

void QuillonSupport::onQuillonSupportDialogClosed() {
    // The timer skips its checks while the dialog is open, so this one catches up.
    desk_->CheckNewTickets();
    // The field is emptied before anyone is notified, so a subscriber may call Show again from its
    // handler without meeting the exception.
    if (const std::optional<Subject<>> dialog = std::exchange(showSubject_, std::nullopt)) {
        dialog->OnNext();
        dialog->OnCompleted();
    }
}

void QuillonSupport::onQuillonSupportError(const std::string& error) {
    if (const std::optional<Subject<>> dialog = std::exchange(showSubject_, std::nullopt)) {
        dialog->OnError(std::make_exception_ptr(QuillonSupportException(error)));
    }
}

}  // namespace Tav
