// Real matches on a headless engine, with recorders in place of the views and the HUD.
#pragma once

#include "match/runtime/gameplay_controller.h"
#include "match/runtime/gameplay_delegates.h"
#include "match/runtime/gameplay_factory.h"
#include "match/scripting/flow_script_access.h"
#include "shell/screens/root_view_model.h"
#include "support/rules/rules_test.h"
#include "support/simulation/test_match.h"

namespace Tav::Kel {

class RootExceptionProcessor;

/// What has happened, as lines of text. Scripts add to it with `<Note>`, and the HUD with each change.
std::vector<std::string> TakeNotes();

class TestDialog final : public WithCompositeDisposable, public IRootDialogViewModel {};

/// The player is a lone "tank" with one life, in the mission "mission" on the scene "arena". The enemies
/// "units/Dummy" (100 health) and "units/Scout" (50) stand still, and appear at the points "north", "east"
/// and "west" (two each) and "boss".
class MatchTest : public RulesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Sets `startup` anew. `records` replace those of the same id.
    void Describe(const std::string& records = {}, const std::string& missionAttributes = {});
    /// Describes a mission with this script.
    void DescribeScript(const std::string& script, const std::string& records = {});

    Task<Ptr<Gameplay>> StartLoading() { return factory->LoadGameplay(startup); }
    void Load();
    /// Loads, and plays up to the start of the script.
    void Play();
    /// Waits for the end of the match, and disposes it.
    GameplayResult AwaitResult();

    template <class T>
    static DI::Held<T> Resolve() {
        return GamePlayContainerForFlowScriptAccess::DIScope()->Resolve<T>();
    }
    static World& world() { return *Resolve<WorldProperty>().Value(); }
    static PlayerState& self() { return world().self().state(); }
    /// The scripted units that have appeared and live.
    static std::vector<PlayerState*> Enemies();
    void AwaitEnemies(size_t count);
    void DestroyEnemies();

    /// Empty when nothing is shown.
    std::vector<Ptr<IRootDialogViewModel>> Dialogs() const;

    Ptr<IReference> matchReference;
    GameplayStartupParameters startup;
    Ptr<RootViewModel> root;
    Ptr<GameplayFactoryAsync> factory;
    Ptr<Gameplay> gameplay;
    std::optional<Task<GameplayResult>> playing;
    std::optional<TaskCompletionSource<bool>> reviveAnswer;

private:
    void RegisterMatch(IScopeConfiguration& scope);

    Ptr<ILocalization> localization_;
    Ptr<RootExceptionProcessor> exceptionProcessor_;
    int scriptCount_ = 0;
};

}  // namespace Tav::Kel
