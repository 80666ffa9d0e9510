// A dense set of objects. Removing one moves the last into its place.
#pragma once

#include "rendering/scene_effects/keyed_list.h"

namespace Tav {

/// It does not own its objects: each must be removed before it is destroyed.
template <class T>
class ObjectRegistry {
public:
    int Count() const { return entries_.Count(); }
    T& operator[](int index) const { return *entries_[index].object; }
    bool Contains(const T* object) const { return entries_.ContainsKey(object); }

    /// False if it was present.
    bool Add(T* object) { return entries_.Add(object, {object}); }
    /// False if it was absent.
    bool Remove(const T* object) { return entries_.RemoveKey(object); }
    void Clear() { entries_.Clear(); }

private:
    struct Entry {
        T* object;

        const T* Key() const { return object; }
    };

    KeyedList<const T*, Entry> entries_;
};

}  // namespace Tav
