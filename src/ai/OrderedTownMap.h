// A map from towns to values that keeps the order in which towns were added, with constant-time
// lookups: for strategies whose decisions depend on walking their towns in a fixed order.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace territory {

class Town;

template <class V>
class OrderedTownMap {
public:
    // Whether the town has an entry.
    bool contains(const Town* town) const { return index_.contains(town); }
    // Number of entries.
    std::size_t size() const { return index_.size(); }
    // Whether there is no entry.
    bool empty() const { return index_.empty(); }

    // The town's value, or null when it has no entry.
    V* find(const Town* town) {
        auto it = index_.find(town);
        return it == index_.end() ? nullptr : &entries_[it->second].value;
    }

    // Adds the town at the end with this value; an existing entry keeps its place and value.
    // Must not be called while forEach is walking.
    V& add(Town* town, V value) {
        if (V* existing = find(town)) return *existing;
        // Erased slots are dropped once they outnumber the live ones, so the walk stays short.
        if (entries_.size() - index_.size() > index_.size()) compact();
        index_.emplace(town, entries_.size());
        entries_.push_back(Entry{town, std::move(value)});
        return entries_.back().value;
    }

    // Removes the town's entry; true when there was one. Allowed while forEach is walking.
    bool erase(const Town* town) {
        auto it = index_.find(town);
        if (it == index_.end()) return false;
        entries_[it->second].town = nullptr;
        index_.erase(it);
        return true;
    }

    // Removes every entry.
    void clear() {
        entries_.clear();
        index_.clear();
    }

    // Calls f(Town&, V&) for every entry in the order of addition until f returns false.
    template <class F>
    void forEach(F&& f) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].town) continue;
            if (!f(*entries_[i].town, entries_[i].value)) return;
        }
    }

private:
    struct Entry {
        Town* town;  // null once erased
        V value;
    };

    void compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].town) continue;
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            index_[entries_[kept].town] = kept;
            ++kept;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    }

    std::vector<Entry> entries_;
    std::unordered_map<const Town*, std::size_t> index_;
};

}  // namespace territory
