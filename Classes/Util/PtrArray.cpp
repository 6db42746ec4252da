// CPtrAry: growth in grow-by steps, shifting inserts and removals.
#include "Util/PtrArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Keeps pointers in one contiguous block, with the first m_nCount slots in use and the spare slots
// behind them held at null. Add, Append and the inserts go through Reserve before they write,
// while SetSize and FreeExtra resize the block directly. Any of these may move the block, so a
// pointer from GetData is good only until the next such call.
CPtrAry::~CPtrAry() {
    std::free(m_pData);
}

// Makes room for at least `needed` slots: the first buffer has 64, later ones grow
// in grow-by steps. New slots are zeroed.
bool CPtrAry::Reserve(int needed) {
    if (needed <= m_nCapacity) return true;
    // With the default step, a need of 100 on an empty array goes from 64 to 128; after FreeExtra
    // has left 10 slots, one more element gives 74.
    int capacity = m_pData ? m_nCapacity : kFirstAllocation;
    while (capacity < needed) capacity += m_nGrowBy;
    void** grown = static_cast<void**>(std::realloc(m_pData, sizeof(void*) * capacity));
    // m_pData still names the old block here, so a failed realloc leaves the array and its
    // contents as they were.
    if (!grown) return false;
    std::memset(grown + m_nCapacity, 0, sizeof(void*) * (capacity - m_nCapacity));
    m_pData = grown;
    m_nCapacity = capacity;
    return true;
}

void* CPtrAry::GetAt(int index) const {
    return (index >= 0 && index < m_nCount) ? m_pData[index] : nullptr;
}

bool CPtrAry::SetAt(int index, void* value) {
    if (index < 0 || index >= m_nCount) return false;
    m_pData[index] = value;
    return true;
}

int CPtrAry::Add(void* value) {
    if (!Reserve(m_nCount + 1)) return -1;
    m_pData[m_nCount] = value;
    return m_nCount++;
}

void CPtrAry::RemoveAt(int index) {
    if (index < 0 || index >= m_nCount) return;
    // With five elements and index 1, three pointers move down one slot and the last slot is then
    // nulled.
    std::memmove(m_pData + index, m_pData + index + 1, sizeof(void*) * (m_nCount - index - 1));
    m_pData[--m_nCount] = nullptr;
}

void CPtrAry::RemoveAll() {
    if (m_pData) std::memset(m_pData, 0, sizeof(void*) * m_nCount);
    m_nCount = 0;
}

bool CPtrAry::SetSize(int n, int growBy) {
    if (growBy > 0) m_nGrowBy = growBy;
    n = std::max(n, 0);
    const int capacity = std::max(n, kFirstAllocation);
    void** resized = static_cast<void**>(std::realloc(m_pData, sizeof(void*) * capacity));
    if (!resized) return false;
    m_pData = resized;
    m_nCapacity = capacity;
    // Lowering the count first makes the memset below clear the dropped elements that are still
    // inside the block as well as the new slots.
    m_nCount = std::min(m_nCount, n);
    std::memset(m_pData + m_nCount, 0, sizeof(void*) * (capacity - m_nCount));
    return true;
}

void CPtrAry::FreeExtra() {
    // realloc to zero bytes has no portable result, so an empty array frees its block and returns
    // to the unallocated state.
    if (m_nCount == 0) {
        std::free(m_pData);
        m_pData = nullptr;
        m_nCapacity = 0;
        return;
    }
    void** shrunk = static_cast<void**>(std::realloc(m_pData, sizeof(void*) * m_nCount));
    if (!shrunk) return;
    m_pData = shrunk;
    m_nCapacity = m_nCount;
}

// Makes `count` null slots at index, padding with nulls when index is past the end.
bool CPtrAry::OpenGap(int index, int count) {
    if (index < 0 || count < 0) return false;
    // For three elements, index 5 and count 2, start is 3 and newCount is 7, so one memset nulls
    // slots 3 to 6, padding and gap together.
    const int start = std::min(index, m_nCount);
    const int newCount = std::max(index, m_nCount) + count;
    if (!Reserve(newCount)) return false;
    if (index < m_nCount) {
        std::memmove(m_pData + index + count, m_pData + index, sizeof(void*) * (m_nCount - index));
    }
    std::memset(m_pData + start, 0, sizeof(void*) * (index + count - start));
    m_nCount = newCount;
    return true;
}

bool CPtrAry::InsertAt(int index, void* value, int count) {
    if (!OpenGap(index, count)) return false;
    std::fill(m_pData + index, m_pData + index + count, value);
    return true;
}

bool CPtrAry::InsertAt(int index, const CPtrAry* other) {
    if (!other || other->IsEmpty()) return other != nullptr;
    // Taken before OpenGap, which raises m_nCount and so changes other's count when the array is
    // inserted into itself.
    const int count = other->m_nCount;
    if (!OpenGap(index, count)) return false;
    if (other == this) {
        // The source moved in the gap: the old [0, index) stayed, the old [index, n) now follows the gap.
        std::memcpy(m_pData + index, m_pData, sizeof(void*) * std::min(index, count));
        // Inserting [a, b, c] into itself at 1 opens [a, -, -, -, b, c]; the first copy puts a
        // into slot 1, and this one puts b and c into slots 2 and 3.
        if (index < count) {
            std::memcpy(m_pData + 2 * index, m_pData + index + count, sizeof(void*) * (count - index));
        }
    } else {
        std::memcpy(m_pData + index, other->m_pData, sizeof(void*) * count);
    }
    return true;
}

void CPtrAry::Copy(const CPtrAry& other) {
    // Without this check RemoveAll would empty the source before it is read.
    if (&other == this) return;
    RemoveAll();
    Append(other);
}

int CPtrAry::Append(const CPtrAry& other) {
    const int previous = m_nCount;
    // The counts are read up front and other.m_pData only after Reserve, so appending an array to
    // itself works even when the block moves.
    const int count = other.m_nCount;
    if (count == 0 || !Reserve(previous + count)) return previous;
    std::memcpy(m_pData + previous, other.m_pData, sizeof(void*) * count);
    m_nCount = previous + count;
    return previous;
}
