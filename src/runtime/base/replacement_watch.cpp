#include "runtime/base/replacement_watch.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Tav {
namespace {

struct Watchers {
    std::mutex lock;
    int lastId = 0;
    /// Shared, so that a watcher called outside the lock keeps what it changes in itself.
    std::vector<std::pair<int, std::shared_ptr<ReplacementWatcher>>> list;
};

Watchers& TheWatchers() {
    static Watchers watchers;
    return watchers;
}

}  // namespace

void BeforeReplacing(const std::filesystem::path& target) {
    Watchers& watchers = TheWatchers();
    std::vector<std::pair<int, std::shared_ptr<ReplacementWatcher>>> list;
    {
        const std::scoped_lock guard(watchers.lock);
        if (watchers.list.empty()) return;
        list = watchers.list;
    }
    // Outside the lock, so that a watcher may watch or stop watching.
    for (const auto& [id, watcher] : list) (*watcher)(target);
}

Disposable WatchReplacements(ReplacementWatcher watcher) {
    Watchers& watchers = TheWatchers();
    const std::scoped_lock guard(watchers.lock);
    const int id = ++watchers.lastId;
    watchers.list.emplace_back(id, std::make_shared<ReplacementWatcher>(std::move(watcher)));
    return MakeDisposable([id] {
        Watchers& all = TheWatchers();
        const std::scoped_lock removal(all.lock);
        std::erase_if(all.list, [id](const auto& entry) { return entry.first == id; });
    });
}

}  // namespace Tav
