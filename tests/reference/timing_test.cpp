/*
 * Checks how a timing turns its textual start, end and period into a calendar window around a
 * fixed moment, and how a patching schedule joins such windows. Small helpers build timings and
 * print ranges as text, so a table of cases can be compared as plain strings.
 */
#include "reference/timing.h"

#include "test_records.h"

namespace Tav::Testing {
namespace {

using enum Timing::Period;

Timing MakeTiming(Timing::Period period, std::string start, std::string end, std::string every = "",
                  std::string type = "") {
    Timing timing;
    timing.period = period;
    timing.every = std::move(every);
    timing.type = std::move(type);
    // An empty bound never reaches the setter, so it stays unset instead of being parsed as a
    // date.
    if (!start.empty()) timing.SetStrStart(start);
    if (!end.empty()) timing.SetStrEnd(end);
    return timing;
}

std::string Show(const std::optional<TimeRange>& range) {
    return range ? range->Start.ToString("MM-dd HH") + " to " + range->End().ToString("MM-dd HH") : "none";
}

TEST(TimingTest, GivesTheCurrentOrTheNextWindow) {
    // A Monday.
    const DateTime now(2021, 4, 5, 15);
    const std::string ten = "1/1/2021 10:00";
    const std::string noon = "1/1/2021 12:00";
    // At 15:00 on Monday, 10 to 12 has passed, so the weekly case moves to 12 April. April has no
    // 31st, hence 31 May. Counting tens of days from 1 January, day 100 is 11 April.
    const std::pair<Timing, const char*> cases[] = {
        {MakeTiming(Once, "5/1/2021", ""), "05-01 00 to 05-02 00"},
        {MakeTiming(Once, ten, noon), "none"},
        {MakeTiming(Daily, ten, ""), "04-05 10 to 04-06 00"},
        {MakeTiming(Daily, ten, noon), "none"},
        {MakeTiming(Weekly, ten, "", "monday"), "04-05 10 to 04-06 00"},
        {MakeTiming(Weekly, ten, noon, "monday"), "04-12 10 to 04-12 12"},
        {MakeTiming(Weekly, noon, ten, "Monday"), "04-10 10 to 04-10 12"},
        {MakeTiming(Monthly, ten, noon, "31"), "05-31 10 to 05-31 12"},
        {MakeTiming(Monthly, ten, noon, "0"), "05-01 10 to 05-01 12"},
        {MakeTiming(WeeklyByMonth, ten, noon, "sunday", "last"), "04-25 10 to 04-25 12"},
        {MakeTiming(WeeklyByMonth, ten, noon, "wednesday"), "04-07 10 to 04-07 12"},
        {MakeTiming(DailyByMonth, ten, noon, "", "last"), "04-30 10 to 04-30 12"},
        {MakeTiming(Periodicly, ten, noon, "10"), "04-11 10 to 04-11 12"}};
    for (const auto& [timing, expected] : cases) EXPECT_EQ(Show(timing.GetCloseRange(now)), expected);
    EXPECT_THROW(MakeTiming(Monthly, ten, noon, "x").GetCloseRange(now), FormatException);
}

TEST(TimingTest, ABadDateIsReportedAndLeftUnspecified) {
    Timing timing = MakeTiming(Once, "5/1/2021", "");
    // The setter reports the failure but still keeps the raw text, while the parsed start falls
    // back to the minimum value.
    EXPECT_EQ(FailureOf([&] { timing.SetStrStart("soon"); }),
              "Could not parse timing start \"soon\", will treat as unspecified");
    EXPECT_EQ(timing.Start(), DateTime::MinValue());
    EXPECT_EQ(timing.strStart(), "soon");
}

TEST(PatchingScheduleTest, ReportsThePatchesThatTouchTheMomentWithTheirChainedWindows) {
    const Timing endingNow = MakeTiming(Once, "4/1/2021", "4/5/2021");
    const Timing current = MakeTiming(Once, "4/4/2021", "4/7/2021");
    const Timing chained = MakeTiming(Once, "4/7/2021", "4/9/2021");
    const Timing apart = MakeTiming(Once, "4/10/2021", "4/11/2021");
    // At midnight on 5 April the first window is just ending and still counts. The third patch
    // lists its windows out of order: 4 to 7 joins 7 to 9, while the one from the 10th stays
    // separate.
    const PatchingSchedule<int> schedule{{{{endingNow}, 1}, {{chained}, 2}, {{apart, chained, current}, 3}}};

    const auto ongoing = schedule.GetOngoingPatches(DateTime(2021, 4, 5));
    ASSERT_EQ(ongoing.size(), 2u);
    EXPECT_EQ(Show(ongoing[0].timeRange), "04-01 00 to 04-05 00");
    EXPECT_EQ(ongoing[1].patchContent, 3);
    EXPECT_EQ(Show(ongoing[1].timeRange), "04-04 00 to 04-09 00");
}

}  // namespace
}  // namespace Tav::Testing
