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
class IMetaModel;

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
    /// How many stages of the region the saved game held as cleared when the run began, before any of its
    /// wins. None in what was stored without it: the best is then read again when the run resumes.
    std::optional<int> regionBestBefore;
};

/// Whether a run resumed from `run` has a stage to play beyond the one that it had won.
bool HasStageLeft(const LastGameProgressState& run);

/// Each change is written through at once, and throws, changing nothing, when it cannot be.
class ILastGameProgression : public virtual Object {
public:
    /// None also when what is stored no longer decodes, and while a note of SetProgressOnceSaved stands: the
    /// run may or may not have moved past its stage until the note is settled.
    virtual std::optional<LastGameProgressState> progress() const = 0;
    /// Also settles what SetProgressOnceSaved noted.
    virtual void SetProgress(const std::optional<LastGameProgressState>& state) = 0;
    /// Called just before a stage's result is saved, with what the run becomes with it; none when the run
    /// ends there. Until SetProgress follows, a start that finds that result in the saved game takes the run
    /// as it is given here, and one that does not keeps the run as it was. For a result that saves nothing
    /// but the end of the extra-damage booster, `byTheBoostersEnd` has the start look for that instead.
    virtual void SetProgressOnceSaved(const std::optional<LastGameProgressState>& state,
                                      bool byTheBoostersEnd = false) = 0;
    /// Settles what SetProgressOnceSaved noted in an earlier run of the game, by the saved game. When that
    /// cannot be written, throws and leaves the note for the next try.
    virtual void SettleNote() = 0;
};

/// What a region run becomes once the saved game holds the result of its latest stage.
struct PendingProgress {
    int64_t matchesBefore = 0;  ///< The saved game's count of applied results before that one.
    std::optional<LastGameProgressState> state;
    /// The result saves nothing but the extra-damage booster's end, which was active when this was noted.
    bool byTheBoostersEnd = false;
};

/// In the player's preferences, written through at once. The preferences and the saved game are two files,
/// replaced one after the other, so a run is moved past a stage in two steps: what it will become is noted
/// before the stage's result is saved, and taken once that is done. A start that finds the note settles it
/// by the saved game's count of results, or by its booster for a result that saves only the booster's end: a
/// stage is thus neither paid twice nor paid and lost to the run.
class LastGameProgression final : public ILastGameProgression {
public:
    static constexpr const char* FileNameProgression = "RegionGamePlayProgression";
    static constexpr const char* PendingKey = "RegionGamePlayPendingProgression";

    LastGameProgression(Ptr<ILocalClientPrefs> prefs, Ptr<IMetaModel> meta);

    std::optional<LastGameProgressState> progress() const override;
    void SetProgress(const std::optional<LastGameProgressState>& state) override;
    void SetProgressOnceSaved(const std::optional<LastGameProgressState>& state,
                              bool byTheBoostersEnd = false) override;
    void SettleNote() override;

private:
    std::optional<PendingProgress> Note() const;
    /// Makes the change and saves the preferences; puts both keys back as they were if that fails.
    void Write(const std::function<void()>& change);
    int64_t MatchCount() const;

    Ptr<ILocalClientPrefs> prefs_;
    Ptr<IMetaModel> meta_;
};

void RegisterLastGameProgressState(TypeRegistry& types);

}  // namespace Tav::Kel
