// Caches in front of one-argument functions. Copies of the result share one cache; `T` must be hashable.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Tav {

/// For any thread: `function` runs once per argument, and a failure is remembered like a result.
/// Calls with different arguments do not wait for one another.
template <class T, class TResult>
std::function<TResult(const T&)> Memoize(std::function<TResult(const T&)> function) {
    struct Cache {
        std::mutex mutex;
        std::unordered_map<T, std::shared_future<TResult>> entries;

        std::shared_future<TResult> EntryOf(const T& argument,
                                            const std::function<TResult(const T&)>& compute) {
            const std::lock_guard lock(mutex);
            std::shared_future<TResult>& entry = entries[argument];
            if (!entry.valid()) entry = std::async(std::launch::deferred, compute, argument);
            return entry;
        }
    };
    return [function = std::move(function), cache = std::make_shared<Cache>()](const T& argument) -> TResult {
        return cache->EntryOf(argument, function).get();
    };
}

/// For one thread. A failure is not remembered.
template <class T, class TResult>
std::function<TResult(const T&)> UnsafeMemoize(std::function<TResult(const T&)> function) {
    const auto cache = std::make_shared<std::unordered_map<T, TResult>>();
    return [function = std::move(function), cache](const T& argument) -> TResult {
        if (const auto found = cache->find(argument); found != cache->end()) return found->second;
        return cache->insert_or_assign(argument, function(argument)).first->second;
    };
}

}  // namespace Tav
