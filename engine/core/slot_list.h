#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The members of a per-frame walk (enabled animators, renderers, particle systems), in the order they were
// added, from which any member leaves at once: each member keeps its place in the field `Slot` (−1 while
// not listed), a leaver leaves a null hole, and Compact closes the holes keeping the order. A walk compacts
// first and skips the holes that leavers make while it runs.
template <class T, int T::*Slot>
class SlotList {
public:
    void Add(T& item) {
        item.*Slot = static_cast<int>(items_.size());
        items_.push_back(&item);
    }
    // Nothing for an item this list does not hold (its slot may name another list's place).
    void Remove(T& item) {
        int& slot = item.*Slot;
        const auto at = static_cast<std::size_t>(slot);
        if (slot < 0 || at >= items_.size() || items_[at] != &item) return;
        items_[at] = nullptr;
        slot = -1;
        holes_ = true;
    }
    void Compact() {
        if (!holes_) return;
        holes_ = false;
        std::size_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            item->*Slot = static_cast<int>(out);
            items_[out++] = item;
        }
        items_.resize(out);
    }
    // Null where a member left since the last Compact.
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    bool holes_ = false;
};

}  // namespace engine
