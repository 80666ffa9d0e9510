// The fixture of the rules: a small game, a device clock that the test sets, and a save file of its own.
#pragma once

#include <string>
#include <vector>

#include "foundation/events/event_aggregator.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/exceptions.h"
#include "runtime/reactive/subject.h"
#include "support/engine/engine_test.h"

namespace Tav::Kel {

/// A few records of every kind that the rules read, as groups for LoadReference.
extern const char* const SmallGameRecords;

/// Notes each event as one line of text.
class RecordingRulesAnalytics final : public IRulesAnalytics {
public:
    std::vector<std::string> events;

    void LogSessionStart(const IAnalyticsPlayer&) override { events.push_back("start"); }
    void LogSessionStop(const IAnalyticsPlayer&) override { events.push_back("stop"); }
    void LogEcoEvent(const IAnalyticsPlayer& rules, const std::string& reasonId,
                     const std::string& reasonType, const Amounts& itemsSpent,
                     const Amounts& itemsReceived) override;
};

class FakeServerDataSource final : public IServerDataSource {
public:
    Subject<ServerData> messages;
    std::vector<std::string> confirmedBonuses;
    bool unreachable = false;  ///< A confirmation throws, as if the game ended before it was sent.

    Observable<ServerData> serverData() override { return messages; }
    void ConsumeBonus(const std::string& bonusId) override {
        if (unreachable) throw IOException("The service is out of reach");
        confirmedBonuses.push_back(bonusId);
    }
};

/// "sc=5,hc=1", in the dictionary's order.
std::string Spell(const Amounts& amounts);

/// Puts the process into a time zone, given as a POSIX rule, for as long as it lives.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* rule);
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
    ~ScopedTimeZone();

private:
    std::optional<std::string> previous_;
};

/// Each test begins with a new player, at noon on 2030-03-10 in a zone that is UTC.
class RulesTest : public Tav::Testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Adds records to the small game, replacing those of the same id, and starts over as a new player.
    void UseRecords(const std::string& recordGroups);
    /// Ends the rules without saving, and builds them anew from the save file.
    void Reload();
    /// Saves, reloads, and expects the state to be what it was.
    void SaveAndReload();
    /// Stops the engine and starts it again, as two runs of the game do. Does not build the rules.
    void RestartEngine();

    /// Sets the device clock and runs one frame.
    void SetClock(DateTime utc);
    void Pass(TimeSpan time) { SetClock(now_ + time); }
    DateTime Now() const { return now_; }

    template <class T>
    const T* Record(const EntityRefId& id) const {
        return reference->Get<T>(id);
    }
    int64_t Quantity(const EntityRefId& currency) const { return rules->currencyRules.GetQuantity(currency); }

    Ptr<IReference> reference;
    Ptr<ITimeContext> timeContext;
    const Ptr<RecordingRulesAnalytics> analytics = Make<RecordingRulesAnalytics>();
    const Ptr<FakeServerDataSource> server = Make<FakeServerDataSource>();
    const Ptr<EventAggregator> aggregator = Make<EventAggregator>();
    Ptr<PlayRules> rules;

private:
    ScopedTimeZone timeZone_{"UTC0"};
    DateTime now_{2030, 3, 10, 12, 0, 0, DateTimeKind::Utc};
};

}  // namespace Tav::Kel
