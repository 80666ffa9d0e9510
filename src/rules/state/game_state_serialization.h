// The save file. It always holds a whole earlier or a whole later state, a save that fails throws, and
// nothing that was stored is ever overwritten because it could not be read.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "rules/state/game_state.h"
#include "runtime/base/disposable.h"
#include "runtime/base/object.h"

namespace Tav {
class IJSON;
}

namespace Tav::Kel {

class AnalyticsRules;

/// Makes the saved game of a new player.
using OfflineGameStateFactory = std::function<GameState()>;

/// The codec of the save file and of the per-player preferences.
Ptr<IJSON> CreateSavedGameCodec(Ptr<IReference> reference);

class GameStateSerialization {
public:
    /// The start of the file's name.
    static constexpr const char* GameStateID_Key = "offlineGameState_v4";

    /// While it lives, a data folder taken back gets the save file as it last stood.
    GameStateSerialization(Ptr<IJSON> json, OfflineGameStateFactory gameStateFactory,
                           AnalyticsRules& analyticsRules);
    GameStateSerialization(const GameStateSerialization&) = delete;
    GameStateSerialization& operator=(const GameStateSerialization&) = delete;

    /// The current player's file in the persistent data folder.
    static std::filesystem::path SavePath();

    GameState LoadGameState() const { return LoadGameStateFrom(SavePath()); }
    /// Without a file, starts a new game and saves it. A file that is no saved game, or a link, which is
    /// never followed, is first moved aside, to its name plus ".damaged" and a number. A file that cannot be
    /// read throws, and stays as it is.
    GameState LoadGameStateFrom(const std::filesystem::path& pathName) const;

    void SaveGameState(const GameState& gameState) const { SaveGameStateTo(SavePath(), gameState); }
    /// Brings the play time of the rules' state up to date first.
    void SaveGameStateTo(const std::filesystem::path& pathName, const GameState& gameState) const;

private:
    std::optional<GameState> ReadOrMoveAside(const std::filesystem::path& pathName) const;
    void Write(const std::filesystem::path& pathName, const GameState& gameState) const;

    /// A save file as read or written last.
    struct Stored {
        std::filesystem::path path;
        std::string text;
    };

    Ptr<IJSON> json_;
    OfflineGameStateFactory gameStateFactory_;
    AnalyticsRules& analyticsRules_;
    mutable std::optional<Stored> stored_;
    Disposable keeper_;
};

}  // namespace Tav::Kel
