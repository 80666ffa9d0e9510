// What a match leaves behind: for the result screen, and for the next mission of a region run.
#pragma once

#include <optional>

#include "match/runtime/gameplay.h"

namespace Tav {
class Texture2D;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class ILocalClientPrefs;

struct Result {
    GameplayStartupParameters gameplayParams;      ///< As played, with what a region run carried over.
    Ptr<GameResultForPlayer> gameResultForPlayer;  ///< As the rules computed and applied it.
    GameplayResult gameResult;                     ///< Holds that same record in the player's place.
    Ptr<Texture2D> texture;                        ///< The last frame of the match.
    /// Of the last match of a region run: how many stages of the region the saved game held as cleared
    /// when the run began. None outside a run.
    std::optional<int> regionBestBefore;
};

/// A region run as it stood after its last win.
struct LastGameProgressState {
    const RegionRef* region = nullptr;
    const MissionRef* mission = nullptr;  ///< Null in a new run.
    std::vector<const SupplyRef*> perks;
    std::vector<Card> actions;
    float health = 0;       ///< 0 stands for full health.
    bool restored = false;  ///< The run was resumed after an interruption.
    bool reviveUsed = false;
};

class ILastGameProgression : public virtual Object {
public:
    /// None also when what is stored no longer decodes.
    virtual std::optional<LastGameProgressState> progress() const = 0;
    virtual void SetProgress(const std::optional<LastGameProgressState>& state) = 0;
};

/// In the player's preferences, written through at once: a run follows the saved game that it goes with.
class LastGameProgression final : public ILastGameProgression {
public:
    static constexpr const char* FileNameProgression = "RegionGamePlayProgression";

    explicit LastGameProgression(Ptr<ILocalClientPrefs> prefs) : prefs_(std::move(prefs)) {}

    std::optional<LastGameProgressState> progress() const override;
    void SetProgress(const std::optional<LastGameProgressState>& state) override;

private:
    Ptr<ILocalClientPrefs> prefs_;
};

void RegisterLastGameProgressState(TypeRegistry& types);

}  // namespace Tav::Kel
