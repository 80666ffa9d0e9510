/*
 * Checks the collection helpers, string comparison and clock that the rest of the program builds
 * on. Queries are composed first and read later, so several tests change a source or a captured
 * variable in between and watch the result follow. Callbacks that log their calls expose the order
 * of work, and a plain scan serves as the reference for the binary searches. Empty input, overflow
 * and missing text have their own cases.
 */
#include <gmock/gmock.h>

#include <climits>

#include "foundation/portable_core/binary_search.h"
#include "foundation/portable_core/oriel.h"
#include "foundation/portable_core/oriel_dictionary.h"
#include "foundation/portable_core/time_context.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Amounts = OrderedMap<std::string, int64_t>;

TEST(Query, ReadsItsSourceWhenEnumerated) {
    std::vector<int> source{13, 21, 4};
    const auto query = QueryWrapper::Wrap(source)
                           .Where([](int n) { return n > 9; })
                           .Concat(QueryWrapper::Wrap(std::vector{21, 10}))
                           .Distinct()
                           .OrderBy([](int n) { return n / 10; }, Comparator::Compare<int>)
                           .Select([](int n) { return std::to_string(n); });
    // Added after the query was built, yet it shows up below. The filter leaves 13, 21, 11, the
    // second list adds 10 but its 21 is a duplicate, and sorting by tens keeps equal keys in
    // order: 13, 11, 10, 21.
    source.push_back(11);
    EXPECT_THAT(query.ToList(), ElementsAre("13", "11", "10", "21"));
    EXPECT_EQ(query.First(), "13");
    EXPECT_EQ(query.LastOrDefault([](const std::string& text) { return text[0] == '1'; }), "10");
    EXPECT_EQ(query.Count([](const std::string& text) { return text[1] == '1'; }), 2);
}

TEST(Query, FailsOnNothingAndOnOverflow) {
    const auto same = [](int n) { return n; };
    EXPECT_THROW(QueryWrapper::Empty<int>().Last(), InvalidOperationException);
    EXPECT_THROW(QueryWrapper::Empty<int>().MinLong(same), InvalidOperationException);
    // With no elements this falls back to the default value, where Last and MinLong throw.
    EXPECT_EQ(QueryWrapper::Empty<int>().FirstOrDefault(same), 0);
    const auto large = QueryWrapper::Wrap(std::vector{INT_MAX, 1});
    // INT_MAX + 1 is 2^31, one too many for an int, while the long sum holds it.
    EXPECT_THROW(large.SumInteger(same), OverflowException);
    EXPECT_EQ(large.SumLong(same), 1LL << 31);
    EXPECT_EQ(large.MinLong(same), 1);
}

TEST(Query, PairsNeighbours) {
    const auto gap = [](int a, int b) { return b - a; };
    // Neighbours give one result fewer than there are elements, so a single element gives none.
    EXPECT_THAT(HelperExt::Pairwise(std::vector{1, 4, 9}, gap).ToList(), ElementsAre(3, 5));
    EXPECT_THAT(HelperExt::Pairwise(std::vector{7}, gap).ToList(), IsEmpty());
    EXPECT_EQ(HelperExt::FindIndex(std::vector{1, 4, 4}, [](int n) { return n == 4; }), 1);
}

TEST(OrielDictionary, MergesSharedKeysBeforeNewOnes) {
    std::string calls;
    const auto clone = [&](int64_t value) {
        calls += "+";
        return value;
    };
    const auto sum = [&](const std::string& key, int64_t a, int64_t b) {
        calls += key;
        return a + b;
    };
    Amounts to{{"a", 1}, {"b", 2}};
    OrielDictionary::Merge(to, Amounts{{"c", 7}, {"b", 5}, {"a", 1}}, clone, sum);
    // The second map lists c, b, a, but the shared keys are summed in the order of the target, and
    // c is cloned last.
    EXPECT_EQ(calls, "ab+");

    // Merging a map into itself doubles its values: a 2 to 4, b 7 to 14, c 7 to 14. No key may be
    // added or lost while the same map is both read and written.
    OrielDictionary::Merge(to, to, clone, sum);
    OrielDictionary::Merge(to, "d", 3, sum);
    OrielDictionary::Merge(to, "d", 3, sum);
    EXPECT_THAT(to, ElementsAre(Pair("a", 4), Pair("b", 14), Pair("c", 14), Pair("d", 6)));
    EXPECT_THROW(OrielDictionary::AddRange(to, Amounts{{"e", 1}, {"a", 1}}), ArgumentException);
    // AddRange does not roll back: "e" went in before "a" was refused as a duplicate.
    EXPECT_EQ(OrielDictionary::TryGetValue(to, "e", -1), 1);
}

TEST(OrielList, GroupsInOrderOfFirstSight) {
    const auto groups = OrielList::GroupListBy(
        std::vector{3, 2, 5}, [](int n) { return n % 2; }, [](int key) { return std::vector{-key}; },
        [](std::vector<int>& group, int n) { group.push_back(n); });
    // The key 1 comes first because 3 does. Its group starts as {-1} from the factory, then takes
    // 3 and later 5.
    EXPECT_THAT(groups.ToList(), ElementsAre(ElementsAre(-1, 3, 5), ElementsAre(0, 2)));
    EXPECT_TRUE(std::isnan(OrielExt::Average(std::vector<int>{}, std::identity())));
}

TEST(BinarySearch, AgreesWithAScan) {
    using namespace BinarySearchExtension;
    std::vector<int> keys;
    std::vector<std::pair<int, char>> sorted;
    for (int size = 0; size < 9; ++size) {
        for (int value = -1; value < 20; ++value) {
            // The number of smaller keys is also the index of the first key not below the value.
            // One less is the last smaller key, or -1 if there is none.
            const auto below = std::ranges::count_if(keys, [&](int key) { return key < value; });
            EXPECT_EQ(FindFirstIndexGreaterThanOrEqualTo(sorted, value), below);
            EXPECT_EQ(BinarySearchLast(keys, value, StackAllocatedInt32LessThan()), below - 1);
        }
        // Growing after the checks lets the first round see empty lists. Even keys leave the odd
        // values as gaps to search for.
        keys.push_back(size * 2);
        sorted.emplace_back(size * 2, 'x');
    }
}

TEST(OrielString, TreatsMissingTextApart) {
    // Two missing texts are not equal, yet a missing one sorts before an empty one.
    EXPECT_FALSE(OrielString::Equals(std::nullopt, std::nullopt));
    EXPECT_TRUE(OrielString::Equals("", std::string()));
    EXPECT_LT(OrielString::CompareTo(std::nullopt, ""), 0);
    // Order goes by character code, where capitals come before small letters.
    EXPECT_LT(OrielString::CompareTo("B", "a"), 0);
}

TEST(Time, CountsFromTheEpoch) {
    // A fraction of a millisecond before the epoch is cut toward zero, not floored to -1.
    EXPECT_EQ(DateAndTime::GetTotalMilliseconds(DateTime::UnixEpoch() - TimeSpan(5000)), 0);
    int64_t seconds = -1;
    // The context calls the lambda anew when asked for the time, so changing the captured variable
    // moves its clock.
    const PLXNTimeContext server([&] { return seconds; });
    EXPECT_EQ(DateAndTime::GetTotalMilliseconds(server.utcTime()), -1000);
    seconds = 86400;
    EXPECT_EQ(server.utcTime(), DateTime(1970, 1, 2));
    EXPECT_EQ(server.utcTime().Kind(), DateTimeKind::Utc);
}

}  // namespace
}  // namespace Tav
