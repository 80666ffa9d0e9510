/*
 * Gives a test its own PlayRules over a small game, with device time, time zone and save file
 * under its control. RestartEngine makes the time context, UseRecords the reference, and Reload
 * builds the rules from both, so they have to run in that order. State passes from one PlayRules
 * to the next through the save file, while the analytics, server and aggregator objects stay the
 * same throughout the test.
 */
#include "support/rules/rules_test.h"

#include <cstdlib>
#include <ctime>

#include "engine/system/device_clock.h"
#include "foundation/json/json.h"
#include "rules/rules/time_contexts.h"
#include "rules/state/game_state_initializer.h"
#include "runtime/base/text.h"
#include "support/content/load_reference.h"

namespace Tav::Kel {

// The type comes before the id in the text, unlike in the parameters. A type "store" and an id
// "coins", with hc=10 spent and sc=500 received, give "store(coins) -[hc=10] +[sc=500]". An empty
// side is written as "-[]" or "+[]".
void RecordingRulesAnalytics::LogEcoEvent(const IAnalyticsPlayer&, const std::string& reasonId,
                                          const std::string& reasonType, const Amounts& itemsSpent,
                                          const Amounts& itemsReceived) {
    events.push_back(
        fmt::format("{}({}) -[{}] +[{}]", reasonType, reasonId, Spell(itemsSpent), Spell(itemsReceived)));
}

std::string Spell(const Amounts& amounts) {
    std::vector<std::string> entries;
    for (const auto& [id, count] : amounts) entries.push_back(fmt::format("{}={}", id.id(), count));
    return Join(",", entries);
}

ScopedTimeZone::ScopedTimeZone(const char* rule) {
    // Copied before setenv, which may overwrite or free the text that getenv returned.
    if (const char* previous = std::getenv("TZ")) previous_ = previous;
    setenv("TZ", rule, 1);
    tzset();
}

// An empty previous_ means that TZ was not set. It is then removed rather than set to an empty
// text, which the C library does not treat as unset. Nested scopes must end in reverse order, or
// an outer value is lost.
ScopedTimeZone::~ScopedTimeZone() {
    if (previous_) {
        setenv("TZ", previous_->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

void RulesTest::SetUp() {
    RestartEngine();
    UseRecords("");
}

void RulesTest::TearDown() {
    rules = nullptr;
    EngineTest::TearDown();
}

// Drops the rules without saving but leaves the save file, so a Reload afterwards continues with
// the same player. Until then `rules` is null. The clock callback reads now_ on each call, so
// SetClock needs no new source.
void RulesTest::RestartEngine() {
    rules = nullptr;
    Start();
    DeviceClock::SetSource([this] { return now_; });
    timeContext = Make<TrustDeviceTimeContext>();
}

// The caller's groups follow the small game's, which lets them replace its records. The save file
// is removed before Reload, or the old player would be loaded against the new records; a missing
// file is no error here.
void RulesTest::UseRecords(const std::string& recordGroups) {
    reference = LoadReference(SmallGameRecords + recordGroups);
    std::filesystem::remove(GameStateSerialization::SavePath());
    Reload();
}

// The old rules are disposed before new ones are built, since both use the same server, aggregator
// and save file. newGame reads the fixture's reference and time context when it is called, not
// when it is made.
void RulesTest::Reload() {
    if (rules) std::exchange(rules, nullptr)->Dispose();
    const auto newGame = [this] { return GameStateInitializer::CreateInitial(*reference, *timeContext); };
    rules = Make<PlayRules>(reference, timeContext, analytics, aggregator, CreateSavedGameCodec(reference),
                            newGame, server);
}

// The state is copied because Reload destroys the rules that own it. The JSON text serves the
// failure message alone.
void RulesTest::SaveAndReload() {
    rules->serialization.SaveGameState(rules->gameState);
    const GameState saved = rules->gameState;
    Reload();
    const Ptr<IJSON> json = CreateSavedGameCodec(reference);
    EXPECT_TRUE(rules->gameState == saved)
        << "saved:  " << json->Encode(saved) << "\nloaded: " << json->Encode(rules->gameState);
}

// The time is set before the frame, so that frame already sees it. A jump of eight hours is still
// a single frame.
void RulesTest::SetClock(DateTime utc) {
    now_ = utc;
    Step();
}

}  // namespace Tav::Kel
