// Recycles objects, the last one returned first. It neither resets them nor checks for duplicates.
#pragma once

#include <vector>

#include "runtime/base/object.h"

namespace Tav {

template <class T>
class ObjectPool {
public:
    Ptr<T> Get() {
        if (pooled_.empty()) return Make<T>();
        Ptr<T> object = std::move(pooled_.back());
        pooled_.pop_back();
        return object;
    }

    void Put(Ptr<T> object) { pooled_.push_back(std::move(object)); }

private:
    std::vector<Ptr<T>> pooled_;
};

}  // namespace Tav
