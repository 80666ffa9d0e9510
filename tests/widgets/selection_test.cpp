/*
 * Checks how a stream of snapshots becomes small edits to a lasting collection. An edit script is
 * tested first, then the pipelines that turn items into view models, keep those that still match
 * and dispose those that leave. The fixture feeds strings whose letters are the items, and a
 * shared log notes each making as + and each disposal as -, so one comparison covers number and
 * order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/base/random.h"
#include "support/runtime/frame_clock_test.h"
#include "widgets/lists/list_disposable.h"
#include "widgets/lists/managed_reactive_dictionary.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav {
namespace {

using ::testing::ElementsAre;

// Gives no value if the script can't be found within the limit, which differs from an empty script
// for equal texts.
std::optional<EditScript> Script(std::string_view source, std::string_view dest, int limit) {
    return WagnerFischer<char>(std::equal_to<>())
        .FindEditSequence(SnapshotOf(source), SnapshotOf(dest), limit);
}

TEST(EditScriptTest, PrefersReplacementsAndGivesUpAtTheLimit) {
    // The first number of a step is the place in the list as edited so far, and the second the
    // place in the target; for a removal it is that of the item before, or -1. ABCDE loses B, so D
    // is at 2 when X replaces it, and F goes in at 4. The limit is not a plain count of steps: AB
    // to BA takes two at limit 1. Limit 0 accepts equal texts, and a negative one nothing.
    const struct {
        const char* source;
        const char* dest;
        int limit;
        const char* script;
    } cases[] = {
        {"ABCDE", "ACXEF", 10, "Remove 1 0;Replace 2 2;Insert 4 4;"},
        {"ABCD", "ACXDE", 10, "Replace 1 1;Replace 2 2;Insert 4 4;"},
        {"ABCD", "BCD", 1, "Remove 0 -1;"},
        {"AAAA", "AAA", 10, "Remove 3 2;"},
        {"AB", "BA", 1, "Replace 0 0;Replace 1 1;"},
        {"ABCDEFGHIJKL", "LABCDEFGHIJK", 10, "Insert 0 0;Remove 12 11;"},
        {"", "AB", INT32_MAX, "Insert 0 0;Insert 1 1;"},
        {"AB", "AB", 0, ""},
        {"AB", "AC", 0, "none"},
        {"AB", "AB", -1, "none"},
        {"ABCD", "WXYZ", 2, "none"},
    };
    for (const auto& expected : cases) {
        const auto script = Script(expected.source, expected.dest, expected.limit);
        std::string text = script ? "" : "none";
        for (const EditOperation& step : script.value_or(EditScript())) text += step.ToString() + ";";
        EXPECT_EQ(text, expected.script) << expected.source << " to " << expected.dest;
    }
    // The two texts are equal and need no edit, so it is their length alone that is refused.
    const std::string huge(32768, 'A');
    EXPECT_THROW(Script(huge, huge, 10), ArgumentOutOfRangeException);
}

class SelectionPipelineTest : public FrameClockTest {
protected:
    /// A view model that notes its making and its disposal.
    Disposable Item(char name) {
        log += {'+', name};
        return MakeDisposable([this, name] { log += {'-', name}; });
    }
    auto ItemFactory() {
        return [this](char name) { return kept.emplace_back(Item(name)); };
    }
    std::string TakeLog() { return std::exchange(log, ""); }

    std::string log;
    std::vector<Disposable> kept;  ///< So that only disposal, and not dropping, shows in the log.
    Subject<std::string> snapshots;
};

TEST_F(SelectionPipelineTest, AFollowerEqualsEveryRandomSnapshot) {
    const auto follower = ReactiveCollectionExtension::Follow(snapshots);
    // The mirror is fed by the follower's change events and not by the snapshots, so it matches
    // only if each event reports the right item and place.
    const auto mirror = ReactiveCollectionExtension::Transform(follower, [](char letter) { return letter; });
    RandomGenerator random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string next(random.Next(25), ' ');
        // The alphabet grows from one to eight letters and starts over. Few letters make many
        // equal neighbours, where an edit script is most ambiguous; the length may also be 0.
        for (char& letter : next) letter = static_cast<char>('a' + random.Next(1 + round % 8));
        snapshots.OnNext(next);
        ASSERT_EQ(std::string(mirror.begin(), mirror.end()), next);
    }
}

TEST_F(SelectionPipelineTest, DisposesEachViewModelOnceWhetherReplacedRemovedOrCleared) {
    const auto list = ToDisposableSelectionCollection(snapshots, ItemFactory());
    snapshots.OnNext("AB");
    // An equal snapshot makes and disposes nothing.
    snapshots.OnNext("AB");
    EXPECT_EQ(TakeLog(), "+A+B");
    snapshots.OnNext("BC");
    // AB becomes BC by two replacements. Each makes the new view model before it disposes the old
    // one, so B is made again although a B was there.
    EXPECT_EQ(TakeLog(), "+B-A+C-B");
    snapshots.OnNext("C");
    EXPECT_EQ(TakeLog(), "-B");
    snapshots.OnNext("Cabcdefghijk");
    // A snapshot this different clears the list and fills it again, so even the C that stays is
    // disposed and remade.
    EXPECT_THAT(TakeLog(), ::testing::StartsWith("-C+C+a"));

    list.Dispose();
    // A disposed list has let go of the stream, so no Z is made.
    snapshots.OnNext("Z");
    EXPECT_EQ(log, "-C-a-b-c-d-e-f-g-h-i-j-k");
}

TEST_F(SelectionPipelineTest, KeysKeepViewModelsAndPredicatesHideThem) {
    const auto lower = [](char name) { return std::tolower(name); };
    const auto notX = [](char name) { return name != 'x'; };
    const auto keyed = ToDisposableSelectionCollection(snapshots, lower, ItemFactory(), notX);
    const auto filtered = ToDisposableSelectionCollection(snapshots, lower, notX);
    snapshots.OnNext("aX");
    snapshots.OnNext("Ax");
    // `A` has the key of `a`, so the view model stays and none is made. `x` keeps the key of `X`
    // but fails the predicate, so that view model is disposed.
    EXPECT_EQ(log, "+a+X-X");
    // The item under a kept key is the first one, `a`, and not the newer `A`.
    EXPECT_THAT(filtered.items(), ElementsAre('a'));

    const OrderedMap<char, int> fixed{{'a', 1}, {'b', 2}};
    EXPECT_THAT(
        ToDisposableSelectionCollection(fixed, [](const auto& entry) { return entry.second; }).items(),
        ElementsAre(1, 2));
}

TEST_F(SelectionPipelineTest, ASnapshotSentDuringAnUpdateWaitsItsTurn) {
    const auto list = ToDisposableSelectionCollection(snapshots, [this](char name) {
        // This sends a snapshot from within the update for ABC. Applied at once, it would edit a
        // half-built list; held back, it follows the complete ABC and replaces it.
        if (name == 'A') snapshots.OnNext("Z");
        return name;
    });
    snapshots.OnNext("ABC");
    EXPECT_THAT(list.items(), ElementsAre('Z'));
}

TEST_F(SelectionPipelineTest, FeedsATargetThatOutlivesTheSubscription) {
    const SelectionCollectionModel<std::string> target({"old"});
    const Disposable feed = SubscribeSelectionCollection(
        snapshots, std::equal_to<>(), target,
        [](char name, int index) { return name + std::to_string(index); },
        [this](const std::string& gone) { log += gone; });
    snapshots.OnNext("AB");
    // X is inserted and B replaced by C, so A keeps the name made with its former index, `A0`.
    // Only B1 reaches the disposer; "old" was there before the feed and does not.
    snapshots.OnNext("XAC");
    // Ending the feed leaves the target's items in place and undisposed, and the empty snapshot
    // after it no longer clears them.
    feed->Dispose();
    snapshots.OnNext("");
    EXPECT_THAT(target.items(), ElementsAre("X0", "A0", "C2"));
    EXPECT_EQ(log, "B1");
}

TEST_F(SelectionPipelineTest, ADictionaryRemovesBeforeItAddsAndSurvivesARepeatedKey) {
    const auto update = [this](const Disposable& item, char name) {
        log += {'=', name};
        return item;
    };
    const auto dictionary = ToManagedReactiveDictionaryUserData(
        snapshots, [](char name) { return std::tolower(name); }, ItemFactory(), update,
        [](const Disposable& item) { item->Dispose(); }, [](const Disposable& item) { return item.get(); });
    snapshots.OnNext("ab");
    // Both letters have the key `c`. The throw comes before any change: the log shows no item made
    // or disposed, and the next snapshot still finds `a` and `b`.
    EXPECT_THROW(snapshots.OnNext("cC"), ArgumentException);
    snapshots.OnNext("Bc");
    // The removal of `a` comes first, then the update of the kept `b` with its new source, then
    // the addition.
    EXPECT_EQ(TakeLog(), "+a+b-a=B+c");

    dictionary.Dispose();
    // A second disposal does nothing, so each remaining item is logged only once.
    dictionary.Dispose();
    snapshots.OnNext("d");
    EXPECT_EQ(log, "-b-c");
    EXPECT_EQ(dictionary.Count(), 0);
}

TEST_F(SelectionPipelineTest, ADisposableListDisposesWhatLeavesOrComesTooLate) {
    const auto make = ItemFactory();
    ListDisposable<> list({make('a'), make('b')});
    list.Set(0, make('c'));
    // When disposed, this item removes its neighbour from the same list. It leaves the list before
    // it is disposed, so index 1 then means `b`; were it still there, `c` would go instead.
    list.Insert(0, MakeDisposable([&list] { list.RemoveAt(1); }));
    list.RemoveAt(0);
    EXPECT_EQ(TakeLog(), "+a+b+c-a-b");
    // Only `c` is left, at index 0.
    EXPECT_THROW(list.RemoveAt(1), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Add(nullptr), ArgumentNullException);

    list.Dispose();
    // A disposed list takes no more items: it disposes a late one at once, so it can't leak.
    list.Add(make('d'));
    EXPECT_EQ(log, "-c+d-d");
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace Tav
