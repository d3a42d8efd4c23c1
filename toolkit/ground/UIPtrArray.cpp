/*
 * Implements a pointer array over one malloc'd block that is resized with realloc and shifted with
 * memmove. Insertions go through GrowFor first, and when memory runs out they return false with
 * the array unchanged. Copies duplicate the pointers, not what they point to.
 */
#include "toolkit/ground/UIPtrArray.h"

#include <stdlib.h>
#include <string.h>

namespace SkinKit {

CUIPtrArray::CUIPtrArray(int preallocate) {
    if (preallocate <= 0)
        return;
    items_ = static_cast<void**>(malloc(static_cast<size_t>(preallocate) * sizeof(void*)));
    if (items_)
        capacity_ = preallocate;
}

CUIPtrArray::CUIPtrArray(const CUIPtrArray& other) {
    for (int i = 0; i < other.count_; ++i)
        Add(other.items_[i]);
}

CUIPtrArray& CUIPtrArray::operator=(const CUIPtrArray& other) {
    if (this == &other)
        return *this;
    // Only the count is reset, so the old block is reused. Without the self check above, this
    // would empty the source before it is read.
    count_ = 0;
    for (int i = 0; i < other.count_; ++i)
        Add(other.items_[i]);
    return *this;
}

CUIPtrArray::~CUIPtrArray() {
    free(items_);
}

// Keeps at least one free slot after every insertion: doubling, or 11 slots for the first.
bool CUIPtrArray::GrowFor(int newCount) {
    // With 11 slots the tenth Add still fits (10 < 11); the eleventh doubles the block to 22.
    if (newCount < capacity_)
        return true;
    const int newCapacity = capacity_ > 0 ? capacity_ * 2 : 11;
    void** block = static_cast<void**>(realloc(items_, static_cast<size_t>(newCapacity) * sizeof(void*)));
    // On failure realloc leaves the old block valid, so items_ is replaced only after this test.
    if (!block)
        return false;
    items_ = block;
    capacity_ = newCapacity;
    return true;
}

bool CUIPtrArray::Add(void* p) {
    if (!GrowFor(count_ + 1))
        return false;
    items_[count_++] = p;
    return true;
}

bool CUIPtrArray::InsertAt(int index, void* p) {
    if (index == count_)
        return Add(p);
    if (index < 0 || index > count_)
        return false;
    if (!GrowFor(count_ + 1))
        return false;
    memmove(items_ + index + 1, items_ + index, static_cast<size_t>(count_ - index) * sizeof(void*));
    items_[index] = p;
    ++count_;
    return true;
}

bool CUIPtrArray::RemoveRange(int index, int n) {
    if (index < 0 || n <= 0 || index + n > count_)
        return false;
    // With 5 elements, RemoveRange(1, 2) moves the last 2 from index 3 to index 1 and leaves 3;
    // the block keeps its size.
    memmove(items_ + index, items_ + index + n, static_cast<size_t>(count_ - index - n) * sizeof(void*));
    count_ -= n;
    return true;
}

void CUIPtrArray::Clear() {
    free(items_);
    items_ = nullptr;
    count_ = 0;
    capacity_ = 0;
}

void CUIPtrArray::ResetToNulls(int n) {
    Clear();
    if (n <= 0)
        return;
    items_ = static_cast<void**>(calloc(static_cast<size_t>(n), sizeof(void*)));
    if (!items_)
        return;
    count_ = n;
    capacity_ = n;
}

void* CUIPtrArray::At(int index) const {
    return index >= 0 && index < count_ ? items_[index] : nullptr;
}

int CUIPtrArray::IndexOf(const void* p) const {
    for (int i = 0; i < count_; ++i) {
        if (items_[i] == p)
            return i;
    }
    return -1;
}

}  // namespace SkinKit
