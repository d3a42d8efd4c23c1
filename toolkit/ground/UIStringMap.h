#pragma once

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// A chained hash map from wide keys to untyped pointers. The number of chains is fixed at
// construction (never rehashed); values are not owned, and a null value reads as a missing key.
class CUIStringMap {
public:
    explicit CUIStringMap(int buckets = 83);
    ~CUIStringMap();
    CUIStringMap(const CUIStringMap&) = delete;
    CUIStringMap& operator=(const CUIStringMap&) = delete;

    void* Lookup(const wchar_t* key, bool moveToFront = true);
    bool Insert(const wchar_t* key, void* value);
    // Returns what the caller now owns: the replaced value, the given value when nothing can be
    // stored, or null.
    void* Put(const wchar_t* key, void* value);
    bool Erase(const wchar_t* key);
    void Reset(int buckets = 0);

    int Count() const { return count_; }
    int BucketCount() const { return bucketCount_; }
    const wchar_t* KeyAt(int index) const;

    static unsigned HashKey(const wchar_t* key);
    unsigned ChainOf(const wchar_t* key) const { return HashKey(key) % static_cast<unsigned>(bucketCount_); }

private:
    struct Entry {
        CUIString key;
        void* value;
        Entry* prev;
        Entry* next;
    };

    Entry* Find(const wchar_t* key) const;
    void Unlink(Entry* entry);
    void LinkAtHead(Entry* entry);
    void FreeAll();

    Entry** buckets_ = nullptr;
    int bucketCount_ = 0;
    int count_ = 0;
};

}  // namespace SkinKit
