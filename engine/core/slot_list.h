#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The members of a per-frame walk (enabled animators, renderers, particle systems), in the order they were
// added, from which any member leaves at once: each member keeps its place in the field `Slot` (−1 while
// not listed), a leaver leaves a null hole, and Compact closes the holes keeping the order. A list whose
// holes nobody closes (renderers nobody draws) closes them itself before it would grow, unless a walk is
// under way: a walk holds a Walking for its length, and members added meanwhile wait at the end.
template <class T, int T::*Slot>
class SlotList {
public:
    class Walking {
    public:
        explicit Walking(SlotList& list) : list_(list) { ++list_.walks_; }
        ~Walking() { --list_.walks_; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;

    private:
        SlotList& list_;
    };

    void Add(T& item) {
        if (holes_ && items_.size() == items_.capacity()) Compact();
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
    // Room for `count` members: a list with that much room never grows while no more are alive (a member
    // added at full capacity closes the holes first).
    void Reserve(std::size_t count) {
        if (count > items_.capacity()) items_.reserve(count);
    }
    // Nothing while a walk is under way.
    void Compact() {
        if (!holes_ || walks_ > 0) return;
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
    int walks_ = 0;
};

}  // namespace engine
