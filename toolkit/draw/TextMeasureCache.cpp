/*
 * Finds measurements by a linear search through at most 64 entries per cache. One counter shared
 * by the whole process ties the caches together: ForgetAll only raises it, and a cache empties
 * itself at its next Find or Put.
 */
#include "toolkit/draw/TextMeasureCache.h"

#include <atomic>

namespace SkinKit {

namespace {

std::atomic<unsigned>& Generation() {
    static std::atomic<unsigned> generation{0};
    return generation;
}

}  // namespace

bool CTextMeasureCache::Matches(const TEntry& entry, const TKey& key) {
    return entry.font == key.font && entry.format == key.format && entry.width == key.width &&
           entry.height == key.height && entry.markup == key.markup && entry.text == key.text;
}

void CTextMeasureCache::ForgetIfStale() {
    const unsigned current = Generation().load();
    if (current == generation_)
        return;
    entries_.clear();
    // Entries are appended from index 0 again, so slot 0 holds the oldest once the vector is full.
    next_ = 0;
    generation_ = current;
}

bool CTextMeasureCache::Find(const TKey& key, SIZE& size) {
    ForgetIfStale();
    for (const TEntry& entry : entries_) {
        if (Matches(entry, key)) {
            size = entry.size;
            return true;
        }
    }
    return false;
}

void CTextMeasureCache::Put(const TKey& key, SIZE size) {
    ForgetIfStale();
    TEntry entry = {CUIString(key.text), key.font, key.format, key.width, key.height, key.markup, size};
    if (entries_.size() < kCapacity) {
        entries_.push_back(std::move(entry));
        return;
    }
    // The oldest goes first: a tree is measured in order, so recent texts come again soonest.
    entries_[next_] = std::move(entry);
    // Slots are overwritten in the order they were filled: 0 to 63, then 0 again.
    next_ = (next_ + 1) % kCapacity;
}

void CTextMeasureCache::ForgetAll() {
    ++Generation();
}

}  // namespace SkinKit
