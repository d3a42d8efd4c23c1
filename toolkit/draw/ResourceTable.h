#pragma once

#include <algorithm>
#include <vector>

#include "toolkit/ground/UIStringMap.h"

namespace SkinKit {

// A table of owned records by name. A record stored under a name already present takes its place
// for lookups, but the record it replaces stays alive as long as something may still point at it:
// controls and descriptors never learn that it was replaced. A window's table keeps replaced
// records until it is cleared; a process-wide table is given the holders (the window managers
// alive at the time) and frees a replaced record once the last of them has released it.
template <typename T, void (*Free)(T*)>
class CResourceTable {
public:
    CResourceTable() = default;
    ~CResourceTable() { Clear(); }
    CResourceTable(const CResourceTable&) = delete;
    CResourceTable& operator=(const CResourceTable&) = delete;

    T* Find(const wchar_t* key) const { return static_cast<T*>(map_.Lookup(key, false)); }

    // Takes ownership of value; false (and value freed) when it cannot be stored. With holders,
    // the record replaced lives until each of them has called Release.
    bool Put(const wchar_t* key, T* value, const std::vector<const void*>* holders = nullptr) {
        if (!value)
            return false;
        if (Find(key) == value)
            return true;
        T* const previous = static_cast<T*>(map_.Put(key, value));
        if (previous == value) {
            Free(value);
            return false;
        }
        if (previous)
            Retire(previous, holders);
        return true;
    }

    // holder no longer points at any replaced record.
    void Release(const void* holder) {
        for (TRetired& retired : retired_) {
            auto& held = retired.holders;
            held.erase(std::remove(held.begin(), held.end(), holder), held.end());
        }
        FreeUnheld();
    }

    int Count() const { return map_.Count(); }
    // Replaced records still alive.
    int RetiredCount() const { return static_cast<int>(retired_.size()); }

    // Calls visit(key, record) for every record that lookups find.
    template <typename F>
    void ForEach(F visit) const {
        for (int i = 0; i < map_.Count(); ++i) {
            const wchar_t* key = map_.KeyAt(i);
            if (key)
                visit(key, Find(key));
        }
    }

    void Clear() {
        ForEach([](const wchar_t*, T* value) { Free(value); });
        map_.Reset(map_.BucketCount());
        for (const TRetired& retired : retired_)
            Free(retired.record);
        retired_.clear();
    }

private:
    struct TRetired {
        T* record;
        // Empty with untilCleared set: kept until the table is cleared.
        std::vector<const void*> holders;
        bool untilCleared;
    };

    void Retire(T* record, const std::vector<const void*>* holders) {
        retired_.push_back({record, holders ? *holders : std::vector<const void*>(), holders == nullptr});
        FreeUnheld();
    }

    void FreeUnheld() {
        const auto unheld = [](const TRetired& retired) {
            return !retired.untilCleared && retired.holders.empty();
        };
        for (const TRetired& retired : retired_) {
            if (unheld(retired))
                Free(retired.record);
        }
        retired_.erase(std::remove_if(retired_.begin(), retired_.end(), unheld), retired_.end());
    }

    mutable CUIStringMap map_;
    std::vector<TRetired> retired_;
};

}  // namespace SkinKit
