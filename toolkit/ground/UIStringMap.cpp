/*
 * Stores entries in doubly linked chains whose heads sit in an array, the chain being chosen by
 * the key's hash. Lookups, insertions and erasures share Find, Unlink and LinkAtHead; new entries
 * go to the head, as do looked-up ones on request, so frequent keys are met first. After Reset(0)
 * there are no chains, and nothing can be stored until Reset is given a positive number.
 */
#include "toolkit/ground/UIStringMap.h"

namespace SkinKit {

CUIStringMap::CUIStringMap(int buckets) {
    Reset(buckets < 16 ? 16 : buckets);
}

CUIStringMap::~CUIStringMap() {
    FreeAll();
}

unsigned CUIStringMap::HashKey(const wchar_t* key) {
    unsigned h = 0;
    // Runs from the last character to the first. For "ab" this gives 98, then 98 * 33 + 97 = 3331,
    // which is chain 11 of 83.
    for (const wchar_t* p = key + wcslen(key); p != key;)
        h = h * 33u + static_cast<unsigned short>(*--p);
    return h;
}

CUIStringMap::Entry* CUIStringMap::Find(const wchar_t* key) const {
    // Must come first, because ChainOf divides by bucketCount_.
    if (count_ == 0 || bucketCount_ == 0)
        return nullptr;
    for (Entry* e = buckets_[ChainOf(key)]; e; e = e->next) {
        if (e->key == key)
            return e;
    }
    return nullptr;
}

void CUIStringMap::Unlink(Entry* entry) {
    // No prev means the entry is the head, so its chain's slot in the array must be changed
    // instead.
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        buckets_[ChainOf(entry->key.Data())] = entry->next;
    if (entry->next)
        entry->next->prev = entry->prev;
}

void CUIStringMap::LinkAtHead(Entry* entry) {
    Entry*& head = buckets_[ChainOf(entry->key.Data())];
    entry->prev = nullptr;
    entry->next = head;
    if (head)
        head->prev = entry;
    head = entry;
}

void* CUIStringMap::Lookup(const wchar_t* key, bool moveToFront) {
    Entry* entry = Find(key);
    if (!entry)
        return nullptr;
    if (moveToFront && entry->prev) {
        Unlink(entry);
        LinkAtHead(entry);
    }
    return entry->value;
}

bool CUIStringMap::Insert(const wchar_t* key, void* value) {
    if (bucketCount_ == 0 || Lookup(key, true))
        return false;
    LinkAtHead(new Entry{CUIString(key), value, nullptr, nullptr});
    ++count_;
    return true;
}

void* CUIStringMap::Put(const wchar_t* key, void* value) {
    if (bucketCount_ == 0)
        return value;
    if (Entry* entry = Find(key)) {
        void* previous = entry->value;
        entry->value = value;
        return previous;
    }
    LinkAtHead(new Entry{CUIString(key), value, nullptr, nullptr});
    ++count_;
    return nullptr;
}

bool CUIStringMap::Erase(const wchar_t* key) {
    Entry* entry = Find(key);
    if (!entry)
        return false;
    Unlink(entry);
    delete entry;
    --count_;
    return true;
}

void CUIStringMap::FreeAll() {
    for (int i = bucketCount_ - 1; i >= 0; --i) {
        for (Entry* e = buckets_[i]; e;) {
            Entry* next = e->next;
            delete e;
            e = next;
        }
    }
    delete[] buckets_;
    buckets_ = nullptr;
    bucketCount_ = 0;
    count_ = 0;
}

void CUIStringMap::Reset(int buckets) {
    FreeAll();
    if (buckets <= 0)
        return;
    // The trailing () sets the chain heads to null.
    buckets_ = new Entry*[buckets]();
    bucketCount_ = buckets;
}

const wchar_t* CUIStringMap::KeyAt(int index) const {
    if (count_ == 0 || bucketCount_ == 0 || index < 0)
        return nullptr;
    // The order is that of the chains, not of insertion, and a Lookup that moves an entry to the
    // front can change it between two calls.
    for (int i = bucketCount_ - 1; i >= 0; --i) {
        for (const Entry* e = buckets_[i]; e; e = e->next) {
            if (index-- == 0)
                return e->key.Data();
        }
    }
    return nullptr;
}

}  // namespace SkinKit
