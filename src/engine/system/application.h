// The running program as the desktop sees it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/base/disposable.h"
#include "runtime/reactive/observable.h"

namespace Tav::Application {

const std::string& productName();
const std::string& identifier();
const std::string& version();
/// The operating system: "Linux".
std::string platform();
constexpr bool isMobilePlatform = false;
constexpr bool isEditor = false;

/// Both exist while the engine lives, unless `CheckFolders` says otherwise. No other process of the
/// game uses the data folder meanwhile.
const std::filesystem::path& persistentDataPath();
const std::filesystem::path& temporaryCachePath();
/// Why a folder cannot be made or written, naming it, or null. Each call tries again until it can.
std::exception_ptr CheckFolders();
/// Why the data folder is no longer this game's, naming it, or null: the file that this process locked has
/// been replaced, as when the folder was removed and another start has made it again, or the folder's path
/// leads elsewhere than when the lock was taken, as through a link put in its place. Nothing is written
/// there then: the file layer asks this before every change to a file of the folder, and refuses it. A lock
/// file that is simply gone, as in a folder made again by hand, is made and taken again, and the folder then
/// gets every kept file (below) before anything else; until it has them all, nothing else is written there.
std::exception_ptr CheckLock();
/// When a kept file is written into a folder taken back, as a kill may come between any two of them.
enum class KeptTurn {
    /// Before the saved game, as what would be lost without it: the purchases not yet granted.
    BeforeTheSave,
    TheSave,
    /// After the rest, as what names the others' files: the preferences, which name the saved game.
    Last,
};

/// Writes a file of the data folder again, as it last stood there, into a folder taken back, in its turn;
/// keepers of one turn go in the order of keeping. Throws IOException. Dropping the result removes the
/// keeper.
[[nodiscard]] Disposable KeepInDataFolder(std::function<void()> writeAsItStood, KeptTurn turn);

/// Frames a second at most; 0 or less leaves the pace to the display.
int targetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// The application pauses, and `Engine::Run` returns, at the end of this frame.
void Quit(int exitCode = 0);
bool isQuitting();

/// Paused means minimised or quitting. Frames go on while paused, slowly, but scaled time stands still.
bool isPaused();
bool isFocused();
/// Changes only, and no replay: there is never a resume without a pause before it.
Observable<bool> pauseChanges();
Observable<bool> focusChanges();
/// What minimising and switching windows do, for tests. Announced in the next frame.
void InjectPause(bool paused);
void InjectFocus(bool focused);

/// Only "http", "https" and "mailto" links are opened; any other is logged as a warning.
void OpenUrl(const std::string& url);

/// The desktop's clipboard with a window, else one of the engine's own.
std::string clipboardText();
void SetClipboardText(const std::string& text);

}  // namespace Tav::Application
