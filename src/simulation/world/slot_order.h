// Keeps an insertion-ordered map in slot order: a new entry takes the place of the one removed last, and
// goes to the end only when no place is free.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Tav::Kel {

class SlotOrder {
public:
    template <class Map>
    void Add(Map& map, int key, typename Map::mapped_type value) {
        size_t position = map.size();
        if (!freeSlots_.empty()) {
            const size_t slot = freeSlots_.back();
            freeSlots_.pop_back();
            position = std::min(position, slot - FreeSlotsBelow(slot));
        }
        map.insert_at_position(map.nth(position), {key, std::move(value)});
    }

    template <class Map>
    void Remove(Map& map, int key) {
        const auto entry = map.find(key);
        if (entry == map.end()) {
            return;
        }
        const auto position = static_cast<size_t>(entry - map.begin());
        size_t slot = position;
        while (slot - FreeSlotsBelow(slot + 1) != position) {
            ++slot;
        }
        freeSlots_.push_back(slot);
        map.erase(entry);
    }

private:
    size_t FreeSlotsBelow(size_t slot) const {
        return static_cast<size_t>(
            std::ranges::count_if(freeSlots_, [=](size_t free) { return free < slot; }));
    }

    std::vector<size_t> freeSlots_;
};

}  // namespace Tav::Kel
