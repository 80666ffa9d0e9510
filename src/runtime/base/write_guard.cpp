#include "runtime/base/write_guard.h"

#include <mutex>
#include <vector>

namespace Tav::WriteGuard {
namespace {

namespace fs = std::filesystem;

struct Guard {
    int id = 0;
    fs::path folder;
    std::function<void(const fs::path&)> check;
};

/// Process-wide, as the files are; a game installs one for its data folder while it runs.
struct Guards {
    std::mutex lock;
    std::vector<Guard> list;
    int lastId = 0;
};

Guards& All() {
    static Guards guards;
    return guards;
}

fs::path FolderOf(const fs::path& file) {
    return fs::absolute(file).lexically_normal().parent_path();
}

}  // namespace

Disposable Install(fs::path folder, std::function<void(const fs::path& file)> check) {
    Guards& guards = All();
    const std::scoped_lock held(guards.lock);
    const int id = ++guards.lastId;
    // A folder given with a trailing separator is the same folder.
    guards.list.push_back({id, FolderOf(fs::absolute(folder) / "file"), std::move(check)});
    return MakeDisposable([id] {
        Guards& guards = All();
        const std::scoped_lock held(guards.lock);
        std::erase_if(guards.list, [id](const Guard& guard) { return guard.id == id; });
    });
}

void Check(const fs::path& file) {
    std::vector<std::function<void(const fs::path&)>> checks;
    {
        Guards& guards = All();
        const std::scoped_lock held(guards.lock);
        if (guards.list.empty()) return;
        const fs::path folder = FolderOf(file);
        for (const Guard& guard : guards.list) {
            if (guard.folder == folder) checks.push_back(guard.check);
        }
    }
    // Outside the lock: a check may write in its folder, and be asked again meanwhile.
    for (const auto& check : checks) check(file);
}

}  // namespace Tav::WriteGuard
