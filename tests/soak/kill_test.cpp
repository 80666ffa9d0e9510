// The whole game shops in a process of its own, which is killed in the middle of it, again and again on one
// data folder.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "content/meta/progression.h"
#include "engine/system/preferences.h"
#include "match/runtime/gameplay_controller.h"
#include "match/runtime/gameplay_results.h"
#include "meta_screens/starters/match_outcome.h"
#include "meta_screens/starters/mission_gameplay_starter.h"
#include "meta_screens/starters/region_gameplay_starter.h"
#include "playtest/fighter.h"
#include "rules/meta_models/bonus_models.h"
#include "rules/meta_models/meta_model.h"
#include "rules/meta_models/store_models.h"
#include "rules/state/damaged_save_notice.h"
#include "runtime/base/data_file.h"
#include "runtime/base/format.h"
#include "runtime/base/random.h"
#include "runtime/base/replacement_watch.h"
#include "runtime/base/text.h"
#include "shell/persistent_settings.h"
#include "soak/soak.h"
#include "support/app/game_test.h"

namespace Tav::Kel {
namespace {

using Clock = std::chrono::steady_clock;

// The cheapest pack of each kind.
constexpr int64_t GemsPerPack = 100;
constexpr int64_t CoinsPerPack = 500;
constexpr int64_t GemsPerCoinPack = 40;

enum class Event { Loaded, ConfirmingGems, ConfirmedGems, BuyingCoins, BoughtCoins };

/// What the game tells its killer; small enough to cross a pipe whole.
struct Report {
    Event event = Event::Loaded;
    int64_t gems = 0;
    int64_t coins = 0;
};

/// How many packs of one kind the saved game must hold at least, and may hold at most.
struct Bounds {
    int64_t done = 0;
    int64_t begun = 0;

    void Settle(int64_t found) {
        EXPECT_GE(found, done) << "a purchase was lost";
        EXPECT_LE(found, begun) << "a purchase was granted twice";
        done = begun = found;
    }
};

class KillTest : public Testing::GameTest {
protected:
    /// Kills the game `delay` after it has begun its first purchase, and returns how long its first round of
    /// purchases took. Without a delay it gets to the end of that round.
    Clock::duration RunAndKill(std::optional<Clock::duration> delay) {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        const pid_t game = PlayElsewhere([&] { ShopUntilKilled(ends[1]); });
        close(ends[1]);

        std::optional<Clock::time_point> start;
        Clock::duration round{};
        for (Report report; read(ends[0], &report, sizeof report) == sizeof report;) {
            Book(report);
            if (report.event == Event::ConfirmingGems && !start) {
                start = Clock::now();
                if (delay) {
                    std::this_thread::sleep_for(*delay);
                    kill(game, SIGKILL);
                }
            } else if (report.event == Event::BoughtCoins && round == Clock::duration()) {
                round = Clock::now() - *start;
                kill(game, SIGKILL);
            }
        }
        close(ends[0]);
        EXPECT_TRUE(EndedByAKill(game)) << "the game ended by itself";
        return round;
    }

    /// Shows how many of the kills hit the moments that matter.
    void TallyRemains() {
        for (const auto& file : std::filesystem::directory_iterator(folder / "data")) {
            const std::string name = file.path().filename();
            EXPECT_THAT(name, testing::Not(testing::HasSubstr("damaged")));
            if (name.ends_with(".tmp")) {
                ++remains["half-written file"];
            } else if (name == "store_purchases.txt" && ReadAllText(file).find("gems") != std::string::npos) {
                ++remains["open purchase"];
            }
        }
    }

    /// Starts the game in a process of its own, and kills it `delay` after it was begun, or as soon as
    /// `isDue` holds, if that comes first.
    void StartAndKill(Clock::duration delay, const std::function<bool()>& isDue = nullptr) {
        const pid_t game = PlayElsewhere([this] {
            while (true) player->Wait(0.05);
        });
        for (const Clock::time_point end = Clock::now() + delay; Clock::now() < end && !(isDue && isDue());) {
            if (!isDue) std::this_thread::sleep_until(end);
        }
        kill(game, SIGKILL);
        EXPECT_TRUE(EndedByAKill(game)) << "the game ended by itself";
    }

    /// Launches the game in a process of its own and plays it there, under a watchdog. The process is
    /// meant to end by a kill: one that gets to the end of `play`, or fails, exits with 1. `prepare` runs in
    /// that process before the launch.
    pid_t PlayElsewhere(const std::function<void()>& play, const std::function<void()>& prepare = nullptr) {
        const pid_t game = fork();
        if (game < 0) throw IOException("There is no process for the game");
        if (game == 0) {
            try {
                const Watchdog watchdog;
                if (prepare) prepare();
                Launch();
                play();
            } catch (const std::exception& failure) {
                std::cerr << failure.what() << std::endl;
            }
            _exit(1);
        }
        return game;
    }

    /// Waits for the game's process to end, and tells whether a kill ended it.
    static bool EndedByAKill(pid_t game) {
        int status = 0;
        waitpid(game, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    /// Between `from` and `to` seconds.
    Clock::duration Between(RandomGenerator& random, double from, double to) {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(from + (to - from) * random.NextDouble()));
    }

    int64_t Gems() const { return meta().Resolve<PlayRules>()->currencyRules.GetQuantity("hc"); }
    bool IsBoosted() const { return meta().Resolve<IMetaModel>()->cva().IsActiveExtraDamage(); }

    /// The mission that the saved region run last won, or "none".
    std::string RunAt() const {
        const std::optional<LastGameProgressState> run = meta().Resolve<ILastGameProgression>()->progress();
        return run ? Require(run->mission).id.id() : std::string("none");
    }

    /// Takes up the region run that the start offers.
    void Resume() const {
        player->Until("GenericDialog/Title");
        EXPECT_EQ(TextOf("GenericDialog/Title"), "CONTINUE?");
        player->Tap("GenericDialogButtonText");
    }

    /// The stage that a resumable run had won, and the one after it.
    struct ResumableRun {
        std::string resumed;
        std::string next;
    };

    /// Lays out a game whose region run has won the first three stages of region 1 and holds the extra-damage
    /// booster, with the game closed, and copies its folder to `kept`.
    ResumableRun KeepAResumableRunWithTheBooster(const std::filesystem::path& kept) {
        StartInMenu();
        const RegionRef* region = Record<RegionRef>("id_region_1");
        for (int stage = 0; stage <= 2; ++stage) Win(At(region->missions, stage)->id.id());
        meta().Resolve<ILastGameProgression>()->SetProgress(
            LastGameProgressState{.region = region, .mission = At(region->missions, 2)});
        meta().Resolve<IMetaModel>()->cva().GiveExtraDamage();
        // The records go with the game.
        ResumableRun run{At(region->missions, 2)->id.id(), At(region->missions, 3)->id.id()};
        player->Quit();
        player.reset();
        std::filesystem::copy(folder / "data", kept, std::filesystem::copy_options::recursive);
        return run;
    }

    std::filesystem::path SaveFile() const {
        for (const auto& file : std::filesystem::directory_iterator(folder / "data")) {
            const std::string name = file.path().filename();
            if (name.starts_with(GameStateSerialization::GameStateID_Key) && name.ends_with(".json")) {
                return file.path();
            }
        }
        throw PlaytestFailure("there is no saved game");
    }

    /// A replacement of a file, as the game tells it before it is made; or the end that was waited for.
    struct Reached {
        int count = 0;
        bool isTheEnd = false;
        char target[64] = {};
    };

    /// Plays `begin` and then `play` on a copy of the folder `kept`, in a game of its own, telling each
    /// replacement of a file before it is made. The `killAt`th is never made; without that, the game is
    /// killed as soon as `isTheEnd` holds, which is asked from the end of `begin` on.
    std::vector<Reached> PlayUntilKilled(const std::filesystem::path& kept, int killAt,
                                         const std::function<void()>& begin,
                                         const std::function<void()>& play,
                                         const std::function<bool()>& isTheEnd) {
        namespace fs = std::filesystem;
        std::optional<Clock::time_point> filledAt;
        const fs::path data = folder / "data";
        fs::remove_all(data);
        fs::copy(kept, data, fs::copy_options::recursive);
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        const auto tell = [&ends](Reached reached) {
            if (write(ends[1], &reached, sizeof reached) != sizeof reached) _exit(1);
        };
        const auto watchEach = [&] {
            watch_ = WatchReplacements([&, count = 0](const fs::path& target) mutable {
                Reached reached{.count = ++count};
                const std::string name = target.filename();
                (name.starts_with(GameStateSerialization::GameStateID_Key) ? std::string("the save") : name)
                    .copy(reached.target, sizeof reached.target - 1);
                tell(reached);
                if (count != killAt) return;
                if (!fillsTheDisk) kill(getpid(), SIGKILL);
                // This replacement is made, and no file can grow after it.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit nothing{};
                getrlimit(RLIMIT_FSIZE, &nothing);
                nothing.rlim_cur = 0;
                setrlimit(RLIMIT_FSIZE, &nothing);
                filledAt = Clock::now();
            });
        };
        const pid_t game = PlayElsewhere(
            [&] {
                player->expectsErrors = fillsTheDisk;
                std::optional<Disposable> atTheEnd;
                try {
                    begin();
                    atTheEnd = Observables::EveryUpdate().Subscribe([&] {
                        if (filledAt || !isTheEnd()) return;
                        tell({.isTheEnd = true});
                        kill(getpid(), SIGKILL);
                    });
                    play();
                } catch (const PlaytestFailure&) {
                    if (!filledAt) throw;  // The game stopped to say that it cannot save.
                }
                player->Wait(filledAt ? 3 : 5);
                if (filledAt) kill(getpid(), SIGKILL);
            },
            watchEach);
        close(ends[1]);
        std::vector<Reached> reached;
        for (Reached each; read(ends[0], &each, sizeof each) == sizeof each;) reached.push_back(each);
        close(ends[0]);
        EXPECT_TRUE(EndedByAKill(game)) << "the game ended by itself";
        return reached;
    }

    std::map<std::string, int> remains;
    /// In `PlayUntilKilled`, the `killAt`th replacement is made, but then the disk is full, and the game is
    /// killed a while later.
    bool fillsTheDisk = false;

private:
    void Book(const Report& report) {
        switch (report.event) {
            case Event::Loaded: CheckLoadedState(report); break;
            case Event::ConfirmingGems: ++gemPacks_.begun; break;
            case Event::ConfirmedGems: ++gemPacks_.done; break;
            case Event::BuyingCoins: ++coinPacks_.begun; break;
            case Event::BoughtCoins: ++coinPacks_.done; break;
        }
    }

    void CheckLoadedState(const Report& loaded) {
        if (!initial_) initial_ = loaded;
        const int64_t coins = loaded.coins - initial_->coins;
        const int64_t gems = loaded.gems - initial_->gems + coins / CoinsPerPack * GemsPerCoinPack;
        EXPECT_EQ(coins % CoinsPerPack, 0);
        EXPECT_EQ(gems % GemsPerPack, 0) << "coins and their price were not saved together";
        coinPacks_.Settle(coins / CoinsPerPack);
        gemPacks_.Settle(gems / GemsPerPack);
    }

    template <class Item>
    Ptr<Item> CheapestPack() const {
        for (const StoreLayoutMetaModel& page : meta().Resolve<IMetaModel>()->store().GetAllActiveLayouts()) {
            if (const Ptr<Item> item = As<Item>(page.items.front())) return item;
        }
        throw PlaytestFailure("the store has no such pack");
    }

    void Tell(int pipe, Event event) const {
        auto& currencyRules = meta().Resolve<PlayRules>()->currencyRules;
        const Report report{event, currencyRules.GetQuantity("hc"), currencyRules.GetQuantity("sc")};
        if (write(pipe, &report, sizeof report) != sizeof report) _exit(1);
    }

    [[noreturn]] void ShopUntilKilled(int pipe) {
        player->Until(MainMenu);
        player->Wait(0.2);  // The store delivers what is left over.
        Tell(pipe, Event::Loaded);
        while (true) {
            CheapestPack<StoreItemHcMetaModel>()->Buy();
            player->Wait(0.5);
            Tell(pipe, Event::ConfirmingGems);
            player->Tap("ConfirmPurchase");
            Tell(pipe, Event::ConfirmedGems);
            player->Wait(3 * Playtester::FrameSeconds);
            Tell(pipe, Event::BuyingCoins);
            CheapestPack<StoreItemScMetaModel>()->Buy();
            Tell(pipe, Event::BoughtCoins);
        }
    }

    std::optional<Report> initial_;
    Disposable watch_;
    Bounds gemPacks_;
    Bounds coinPacks_;
};

TEST_F(KillTest, LosesNoPurchaseAndGrantsNoneTwice) {
    StartInMenu();
    player->Quit();
    player.reset();

    RandomGenerator random(1);
    Clock::duration round{};
    for (int kills = 0; kills < SizeOf("KEL_KILLS", 2) && !HasFailure(); ++kills) {
        // The pace of a machine changes, so it is taken anew now and then.
        if (kills % 20 == 0) round = RunAndKill(std::nullopt);
        RunAndKill(std::chrono::duration_cast<Clock::duration>(round * random.NextDouble()));
        TallyRemains();
    }
    RunAndKill(Clock::duration());
    for (const auto& [kind, count] : remains) std::cout << Format("{0}: after {1} kills\n", kind, count);
}

// Support staff grant one gem at a time, and the game is killed while it applies them.
TEST_F(KillTest, GrantsEveryBonusOnce) {
    StartInMenu();
    const int64_t gems = Gems();
    player->Quit();
    player.reset();

    constexpr int Bonuses = 200;
    std::string bonuses;
    for (int i = 0; i < Bonuses; ++i) {
        const std::string id = std::to_string(i);
        bonuses += (i ? ",\"b" : "\"b") + id + R"(": {"id": ")" + id + R"(", "code": "hard", "cnt": "1"})";
    }
    WriteAllText(folder / "data" / "server_data.json", R"({"Bonuses": {)" + bonuses + "}}");

    RandomGenerator random(2);
    for (int kills = 0; kills < SizeOf("KEL_KILLS", 2) && !HasFailure(); ++kills) {
        StartAndKill(Between(random, 0.1, 0.5));
    }
    Launch();
    player->Until(MainMenu);
    player->Wait(1);
    EXPECT_EQ(Gems() - gems, Bonuses);
    EXPECT_THAT(ReadAllText(folder / "data" / "server_data.json"), testing::Not(testing::HasSubstr("hard")));
}

// A damaged save is moved aside at the start, and the game is killed about then.
TEST_F(KillTest, KeepsTheNoticeOfADamagedSave) {
    StartInMenu();
    player->Quit();
    player.reset();
    const std::filesystem::path save = SaveFile();
    const std::string whole = ReadAllText(save);
    const std::filesystem::path preferences = folder / "data" / "preferences.txt";

    RandomGenerator random(3);
    for (int kills = 0; kills < SizeOf("KEL_KILLS", 2) && !HasFailure(); ++kills) {
        WriteAllText(save, whole.substr(0, whole.size() / 2));
        StartAndKill(Between(random, 0, 0.3));
        const std::filesystem::path kept = save.string() + ".damaged1";
        if (!std::filesystem::exists(kept)) continue;

        ++remains["damaged file kept"];
        std::string notices = ReadAllText(preferences);
        EXPECT_THAT(notices, testing::HasSubstr(DamagedSaveNotice::Key)) << "after " << kills << " kills";
        std::filesystem::remove(kept);
        // The next round begins without a notice.
        std::string rest;
        for (const std::string& line : Split(notices, '\n')) {
            if (!line.empty() && line.find(DamagedSaveNotice::Key) == std::string::npos) rest += line + "\n";
        }
        WriteAllText(preferences, rest);
    }
    for (const auto& [kind, count] : remains) std::cout << Format("{0}: {1} times\n", kind, count);
}

// A region run's first stage is won or given up, and the game is killed during the second that the loading
// screen waits then.
TEST_F(KillTest, ResumesARegionRunAfterTheStageThatItPaid) {
    StartInMenu();
    player->Quit();
    player.reset();

    /// The matches whose result was applied, and the mission of the saved run, or none.
    const auto saved = [this] {
        Launch();
        player->Until(MainMenu);
        const auto run = meta().Resolve<ILastGameProgression>();
        const std::optional<LastGameProgressState> progress = run->progress();
        const std::pair found(meta().Resolve<PlayRules>()->playerMatchmaking.GetTotalMatchCount(),
                              progress ? std::optional(Require(progress->mission).id.id()) : std::nullopt);
        run->SetProgress(std::nullopt);  // Each round begins a new run.
        player->Quit();
        player.reset();
        return found;
    };
    const std::string first = "id_mission_campaign_1";

    RandomGenerator random(4);
    for (int kills = 0; kills < SizeOf("KEL_KILLS", 2) && !HasFailure(); ++kills) {
        const int matches = saved().first;
        const double afterTheEnd = 1.2 * random.NextDouble();
        const bool givesUp = kills % 3 == 2;
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t game = PlayElsewhere([&] {
            player->Until(MainMenu);
            const auto rules = meta().Resolve<PlayRules>();
            const int before = rules->playerMatchmaking.GetTotalMatchCount();
            meta().Resolve<RegionGameplayStarter>()->Start(Record<RegionRef>("id_region_1"));
            namespace Match = GamePlayContainerForFlowScriptAccess;
            if (!player->WaitFor(&Match::IsReady, 10)) _exit(1);
            const auto results = Match::DIScope()->Resolve<IGameplayResultsHolder>()->gameResults();
            // Counted from the frame in which the result was applied.
            auto framesLeft = static_cast<int>(afterTheEnd / Playtester::FrameSeconds);
            const Disposable killer = Observables::EveryUpdate().Subscribe([&] {
                if (rules->playerMatchmaking.GetTotalMatchCount() == before || framesLeft-- > 0) return;
                const GameResultForPlayer& own = Require(results.Value().at(0));
                const int won = own.place == 1 && own.outcome != RaceOutcome::Abandoned;
                if (write(ends[1], &won, sizeof won) != sizeof won) _exit(1);
                kill(getpid(), SIGKILL);
            });
            if (givesUp) Match::DIScope()->Resolve<IGameplayController>()->Abandon();
            Fight(*player, 200);
            player->Wait(5);
        });
        close(ends[1]);
        int won = 0;
        const bool told = read(ends[0], &won, sizeof won) == sizeof won;
        close(ends[0]);
        ASSERT_TRUE(EndedByAKill(game) && told) << "the game ended by itself";

        const auto [played, run] = saved();
        const bool paid = played > matches;
        if (!won) {
            ++remains[givesUp ? "given-up stage" : "lost stage"];
            EXPECT_FALSE(run) << "a lost run would be offered again";
        } else if (paid) {
            ++remains["won stage saved"];
            EXPECT_EQ(run, first) << "a paid stage would be played and paid again";
        } else {
            ++remains["killed before the result"];
            EXPECT_FALSE(run) << "a run was saved without its stage";
        }
    }
    for (const auto& [kind, count] : remains) std::cout << Format("{0}: {1} times\n", kind, count);
}

// A resumed region run with the extra-damage booster wins or gives up its next stage, and the game is killed
// at each replacement of a file in turn, from its start until the run has moved past that stage or ended
// there; or the disk is full from just after that replacement on, and the game is killed while it says so.
// Started again, it plays on to that point, and must then hold just what a game that was never killed holds:
// the stage paid once, the run moved past it or gone, and the booster kept for the run or spent with its end.
TEST_F(KillTest, KeepsAStagesPayAndTheRunsMovePastItTogether) {
    namespace Match = GamePlayContainerForFlowScriptAccess;
    const std::filesystem::path kept = folder / "kept";
    const auto [resumed, next] = KeepAResumableRunWithTheBooster(kept);

    const auto playStage = [this](bool givesUp) {
        if (givesUp) {
            if (!player->WaitFor(&Match::IsReady, 10)) throw PlaytestFailure("there is no match to give up");
            Match::DIScope()->Resolve<IGameplayController>()->Abandon();
        }
        return Fight(*player, 200);
    };

    /// Plays the stage that the run had won, and the next. The `killAt`th replacement is never made; without
    /// that, the game is killed once the run is `end` and the booster as the run leaves it.
    const auto playUntilKilled = [&](int killAt, bool givesUp, const std::string& end) {
        return PlayUntilKilled(
            kept, killAt,
            [&] {
                player->Until(MainMenu);
                Resume();
            },
            [&] {
                playStage(false);
                playStage(givesUp);
            },
            [&] { return RunAt() == end && IsBoosted() != givesUp; });
    };

    /// What the saved game holds once the run has been played on past the next stage.
    const auto playOn = [&](bool givesUp) {
        Launch();
        player->Until(MainMenu);
        if (RunAt() == resumed) {
            Resume();
            EXPECT_EQ(playStage(false).place, 1) << "the stage that the run had won was lost";
            playStage(givesUp);
            player->Wait(1.2);  // Past the second that the loading screen waits after a stage.
        }
        const auto rules = meta().Resolve<PlayRules>();
        const std::string held = Format(
            "run at {0}, {1} coins, {2} experience, {3} matches, {4} stars of the next stage, booster "
            "{5}",
            RunAt(), rules->currencyRules.GetQuantity("sc"), rules->currencyRules.GetQuantity("exp"),
            rules->playerMatchmaking.GetTotalMatchCount(), rules->missions.GetStars(Record<MissionRef>(next)),
            IsBoosted() ? "on" : "spent");
        player->Quit();
        player.reset();
        return held;
    };

    struct Case {
        const char* name;
        bool givesUp;
        std::string end;  ///< The run once the next stage is over.
    };
    for (const auto& [name, givesUp, end] : {Case{"won", false, next}, Case{"given up", true, "none"}}) {
        const std::vector<Reached> sequence = playUntilKilled(0, givesUp, end);
        ASSERT_FALSE(sequence.empty() || !sequence.back().isTheEnd) << "the next stage was not " << name;
        const std::string whole = playOn(givesUp);
        ASSERT_THAT(whole, testing::StartsWith("run at " + end));
        const int points = static_cast<int>(sequence.size()) - 1;
        std::cout << Format("next stage {0}, not killed: {1}\n", name, whole);

        std::set<std::string> replaced;
        for (const bool fills : {false, true}) {
            fillsTheDisk = fills;
            const std::string how =
                fills ? "killed on a disk full after replacing" : "killed before replacing";
            for (int point = 1; point <= points; ++point) {
                const std::string target = sequence[point - 1].target;
                replaced.insert(target);
                const std::vector<Reached> reached = playUntilKilled(point, givesUp, end);
                ASSERT_TRUE(!reached.empty() && reached.back().count >= point &&
                            reached[point - 1].target == target)
                    << "the replacements came otherwise than without a kill, at " << point;
                const std::string held = playOn(givesUp);
                std::cout << Format("  {0} {1}, {2} of {3}: {4}\n", how, target, point, points, held);
                EXPECT_EQ(held, whole) << "next stage " << name << ", " << how << " " << target << ", "
                                       << point << " of " << points;
            }
        }
        fillsTheDisk = false;
        // The stage's save and the run's own are among the points.
        EXPECT_TRUE(replaced.contains("the save") && replaced.contains("preferences.txt")) << name;
    }
}

// A resumed region run with the extra-damage booster gives up the stage that it had won, a result that saves
// nothing, and the game is killed at each replacement of a file in turn until the run and the booster are
// both gone; or the disk is full from just after that replacement on. Started again, it offers the run just
// while it holds the booster: it has taken the loss whole or not at all.
TEST_F(KillTest, TakesTheLossOfTheStageThatAResumedRunHadWonWhole) {
    namespace Match = GamePlayContainerForFlowScriptAccess;
    const std::filesystem::path kept = folder / "kept";
    const std::string resumed = KeepAResumableRunWithTheBooster(kept).resumed;

    /// Resumes the run, and gives up its first stage before it can be won again.
    const auto resumeAndGiveUp = [this] {
        Resume();
        if (!player->WaitFor(&Match::IsReady, 10)) throw PlaytestFailure("there is no match to give up");
        Match::DIScope()->Resolve<IGameplayController>()->Abandon();
    };
    const auto playUntilKilled = [&](int killAt) {
        return PlayUntilKilled(
            kept, killAt, [&] { player->Until(MainMenu); }, resumeAndGiveUp,
            [&] { return RunAt() == "none" && !IsBoosted(); });
    };
    /// What the game holds as it starts again, and once it has played on to the loss.
    const auto playOn = [&] {
        Launch();
        player->Until(MainMenu);
        const std::string found = Format("run at {0}, booster {1}", RunAt(), IsBoosted() ? "on" : "spent");
        if (RunAt() == resumed) {
            resumeAndGiveUp();
            player->Wait(1.2);
        }
        const std::string held = Format("run at {0}, {1} matches, booster {2}", RunAt(),
                                        meta().Resolve<PlayRules>()->playerMatchmaking.GetTotalMatchCount(),
                                        IsBoosted() ? "on" : "spent");
        player->Quit();
        player.reset();
        return std::pair(found, held);
    };

    const std::vector<Reached> sequence = playUntilKilled(0);
    ASSERT_FALSE(sequence.empty() || !sequence.back().isTheEnd) << "the run was not given up";
    const auto [gone, whole] = playOn();
    ASSERT_EQ(gone, "run at none, booster spent");
    std::cout << Format("not killed: {0}\n", whole);
    const int points = static_cast<int>(sequence.size()) - 1;
    std::set<std::string> replaced;
    for (const bool fills : {false, true}) {
        fillsTheDisk = fills;
        const std::string how = fills ? "killed on a disk full after replacing" : "killed before replacing";
        for (int point = 1; point <= points; ++point) {
            const std::string target = sequence[point - 1].target;
            replaced.insert(target);
            const std::vector<Reached> reached = playUntilKilled(point);
            ASSERT_TRUE(!reached.empty() && reached.back().count >= point &&
                        reached[point - 1].target == target)
                << "the replacements came otherwise than without a kill, at " << point;
            const auto [found, held] = playOn();
            std::cout << Format("  {0} {1}, {2} of {3}: {4}; {5}\n", how, target, point, points, found, held);
            EXPECT_THAT(found, testing::AnyOf("run at " + resumed + ", booster on", gone))
                << how << " " << target << ", " << point << " of " << points;
            EXPECT_EQ(held, whole) << how << " " << target << ", " << point << " of " << points;
        }
    }
    fillsTheDisk = false;
    EXPECT_TRUE(replaced.contains("the save") && replaced.contains("preferences.txt"));
}

// A mission is played with the extra-damage booster, and the game is killed at each replacement of a file in
// turn, until the booster is spent. Started again, it holds the match and the booster's end both, or neither.
TEST_F(KillTest, SpendsTheBoosterInTheSaveOfTheMatchThatUsedIt) {
    namespace fs = std::filesystem;
    StartInMenu();
    meta().Resolve<IMetaModel>()->cva().GiveExtraDamage();
    player->Quit();
    player.reset();
    const fs::path kept = folder / "kept";
    fs::copy(folder / "data", kept, fs::copy_options::recursive);

    const auto held = [this] {
        Launch();
        player->Until(MainMenu);
        const auto rules = meta().Resolve<PlayRules>();
        // What one fight pays is not what another does, and so is left out.
        const std::string found =
            Format("{0} matches, booster {1}", rules->playerMatchmaking.GetTotalMatchCount(),
                   IsBoosted() ? "on" : "spent");
        player->Quit();
        player.reset();
        return found;
    };
    const auto playUntilKilled = [&](int killAt) {
        return PlayUntilKilled(
            kept, killAt,
            [&] {
                player->Until(MainMenu);
                // The records are those of the start in the child, not of the first one.
                meta().Resolve<MissionGameplayStarter>()->Start(Record<MissionRef>("id_mission_campaign_1"));
            },
            [&] { Fight(*player, 200); }, [&] { return !IsBoosted(); });
    };

    fs::remove_all(folder / "data");
    fs::copy(kept, folder / "data", fs::copy_options::recursive);
    const std::string before = held();
    const std::vector<Reached> sequence = playUntilKilled(0);
    ASSERT_FALSE(sequence.empty() || !sequence.back().isTheEnd) << "the booster was never spent";
    const std::string whole = held();
    ASSERT_NE(whole, before);
    std::cout << Format("not played: {0}\nnot killed: {1}\n", before, whole);
    const int points = static_cast<int>(sequence.size()) - 1;
    for (int point = 1; point <= points; ++point) {
        const std::string target = sequence[point - 1].target;
        const std::vector<Reached> reached = playUntilKilled(point);
        ASSERT_TRUE(!reached.empty() && reached.back().count == point && reached.back().target == target)
            << "the replacements came otherwise than without a kill, at " << point;
        const std::string found = held();
        std::cout << Format("  killed before replacing {0}, {1} of {2}: {3}\n", target, point, points, found);
        EXPECT_THAT(found, testing::AnyOf(before, whole))
            << "killed before replacing " << target << ", " << point << " of " << points;
    }
}

// Damaged preferences are kept aside and replaced at the start, and the game is killed about then.
TEST_F(KillTest, KeepsDamagedPreferencesAndTheirNotice) {
    StartInMenu();
    player->Quit();
    player.reset();
    const std::filesystem::path preferences = folder / "data" / "preferences.txt";
    const std::string whole = ReadAllText(preferences);
    ASSERT_THAT(whole, testing::HasSubstr("consent_accepted"));
    const std::string damaged = whole + "s\tcut short";

    // Every other kill comes as soon as the damaged file is seen to be gone or replaced.
    const auto isTouched = [&preferences, inode = ino_t()]() mutable {
        struct stat status{};
        if (inode == 0) return stat(preferences.c_str(), &status) == 0 && (inode = status.st_ino, false);
        return stat(preferences.c_str(), &status) != 0 || status.st_ino != inode;
    };
    RandomGenerator random(4);
    for (int kills = 0; kills < SizeOf("KEL_KILLS", 2) && !HasFailure(); ++kills) {
        WriteAllText(preferences, damaged);
        auto watch = isTouched;
        StartAndKill(Between(random, 0, 0.3), kills % 2 ? nullptr : std::function<bool()>(watch));
        ASSERT_TRUE(std::filesystem::exists(preferences)) << "after " << kills << " kills";
        const std::string found = ReadAllText(preferences);
        if (found == damaged) {
            ++remains["still damaged"];
            continue;
        }
        ++remains["replaced"];
        EXPECT_THAT(found, testing::HasSubstr("consent_accepted"));
        const size_t notice = found.find(Preferences::DamagedCopyKey);
        ASSERT_NE(notice, std::string::npos) << "after " << kills << " kills";
        const std::string copy = Split(found.substr(notice), '\t').at(1);
        EXPECT_EQ(ReadAllText(copy.substr(0, copy.find('\n'))), damaged);
    }
    for (const auto& [kind, count] : remains) std::cout << Format("{0}: {1} times\n", kind, count);
}

// A link stands at the preferences' name, and the start that keeps it aside is killed at each replacement of
// a file in turn: the preferences' name always holds the link or the preferences that tell of it, the link is
// kept under one name only, and the next start tells the player.
TEST_F(KillTest, KeepsALinkAtThePreferencesNameAndItsNoticeAtEveryReplacement) {
    namespace fs = std::filesystem;
    StartInMenu();
    const int64_t coins = meta().Resolve<PlayRules>()->currencyRules.GetQuantity("sc");
    player->Quit();
    player.reset();
    const fs::path data = folder / "data";
    const fs::path laidOut = folder / "laid out";
    const fs::path theirs = folder / "theirs";
    const fs::path preferences = data / "preferences.txt";
    const fs::path kept = preferences.string() + ".damaged1";
    fs::copy(data, laidOut, fs::copy_options::recursive);
    WriteAllText(theirs, ReadAllText(preferences));
    const std::string whole = ReadAllText(theirs);
    const auto keptNames = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().string().starts_with(preferences.string() + ".damaged"))
                names.push_back(entry.path());
        }
        return names;
    };

    bool isKilled = true;
    for (int killAt = 1; isKilled && killAt <= 10 && !HasFailure(); ++killAt) {
        SCOPED_TRACE(Format("killed at replacement {0}", killAt));
        fs::remove_all(data);
        fs::copy(laidOut, data, fs::copy_options::recursive);
        fs::remove(preferences);
        fs::create_symlink(theirs, preferences);
        Disposable watch;
        const pid_t game = PlayElsewhere([this] { player->Wait(3); },
                                         [&] {
                                             watch =
                                                 WatchReplacements([&, count = 0](const fs::path&) mutable {
                                                     if (++count == killAt) kill(getpid(), SIGKILL);
                                                 });
                                         });
        isKilled = EndedByAKill(game);
        if (fs::is_symlink(preferences)) {
            ++remains["the link still there"];
            EXPECT_EQ(fs::read_symlink(preferences), theirs);
        } else {
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(preferences))) << "the preferences are gone";
            ++remains["the link replaced"];
            EXPECT_THAT(ReadAllText(preferences), testing::HasSubstr(kept.string()));
        }
        EXPECT_THAT(keptNames(), testing::IsSubsetOf({kept.string()}));

        Launch();
        player->Tap("AcceptConsent");
        player->Until("GenericDialog");
        EXPECT_THAT(TextOf("GenericDialog"), testing::HasSubstr("settings are damaged"));
        player->Tap("GenericDialogButtonText");
        player->Until(MainMenu);
        EXPECT_EQ(meta().Resolve<PlayRules>()->currencyRules.GetQuantity("sc"), coins);
        player->Quit();
        player.reset();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(preferences)));
        EXPECT_THAT(keptNames(), testing::ElementsAre(kept.string()));
        EXPECT_EQ(fs::read_symlink(kept), theirs);
        EXPECT_EQ(ReadAllText(theirs), whole);
    }
    EXPECT_FALSE(isKilled) << "the start made more replacements than were tried";
    for (const auto& [kind, count] : remains) std::cout << Format("{0}: {1} times\n", kind, count);
}

// The data folder is removed and made again while the game changes its settings, and the game is killed about
// then: whenever the folder holds the preferences, it holds the saved game that they name, and whenever it
// holds the saved game, it holds the store's purchase left open.
TEST_F(KillTest, AFolderMadeAgainInPlayHoldsTheSavedGameWheneverItHoldsThePreferences) {
    StartInMenu();
    const std::string gems = Format(R"("hc":{{"count":{0},)", Gems());
    player->Quit();
    player.reset();
    const std::filesystem::path data = folder / "data";
    std::map<std::filesystem::path, std::string> laidOut;
    for (const auto& file : std::filesystem::directory_iterator(data)) {
        if (file.path().filename() != ".lock") laidOut[file.path().filename()] = ReadAllText(file.path());
    }
    // A purchase that this version cannot grant, which the store keeps open.
    const std::string openPurchase = "#\ngems_of_a_later_version";
    laidOut["store_purchases.txt"] = openPurchase;
    const auto savedGame = [&]() -> std::optional<std::string> {
        for (const auto& file : std::filesystem::directory_iterator(data)) {
            const std::string name = file.path().filename();
            if (name.starts_with(GameStateSerialization::GameStateID_Key) && name.ends_with(".json")) {
                return ReadAllText(file.path());
            }
        }
        return std::nullopt;
    };

    RandomGenerator random(5);
    for (int kills = 0; kills < SizeOf("KEL_KILLS", 2) && !HasFailure(); ++kills) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        for (const auto& [name, content] : laidOut) WriteAllText(data / name, content);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t game = PlayElsewhere([&] {
            player->Until(MainMenu);
            player->expectsErrors = true;  // A preference saved while the folder is gone says so.
            if (write(ends[1], "!", 1) != 1) _exit(1);
            ReactiveProperty<bool>& sound = root().services().persistentSettings->sound;
            while (true) {
                sound.SetValue(!sound.Value());
                player->Step();
            }
        });
        close(ends[1]);
        char ready = 0;
        const bool isInMenu = read(ends[0], &ready, 1) == 1;
        close(ends[0]);
        // The game may write into the folder while it is being emptied.
        for (std::error_code busy; std::filesystem::remove_all(data, busy), busy;) {
        }
        std::filesystem::create_directories(data);
        std::this_thread::sleep_for(Between(random, 0, 0.3));
        kill(game, SIGKILL);
        ASSERT_TRUE(EndedByAKill(game) && isInMenu) << "the game ended by itself";

        const std::optional<std::string> saved = savedGame();
        if (saved) {
            EXPECT_THAT(*saved, testing::HasSubstr(gems)) << "after " << kills << " kills";
            const std::filesystem::path purchases = data / "store_purchases.txt";
            EXPECT_TRUE(std::filesystem::exists(purchases) && ReadAllText(purchases) == openPurchase)
                << "the saved game is there without the purchase left open, after " << kills << " kills";
        }
        if (std::filesystem::exists(data / "preferences.txt")) {
            EXPECT_TRUE(saved) << "the preferences name a saved game that is not there, after " << kills;
            ++remains[saved ? "both" : "the preferences alone"];
        } else {
            ++remains[saved ? "the saved game alone" : "neither"];
        }
    }
    for (const auto& [kind, count] : remains) std::cout << Format("{0}: {1} times\n", kind, count);
}

// The data folder is removed and made again just as the store is told that a purchase's grant is saved, and
// the game is killed at each replacement of a file in turn, from the purchase until it is granted. Started
// again, it holds the pack once, or none if it was never confirmed, or it starts a new game where the folder
// held no saved game; and whenever it holds the saved game, the store's file keeps the purchase that this
// version cannot grant.
TEST_F(KillTest, AFolderMadeAgainAtAGrantNeitherGrantsItTwiceNorLosesAPurchase) {
    namespace fs = std::filesystem;
    StartInMenu();
    const int64_t gems = Gems();
    player->Quit();
    player.reset();
    const fs::path data = folder / "data";
    const fs::path purchases = data / "store_purchases.txt";
    const std::string later = "gems_of_a_later_version";
    WriteAllText(purchases, "#\n" + later);
    const fs::path kept = folder / "kept";
    fs::copy(data, kept, fs::copy_options::recursive);

    const auto held = [&]() -> std::string {
        bool hasSave = false;
        for (const auto& file : fs::directory_iterator(data)) {
            const std::string name = file.path().filename();
            hasSave |= name.starts_with(GameStateSerialization::GameStateID_Key) && name.ends_with(".json");
        }
        if (!hasSave) return "a new game";
        const bool isKept =
            fs::exists(purchases) && std::ranges::count(Split(ReadAllText(purchases), '\n'), later) == 1;
        Launch();
        // Without the preferences, consent is asked again.
        player->WaitFor([] { return Playtester::Find(MainMenu) || Playtester::Find("AcceptConsent"); }, 10);
        if (Playtester::Find("AcceptConsent")) player->Tap("AcceptConsent");
        player->Until(MainMenu);
        player->Wait(1);  // The store delivers what is left over.
        const std::string found =
            Format("{0} gems more, the open purchase {1}", Gems() - gems, isKept ? "kept" : "lost");
        player->Quit();
        player.reset();
        return found;
    };
    const auto playUntilKilled = [&](int killAt) {
        // Inherited by the game's process, where the game's own guard comes after it. The first write of the
        // store's file after the purchase's is the acknowledgement, once the grant is saved.
        enum { Before, Confirmed, Granted, MadeAgain } stage = Before;
        const Disposable makeAgain = DataFile::GuardFolder(data, [&](const fs::path& file) {
            const bool isStore = file == purchases;
            if (stage == Before && isStore) stage = Confirmed;
            if (stage == Confirmed &&
                file.filename().string().starts_with(GameStateSerialization::GameStateID_Key)) {
                stage = Granted;
            }
            if (stage == Granted && isStore) {
                stage = MadeAgain;
                fs::remove_all(data);
                fs::create_directories(data);
            }
        });
        return PlayUntilKilled(
            kept, killAt, [&] { player->Until(MainMenu); },
            [&] {
                player->Wait(0.5);
                meta().Resolve<IMetaModel>()->store().GetAllActiveLayouts().front().items.front()->Buy();
                player->Tap("ConfirmPurchase");
                player->Wait(2);
            },
            [&] { return Gems() == gems + GemsPerPack; });
    };

    const std::vector<Reached> sequence = playUntilKilled(0);
    ASSERT_FALSE(sequence.empty() || !sequence.back().isTheEnd) << "the pack was never granted";
    const std::string whole = held();
    ASSERT_EQ(whole, Format("{0} gems more, the open purchase kept", GemsPerPack));
    const int points = static_cast<int>(sequence.size()) - 1;
    std::multiset<std::string> replaced;
    for (int point = 1; point <= points; ++point) {
        const std::string target = sequence[point - 1].target;
        replaced.insert(target);
        const std::vector<Reached> reached = playUntilKilled(point);
        ASSERT_TRUE(!reached.empty() && reached.back().count == point && reached.back().target == target)
            << "the replacements came otherwise than without a kill, at " << point;
        const std::string found = held();
        std::cout << Format("  killed before replacing {0}, {1} of {2}: {3}\n", target, point, points, found);
        EXPECT_THAT(found, testing::AnyOf(whole, "0 gems more, the open purchase kept", "a new game"))
            << "killed before replacing " << target << ", " << point << " of " << points;
    }
    // The folder made again got the store's file, the save and the preferences, between the purchase's own.
    EXPECT_GE(replaced.count("store_purchases.txt"), 3u);
    EXPECT_GE(replaced.count("the save"), 2u);
}

}  // namespace
}  // namespace Tav::Kel
