/*
 * Loads and saves the game state as JSON, and remembers the text last read or written in
 * `stored_`, from which the keeper can put the file back. Loading either decodes the file and
 * fills its gaps, or moves an unusable one aside and writes a new game in its place.
 */
#include "rules/state/game_state_serialization.h"

#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "foundation/files/save_file.h"
#include "foundation/json/json_codec.h"
#include "rules/rules/play_rules.h"
#include "rules/state/damaged_save_notice.h"
#include "rules/state/game_state_initializer.h"
#include "runtime/base/data_file.h"
#include "runtime/base/format.h"
#include "runtime/base/kept_aside.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/sync/entity_ref_converters.h"

namespace Tav::Kel {

namespace fs = std::filesystem;

Ptr<IJSON> CreateSavedGameCodec(Ptr<IReference> reference) {
    return Make<JSONCodec>(JSONCodecOptions{
        .converters = {Make<IListConverter>(), Make<IDictionaryConverter>(),
                       Make<EntityRefConverter>(std::move(reference)), Make<EntityRefIdConverter>()},
        .ignoreUnknownIVars = true,
    });
}

// `keeper_` is the last member and so is destroyed first: its callback uses `stored_` through
// `this`, which must outlive it. Nothing is written back before the first load or save.
GameStateSerialization::GameStateSerialization(Ptr<IJSON> json, OfflineGameStateFactory gameStateFactory,
                                               AnalyticsRules& analyticsRules)
    : json_(std::move(json)),
      gameStateFactory_(std::move(gameStateFactory)),
      analyticsRules_(analyticsRules),
      keeper_(Application::KeepInDataFolder(
          [this] {
              if (stored_) SaveFile::WriteAllText(stored_->path, stored_->text);
          },
          Application::KeptTurn::TheSave)) {
    // Without its member lists, every state would read as empty and be written as "{}".
    RegisterGameStateTypes(TypeRegistry::Global());
}

// The key and the player id are joined without a separator: id "7" gives
// "offlineGameState_v47.json".
fs::path GameStateSerialization::SavePath() {
    return Application::persistentDataPath() / (GameStateID_Key + PlayRules::playerId() + ".json");
}

GameState GameStateSerialization::LoadGameStateFrom(const fs::path& pathName) const {
    GameState initial = gameStateFactory_();
    if (std::optional<GameState> stored = ReadOrMoveAside(pathName)) {
        // The filled values are not written here; they reach the file with the next save.
        GameStateInitializer::FillMissing(*stored, initial);
        return std::move(*stored);
    }
    initial.version = Application::version();
    Write(pathName, initial);
    return initial;
}

std::optional<GameState> GameStateSerialization::ReadOrMoveAside(const fs::path& pathName) const {
    if (!IsTaken(pathName)) return std::nullopt;
    // A link is never followed: what it leads to may be anybody's, or nothing for now.
    std::string reason = "it is a link";
    if (!IsLink(pathName)) {
        // Outside the `try` on purpose: a read error leaves this method as an exception, so the
        // file is not moved aside as damaged.
        const DataFile::Contents read = DataFile::Read(pathName, DataFile::SaveBound);
        reason = Format("it is longer than {0} bytes", DataFile::SaveBound);
        if (read.isWhole) {
            reason = "it holds null";
            try {
                if (auto state = json_->Decode<std::optional<GameState>>(DecodeText(read.bytes))) {
                    // Keeps the text as it was read, without the gaps filled, so that putting it
                    // back does not change the save.
                    stored_ = Stored{pathName, std::string(AsText(read.bytes))};
                    return state;
                }
            } catch (const Exception& error) {
                reason = error.Message();
            }
        }
    }
    DamagedSaveNotice::Post();
    // Has to happen before returning, since the caller then writes a new game to the same path.
    const fs::path keptAs = MoveAside(pathName);
    EngineLog::Warning(
        Format("The saved game cannot be decoded ({0}). It is kept as '{1}', and a new game starts.", reason,
               keptAs.string()));
    return std::nullopt;
}

void GameStateSerialization::SaveGameStateTo(const fs::path& pathName, const GameState& gameState) const {
    // Must precede the encoding in Write, or the file would hold the old play time.
    analyticsRules_.UpdateTotalTimeInGame();
    Write(pathName, gameState);
}

void GameStateSerialization::Write(const fs::path& pathName, const GameState& gameState) const {
    std::string text = json_->Encode(gameState);
    SaveFile::WriteAllText(pathName, text);
    // Set only once the write has succeeded; if it throws, `stored_` still holds the earlier save.
    stored_ = Stored{pathName, std::move(text)};
}

}  // namespace Tav::Kel
