// What a widget announces. Listeners run in the order they were added. One that is added during an
// announcement waits for the next; one that is removed is not called again. An exception ends the
// announcement and reaches whoever caused it. A listener may destroy the widget.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/base/disposable.h"

namespace Tav {

/// Names a listener within its event; 0 is none.
using ListenerId = std::uint64_t;

template <class... Args>
class WidgetEvent {
public:
    using Listener = std::function<void(Args...)>;

    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent&) = delete;
    WidgetEvent& operator=(const WidgetEvent&) = delete;

    ListenerId AddListener(Listener listener) {
        if (!entries_) {
            entries_ = std::make_shared<Entries>();
        }
        entries_->push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(listener)}));
        return lastId_;
    }

    void RemoveListener(ListenerId id) { Remove(entries_, id); }

    /// Listens until the result is disposed, which may be after the widget is gone.
    [[nodiscard]] Disposable Subscribe(Listener listener) {
        const ListenerId id = AddListener(std::move(listener));
        return MakeDisposable([entries = std::weak_ptr(entries_), id] { Remove(entries.lock(), id); });
    }

    void Invoke(Args... arguments) const {
        if (!entries_) {
            return;
        }
        for (const auto& entry : Entries(*entries_)) {
            if (entry->id != 0) {
                entry->listener(arguments...);
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    static void Remove(const std::shared_ptr<Entries>& entries, ListenerId id) {
        for (std::size_t i = 0; entries && i < entries->size(); ++i) {
            if (const auto entry = (*entries)[i]; entry->id == id) {
                entry->id = 0;
                entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<Entries> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace Tav
