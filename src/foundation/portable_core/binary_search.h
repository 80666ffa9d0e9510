// Binary searches by a test that changes its answer at most once along the list. On any other list they give
// some index and do not fail.
#pragma once

#include <functional>
#include <ranges>

namespace Tav::BinarySearchExtension {

using StackAllocatedFloatLessThan = std::less<float>;
using StackAllocatedFloatLessThanOrEquals = std::less_equal<float>;
using StackAllocatedFloatGreaterThan = std::greater<float>;
using StackAllocatedFloatGreaterThanOrEquals = std::greater_equal<float>;
using StackAllocatedInt32LessThan = std::less<int>;
using StackAllocatedInt32LessThanOrEquals = std::less_equal<int>;
using StackAllocatedInt32GreaterThan = std::greater<int>;
using StackAllocatedInt32GreaterThanOrEquals = std::greater_equal<int>;

namespace Detail {

/// The last index of [low, low + count) at which `holds` is true, taking it as true at `low`.
template <class Test>
int LastThatHolds(int low, int count, Test holds) {
    while (count > 1) {
        const int half = count / 2;
        if (holds(low + half)) {
            low += half;
            count -= half;
        } else {
            count = half;
        }
    }
    return low;
}

}  // namespace Detail

/// The first index i with `comparer(list[i], value)`, or the size of the list.
template <class List, class T, class Comparer>
int BinarySearchFirst(const List& list, const T& value, Comparer comparer) {
    const int count = static_cast<int>(std::size(list));
    if (count == 0 || !comparer(list[count - 1], value)) {
        return count;
    }
    return Detail::LastThatHolds(-1, count, [&](int index) { return !comparer(list[index], value); }) + 1;
}

/// The last index i with `comparer(list[i], value)`, or -1.
template <class List, class T, class Comparer>
int BinarySearchLast(const List& list, const T& value, Comparer comparer) {
    const int count = static_cast<int>(std::size(list));
    if (count == 0 || !comparer(list[0], value)) {
        return -1;
    }
    return Detail::LastThatHolds(0, count, [&](int index) { return comparer(list[index], value); });
}

/// `sortedList` is an indexable list of (key, value) pairs in ascending order of keys.
template <class SortedList, class Key, class Comparer>
int FindFirstIndexGreaterThanOrEqualToImpl(const SortedList& sortedList, Key key, Comparer comparer) {
    return BinarySearchFirst(std::views::keys(sortedList), key, comparer);
}

template <class SortedList, class Key>
int FindFirstIndexGreaterThanOrEqualTo(const SortedList& sortedList, Key key) {
    return FindFirstIndexGreaterThanOrEqualToImpl(sortedList, key, std::greater_equal<Key>());
}

}  // namespace Tav::BinarySearchExtension
