#pragma once

#include <vector>

#include "toolkit/core/UIStringMap.h"

namespace SkinKit {

// A table of owned records by name. A record stored under a name already present takes its place
// for lookups, but the record it replaces stays alive until the table is cleared: controls and
// descriptors may still point at it, and they never learn that it was replaced.
template <typename T, void (*Free)(T*)>
class CResourceTable {
public:
    CResourceTable() = default;
    ~CResourceTable() { Clear(); }
    CResourceTable(const CResourceTable&) = delete;
    CResourceTable& operator=(const CResourceTable&) = delete;

    T* Find(const wchar_t* key) const { return static_cast<T*>(map_.Lookup(key, false)); }

    // Takes ownership of value; false (and value freed) when it cannot be stored.
    bool Put(const wchar_t* key, T* value) {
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
            retired_.push_back(previous);
        return true;
    }

    int Count() const { return map_.Count(); }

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
        for (T* value : retired_)
            Free(value);
        retired_.clear();
    }

private:
    mutable CUIStringMap map_;
    std::vector<T*> retired_;
};

}  // namespace SkinKit
