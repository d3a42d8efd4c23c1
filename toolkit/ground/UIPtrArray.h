/*
 * Holds a resizable list of pointers with two ways to read it: At answers null for an index out of
 * range, while operator[] does no check and needs an index from 0 to Count() - 1.
 */
#pragma once

namespace SkinKit {

// A growable array of untyped pointers. It never owns what the elements point to.
class CUIPtrArray {
public:
    explicit CUIPtrArray(int preallocate = 0);
    CUIPtrArray(const CUIPtrArray& other);
    CUIPtrArray& operator=(const CUIPtrArray& other);
    ~CUIPtrArray();

    bool Add(void* p);
    bool InsertAt(int index, void* p);
    bool RemoveRange(int index, int n);
    void Clear();
    void ResetToNulls(int n);

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    bool IsEmpty() const { return count_ == 0; }
    void* At(int index) const;
    void* operator[](int index) const { return items_[index]; }
    void*& operator[](int index) { return items_[index]; }
    int IndexOf(const void* p) const;
    // May go stale at the next insertion, assignment, Clear or ResetToNulls, since these can move
    // or free the block.
    void** Data() const { return items_; }

private:
    bool GrowFor(int newCount);

    void** items_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

}  // namespace SkinKit
