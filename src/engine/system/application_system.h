// The module behind `Application`: the folders and their lock, pause, focus and the wish to quit.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/system/application.h"
#include "runtime/base/disposable.h"
#include "runtime/base/file_descriptor.h"
#include "runtime/reactive/subject.h"

namespace Tav {

class ApplicationSystem final : public EngineModule {
public:
    /// Throws if another process holds the data folder. One that cannot be written does not stop the
    /// engine: the game tells the player.
    explicit ApplicationSystem(Engine& engine);
    ~ApplicationSystem() override;

    /// Makes the folders and takes the lock, unless that is done. The failure, or null. Throws if
    /// another process holds the data folder.
    std::exception_ptr OpenFolders();
    /// Why the lock taken is no longer this process's, naming the data folder, or null. A lock file that is
    /// gone is made and taken again.
    std::exception_ptr CheckLock();

    /// Announces the changes of pause and focus that were reported since the last frame.
    void AnnounceChanges();
    /// Announces a change at once. An application that is quitting does not resume.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    std::filesystem::path dataFolder;
    std::filesystem::path cacheFolder;
    int targetFrameRate = 60;
    std::optional<int> exitCode;
    bool isPaused = false;
    bool isFocused = true;
    Subject<bool> pauseChanges;
    Subject<bool> focusChanges;
    std::vector<std::function<void()>> pendingChanges;

    /// Of `Application::KeepInDataFolder`.
    struct Keeper {
        int id = 0;
        Application::KeptTurn turn = Application::KeptTurn::TheSave;
        std::function<void()> write;
    };
    std::vector<Keeper> keepers;
    int lastKeeperId = 0;

private:
    /// Writes every kept file into the folder whose lock was made again; the failure, or null.
    std::exception_ptr TakeBack();

    /// Why the data folder's path no longer leads where it led when the lock was taken, or null.
    std::exception_ptr CheckPlace() const;

    FileDescriptor lockFile_;
    /// Where the data folder's path led, every link along it followed, when the lock was taken.
    std::filesystem::path place_;
    bool areFoldersOpen_ = false;
    bool isFolderWhole_ = true;  ///< False from a lock made again until the kept files are all written.
    bool isTakingBack_ = false;
    Disposable writeGuard_;
};

}  // namespace Tav
