#include "engine/system/application.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/input/input_system.h"
#include "engine/scene/scene_system.h"
#include "engine/system/application_system.h"
#include "engine/system/engine_log.h"
#include "engine/system/guarded.h"
#include "engine/system/window_system.h"
#include "runtime/base/data_file.h"
#include "runtime/base/file_failure.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view LockName = ".lock";

fs::path UserFolder(const char* variable, const char* belowHome) {
    if (const char* folder = std::getenv(variable); folder && fs::path(folder).is_absolute()) {
        return folder;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / belowHome;
    }
    const passwd* user = getpwuid(getuid());
    if (!user) {
        throw IOException("The user's home folder is unknown");
    }
    return fs::path(user->pw_dir) / belowHome;
}

ApplicationSystem& System() {
    return GetModule<ApplicationSystem>();
}

}  // namespace

ApplicationSystem::ApplicationSystem(Engine& engine)
    : dataFolder(engine.options().dataFolder), cacheFolder(engine.options().cacheFolder) {
    if (dataFolder.empty()) {
        dataFolder = UserFolder("XDG_DATA_HOME", ".local/share") / engine.options().identifier;
    }
    if (cacheFolder.empty()) {
        cacheFolder = UserFolder("XDG_CACHE_HOME", ".cache") / engine.options().identifier;
    }
    if (const std::exception_ptr failure = OpenFolders()) {
        EngineLog::Warning(Describe(failure));
    }
    writeGuard_ = DataFile::GuardFolder(dataFolder, [this](const fs::path& file) {
        // The lock itself is the guard's to make, and to make again.
        if (file.filename() == LockName) return;
        if (!lockFile_) {
            // With no lock held, a second start may be writing here too: the lock is tried again, and while
            // whatever stands at its name keeps it from being taken, nothing else is written. A folder that
            // takes no file at all is named as it is, and its writes fail on their own.
            const std::exception_ptr failure = OpenFolders();
            struct stat there{};
            if (!lockFile_ && failure && lstat((dataFolder / LockName).c_str(), &there) == 0) {
                std::rethrow_exception(failure);
            }
        }
        if (const std::exception_ptr lost = CheckLock()) std::rethrow_exception(lost);
    });
}

ApplicationSystem::~ApplicationSystem() = default;

std::exception_ptr ApplicationSystem::OpenFolders() {
    if (areFoldersOpen_) {
        return CheckLock();
    }
    const auto notWritable = [this](int error) {
        return std::make_exception_ptr(
            IOException(fmt::format("The data folder {} cannot be written", dataFolder.string()),
                        FileFailure(dataFolder, error)));
    };
    std::error_code error;
    if (!lockFile_) {
        // If this fails, so does the lock, which names the folder.
        fs::create_directories(dataFolder, error);
        // The kernel drops the lock with the process, so a crash leaves none behind.
        try {
            lockFile_ = DataFile::OpenToWrite(dataFolder / LockName, O_RDWR | O_CREAT, 0600);
        } catch (const IOException&) {
            // Whatever stands in the lock's place, a file that may not be opened say, is named; where nothing
            // does, the folder that takes no file is.
            struct stat there{};
            if (lstat((dataFolder / LockName).c_str(), &there) == 0) {
                return std::current_exception();
            }
            return notWritable(FailureCode(std::current_exception()).value());
        }
        if (flock(lockFile_.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            lockFile_.Close();
            throw IOException(fmt::format("{} is running already, with the data folder {}",
                                          Engine::Current().options().title, dataFolder.string()));
        }
        // A link on the way, as the player may have set up, is part of the place; one that appears later is
        // not.
        place_ = fs::canonical(dataFolder, error);
        if (error) place_ = fs::absolute(dataFolder).lexically_normal();
    }
    if (std::exception_ptr lost = CheckLock()) {
        return lost;
    }
    // A lock left by an earlier run opens also in a folder that has become read-only since.
    if (faccessat(AT_FDCWD, dataFolder.c_str(), W_OK, AT_EACCESS) != 0) {
        return notWritable(errno);
    }
    if (fs::create_directories(cacheFolder, error); error) {
        return std::make_exception_ptr(
            IOException(fmt::format("The cache folder {} cannot be made", cacheFolder.string()),
                        FileFailure(cacheFolder, error)));
    }
    areFoldersOpen_ = true;
    return nullptr;
}

std::exception_ptr ApplicationSystem::CheckLock() {
    if (!lockFile_) {
        return nullptr;
    }
    if (std::exception_ptr elsewhere = CheckPlace()) {
        return elsewhere;
    }
    // The lock is on the file, not on its name: a folder removed and made again by another start names
    // that one's file, and this process holds a lock on one that is gone.
    const fs::path path = dataFolder / LockName;
    struct stat held{};
    struct stat named{};
    if (fstat(lockFile_.Get(), &held) != 0) {
        return nullptr;
    }
    if (lstat(path.c_str(), &named) == 0) {
        if (named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            return isFolderWhole_ || isTakingBack_ ? nullptr : TakeBack();
        }
    } else if (errno == ENOENT && isTakingBack_) {
        // Removed again while its files were written back: the rest would go into a folder without them, and
        // with no lock. The next change takes the new one back whole.
        return std::make_exception_ptr(
            IOException(fmt::format("The data folder {} was removed while its files were written again",
                                    dataFolder.string()),
                        FileFailure(dataFolder, ENOENT)));
    } else if (errno == ENOENT) {
        // No other start has been there, as every one makes the file: the folder was made again by hand, say.
        FileDescriptor renewed;
        try {
            renewed = DataFile::OpenToWrite(path, O_RDWR | O_CREAT | O_EXCL, 0600);
        } catch (const IOException&) {
            if (FailureCode(std::current_exception()) != std::errc::file_exists) {
                return nullptr;  // No folder, or none that takes a file: its files fail on their own.
            }
        }
        if (renewed && flock(renewed.Get(), LOCK_EX | LOCK_NB) == 0) {
            lockFile_ = std::move(renewed);
            isFolderWhole_ = false;
            return TakeBack();
        }
    } else {
        return nullptr;  // A folder that cannot be looked into may still be this process's.
    }
    return std::make_exception_ptr(
        IOException(fmt::format("The data folder {} is no longer this game's: its lock is held by another",
                                dataFolder.string()),
                    FileFailure(dataFolder, EBUSY)));
}

std::exception_ptr ApplicationSystem::CheckPlace() const {
    // A folder replaced by a link, or one on its way, would take the game's files to wherever that leads:
    // even to the folder itself, moved away, it is not where the game was started.
    std::error_code error;
    const fs::path place = fs::canonical(dataFolder, error);
    if (error || place == place_) {
        return nullptr;  // A folder that is gone takes no file; none is written.
    }
    return std::make_exception_ptr(
        IOException(fmt::format("The data folder {} is no longer this game's: it leads to {} now",
                                dataFolder.string(), place.string()),
                    FileFailure(dataFolder, EBUSY)));
}

std::exception_ptr ApplicationSystem::TakeBack() {
    isTakingBack_ = true;
    try {
        // A keeper may drop itself, or another, as it writes.
        const std::vector<Keeper> inTurn = keepers;
        using enum Application::KeptTurn;
        for (const Application::KeptTurn turn : {BeforeTheSave, TheSave, Last}) {
            for (const Keeper& keeper : inTurn) {
                if (keeper.turn == turn) keeper.write();
            }
        }
    } catch (...) {
        isTakingBack_ = false;
        return std::current_exception();
    }
    isTakingBack_ = false;
    isFolderWhole_ = true;
    return nullptr;
}

void ApplicationSystem::AnnounceChanges() {
    for (const std::function<void()>& change : std::exchange(pendingChanges, {})) {
        change();
    }
}

void ApplicationSystem::SetPaused(bool paused) {
    if (paused != isPaused && (paused || !exitCode)) {
        isPaused = paused;
        GetModule<SceneSystem>().AnnouncePause(paused);
        Guarded([&] { pauseChanges.OnNext(paused); });
    }
}

void ApplicationSystem::SetFocused(bool focused) {
    if (std::exchange(isFocused, focused) != focused) {
        GetModule<SceneSystem>().AnnounceFocus(focused);
        Guarded([&] { focusChanges.OnNext(focused); });
    }
}

const std::string& Application::productName() {
    return Engine::Current().options().title;
}

const std::string& Application::identifier() {
    return Engine::Current().options().identifier;
}

const std::string& Application::version() {
    return Engine::Current().options().version;
}

std::string Application::platform() {
    return "Linux";
}

const fs::path& Application::persistentDataPath() {
    return System().dataFolder;
}

const fs::path& Application::temporaryCachePath() {
    return System().cacheFolder;
}

std::exception_ptr Application::CheckFolders() {
    return System().OpenFolders();
}

std::exception_ptr Application::CheckLock() {
    return System().CheckLock();
}

Disposable Application::KeepInDataFolder(std::function<void()> writeAsItStood, KeptTurn turn) {
    const int id = ++System().lastKeeperId;
    System().keepers.push_back({id, turn, std::move(writeAsItStood)});
    return MakeDisposable([id] {
        if (ApplicationSystem* system = TryGetModule<ApplicationSystem>()) {
            std::erase_if(system->keepers,
                          [id](const ApplicationSystem::Keeper& keeper) { return keeper.id == id; });
        }
    });
}

int Application::targetFrameRate() {
    return System().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    System().targetFrameRate = framesPerSecond;
}

void Application::Quit(int exitCode) {
    System().exitCode = System().exitCode.value_or(exitCode);
}

bool Application::isQuitting() {
    return System().exitCode.has_value();
}

bool Application::isPaused() {
    return System().isPaused;
}

bool Application::isFocused() {
    return System().isFocused;
}

Observable<bool> Application::pauseChanges() {
    return System().pauseChanges;
}

Observable<bool> Application::focusChanges() {
    return System().focusChanges;
}

void Application::InjectPause(bool paused) {
    System().pendingChanges.emplace_back([paused] { System().SetPaused(paused); });
}

void Application::InjectFocus(bool focused) {
    if (!focused) {
        GetModule<InputSystem>().ReleaseEverything();
    }
    System().pendingChanges.emplace_back([focused] { System().SetFocused(focused); });
}

void Application::OpenUrl(const std::string& url) {
    // Links may come from downloaded settings, and the desktop would run or open whatever else it is given.
    const std::string lowered = ToLower(url);
    if (!lowered.starts_with("https://") && !lowered.starts_with("http://") &&
        !lowered.starts_with("mailto:")) {
        EngineLog::Warning(fmt::format("'{}' is not a link that can be opened", url));
        return;
    }
    EngineLog::Info(fmt::format("Opening {}", url));
    if (const auto& openUrl = Engine::Current().options().openUrl) {
        openUrl(url);
    } else {
        GetModule<WindowSystem>().OpenUrl(url);
    }
}

std::string Application::clipboardText() {
    return GetModule<WindowSystem>().clipboardText();
}

void Application::SetClipboardText(const std::string& text) {
    GetModule<WindowSystem>().SetClipboardText(text);
}

}  // namespace Tav
