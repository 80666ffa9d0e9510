// Chained queries over sequences. A step that returns a query is deferred: it reads the source afresh at each
// enumeration. A query borrows a named container, which must outlive it, and owns a temporary one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <vector>

#include "runtime/base/arithmetic.h"
#include "runtime/base/exceptions.h"

namespace Tav {

// A query holds one function that pushes elements into a visitor. Each step wraps a copy of the
// previous step's function, so the query it was made from may be destroyed without harm. Elements
// travel down the chain through nested visitors, and the visitor's answer travels back up: a false
// from the last one stops the source itself.
template <class T>
class QueryEnumerable {
public:
    using Predicate = std::function<bool(const T&)>;

    /// Offers each element to the visitor until the visitor answers false. Returns whether it never did.
    using Source = std::function<bool(const Predicate& visit)>;

    explicit QueryEnumerable(Source source) : source_(std::move(source)) {}

    bool Visit(const Predicate& visit) const { return source_(visit); }

    // The visitor answers true throughout, so the source is read to its end unless the action
    // throws.
    void ForEach(const std::function<void(const T&)>& action) const {
        source_([&](const T& item) {
            action(item);
            return true;
        });
    }

    QueryEnumerable Where(Predicate predicate) const {
        return QueryEnumerable([source = source_, predicate = std::move(predicate)](const Predicate& visit) {
            // A rejected element answers true, meaning "go on", and never reaches the visitor.
            // With a test for even numbers over 1, 2, 3, only 2 is visited, and the visitor's
            // answer to it decides whether 3 is read.
            return source([&](const T& item) { return !predicate(item) || visit(item); });
        });
    }

    template <class Selector>
    auto Select(Selector selector) const {
        using Result = QueryEnumerable<std::remove_cvref_t<std::invoke_result_t<Selector, const T&>>>;
        // The selector runs again at each enumeration. A result returned by value lives only until
        // `visit` returns, so a visitor that keeps it must copy it.
        return Result([source = source_, selector](const typename Result::Predicate& visit) {
            return source([&](const T& item) { return visit(selector(item)); });
        });
    }

    /// Each element at its first occurrence. Quadratic, so that T needs only ==.
    QueryEnumerable Distinct() const {
        return QueryEnumerable([source = source_](const Predicate& visit) {
            // Made inside the enumeration, so that each run starts with nothing seen. If it were
            // captured instead, a second run would find every element a duplicate.
            std::vector<T> seen;
            return source([&](const T& item) {
                if (std::ranges::find(seen, item) != seen.end()) {
                    return true;
                }
                seen.push_back(item);
                return visit(item);
            });
        });
    }

    /// A stable sort. `compare` takes two keys and gives a negative number, zero or a positive one.
    template <class KeySelector, class Compare>
    QueryEnumerable OrderBy(KeySelector keySelector, Compare compare) const {
        return QueryEnumerable([self = *this, keySelector, compare](const Predicate& visit) {
            // Sorting needs all elements first, so the source is read in full even when the
            // visitor stops at the first one.
            std::vector<T> items = self.ToList();
            std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
                // Turns the three-way answer into the strict order that the sort requires. Both
                // keys are computed anew at each comparison, so `keySelector` should be cheap and
                // give the same key each time.
                return compare(keySelector(a), keySelector(b)) < 0;
            });
            return std::all_of(items.begin(), items.end(), std::cref(visit));
        });
    }

    QueryEnumerable Concat(QueryEnumerable additional) const {
        // The second source starts only if the first ran to its end. This is why a source must
        // report whether it was stopped: a wrong true would revive a visitor that had already
        // refused.
        return QueryEnumerable([first = source_, second = std::move(additional.source_)](
                                   const Predicate& visit) { return first(visit) && second(visit); });
    }

    bool Any(const Predicate& predicate) const { return FindFirst(predicate).has_value(); }

    // First, Last and MinLong throw InvalidOperationException when there is no element.
    T First() const { return Required(FindFirst(Always)); }
    T First(const Predicate& predicate) const { return Required(FindFirst(predicate)); }
    // `T{}` is built even when a match exists, so T must be default-constructible. For numbers, a
    // result of 0 may mean either a found 0 or no match.
    T FirstOrDefault(const Predicate& predicate) const { return FindFirst(predicate).value_or(T{}); }
    T Last() const { return Required(FindLast(Always)); }
    T LastOrDefault(const Predicate& predicate) const { return FindLast(predicate).value_or(T{}); }

    // A true answer adds 1 and a false one 0: counting the even numbers in 2, 3, 4 gives 1 + 0 + 1
    // = 2.
    int Count(const Predicate& predicate) const { return Sum<int>(predicate); }

    // The sums throw OverflowException where they would wrap.
    int SumInteger(const std::function<int(const T&)>& selector) const { return Sum<int>(selector); }
    int64_t SumLong(const std::function<int64_t(const T&)>& selector) const { return Sum<int64_t>(selector); }

    int64_t MinLong(const std::function<int64_t(const T&)>& selector) const {
        std::optional<int64_t> smallest;
        ForEach([&](const T& item) {
            const int64_t value = selector(item);
            // The first value is compared with itself, which needs no starting maximum. For 5, 3,
            // 8 the smallest goes 5, 3, 3.
            smallest = std::min(value, smallest.value_or(value));
        });
        return Required(smallest);
    }

    std::vector<T> ToList() const {
        std::vector<T> items;
        ForEach([&](const T& item) { items.push_back(item); });
        return items;
    }

private:
    static bool Always(const T&) { return true; }

    template <class U>
    static U Required(std::optional<U> found) {
        if (!found) {
            throw InvalidOperationException("The sequence has no such element");
        }
        return std::move(*found);
    }

    std::optional<T> FindFirst(const Predicate& predicate) const {
        std::optional<T> found;
        source_([&](const T& item) {
            if (predicate(item)) {
                // `emplace` constructs a copy, so T need not be assignable, and the result
                // outlives a temporary element.
                found.emplace(item);
            }
            // Stops the source as soon as a match is stored.
            return !found;
        });
        return found;
    }

    std::optional<T> FindLast(const Predicate& predicate) const {
        std::optional<T> found;
        // Later matches overwrite earlier ones, so the whole source is read.
        ForEach([&](const T& item) {
            if (predicate(item)) {
                found.emplace(item);
            }
        });
        return found;
    }

    template <class Number, class Selector>
    Number Sum(const Selector& selector) const {
        Number sum = 0;
        // Each partial sum is checked, so the order counts: the largest int, then 1, then -1
        // throws at the 1, although the total would fit.
        ForEach([&](const T& item) { sum = CheckedAdd(sum, selector(item)); });
        return sum;
    }

    Source source_;
};

template <class T>
using IQueryEnumerable = QueryEnumerable<T>;

namespace QueryWrapper {

template <std::ranges::input_range Sequence>
auto Wrap(Sequence&& sequence) {
    using Query = QueryEnumerable<std::ranges::range_value_t<Sequence>>;
    // A named container becomes a reference view and a temporary an owning view. The owning view
    // can only be moved, while `std::function` needs a copyable callable, hence the shared
    // pointer. Copies of the query thus share one container.
    auto view =
        std::make_shared<std::views::all_t<Sequence>>(std::views::all(std::forward<Sequence>(sequence)));
    return Query([view](const typename Query::Predicate& visit) {
        return std::ranges::all_of(*view, std::cref(visit));
    });
}

template <class T>
QueryEnumerable<T> Empty() {
    // No visitor refused, so the answer is true, and a `Concat` goes on to its second part.
    return QueryEnumerable<T>([](const auto&) { return true; });
}

}  // namespace QueryWrapper

namespace HelperExt {

/// Deferred: `resultSelector(previous, current)` for each pair of neighbours.
template <class T, class Selector>
auto Pairwise(QueryEnumerable<T> source, Selector resultSelector) {
    using Result = QueryEnumerable<std::invoke_result_t<Selector, const T&, const T&>>;
    return Result([source = std::move(source), resultSelector](const typename Result::Predicate& visit) {
        std::optional<T> previous;
        return source.Visit([&](const T& current) {
            // The first element has no predecessor and only gets remembered. Differences over 1,
            // 4, 9 give 3 and 5; a single element gives nothing.
            const bool goOn = !previous || visit(resultSelector(*previous, current));
            // Replaced only after the visit, which may still use the old value. It is a copy
            // because `current` may be a temporary.
            previous.emplace(current);
            return goOn;
        });
    });
}

template <std::ranges::input_range Sequence, class Selector>
auto Pairwise(Sequence&& source, Selector resultSelector) {
    return Pairwise(QueryWrapper::Wrap(std::forward<Sequence>(source)), std::move(resultSelector));
}

/// The index of the first match, or -1.
template <class List, class Match>
int FindIndex(const List& source, Match match) {
    for (size_t index = 0; index < source.size(); ++index) {
        if (match(source[index])) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace HelperExt
}  // namespace Tav
