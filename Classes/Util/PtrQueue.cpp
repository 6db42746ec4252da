// CPtrQueue: ring buffer growth, wrap-around and the two ends.
#include "Util/PtrQueue.h"

#include <cstdlib>
#include <cstring>

// Holds pointers in a circular block where m_pHead and m_pTail both point at the end elements
// themselves, not one past them. A single element has both on one slot, and so does an emptied
// queue, which is why m_nCount and not the pointers decides emptiness. Pushes and pops move an end
// only when another element is present. The first push allocates the block, and later ones call
// Grow when it is full.
CPtrQueue::~CPtrQueue() {
    std::free(m_pBuffer);
}

void* CPtrQueue::GetHead() const {
    return IsEmpty() ? nullptr : *m_pHead;
}

void* CPtrQueue::GetTail() const {
    return IsEmpty() ? nullptr : *m_pTail;
}

void* CPtrQueue::GetSlot(int index) const {
    return (m_pBuffer && index >= 0 && index < m_nCapacity) ? m_pBuffer[index] : nullptr;
}

bool CPtrQueue::PushFirst(void* value) {
    m_pBuffer = static_cast<void**>(std::calloc(m_nGrowBy, sizeof(void*)));
    if (!m_pBuffer) return false;
    m_nCapacity = m_nGrowBy;
    m_pHead = m_pTail = m_pBuffer;
    m_pBuffer[0] = value;
    m_nCount = 1;
    return true;
}

// Enlarges by grow-by slots. When the elements wrap past the old end, the run from
// the head to the old end moves up so that the new free slots lie between tail and head.
bool CPtrQueue::Grow() {
    const int oldCapacity = m_nCapacity;
    const int newCapacity = oldCapacity + m_nGrowBy;
    // Both ends are kept as indexes because realloc may move the block and leave the old pointers
    // dangling.
    const long headIndex = m_pHead - m_pBuffer;
    const long tailIndex = m_pTail - m_pBuffer;
    void** grown = static_cast<void**>(std::realloc(m_pBuffer, sizeof(void*) * newCapacity));
    if (!grown) return false;
    std::memset(grown + oldCapacity, 0, sizeof(void*) * m_nGrowBy);
    m_pBuffer = grown;
    m_nCapacity = newCapacity;
    m_pHead = m_pBuffer + headIndex;
    m_pTail = m_pBuffer + tailIndex;
    if (m_nCount > 0 && headIndex > tailIndex) {
        // With capacity 4, step 4, head 3 and tail 2, the pointer in slot 3 moves to slot 7, slots
        // 3 to 6 are cleared, and the order is 7, 0, 1, 2. The run can be longer than the step and
        // overlap its target, so memmove is needed.
        std::memmove(m_pHead + m_nGrowBy, m_pHead, sizeof(void*) * (oldCapacity - headIndex));
        std::memset(m_pHead, 0, sizeof(void*) * m_nGrowBy);
        m_pHead += m_nGrowBy;
    }
    return true;
}

bool CPtrQueue::PushTail(void* value) {
    if (!m_pBuffer) return PushFirst(value);
    if (m_nCount >= m_nCapacity && !Grow()) return false;
    // An empty queue writes into the slot both ends already share; moving the tail then would
    // leave the head on an empty slot.
    if (m_nCount > 0) m_pTail = GetNextPos(m_pTail);
    *m_pTail = value;
    ++m_nCount;
    return true;
}

bool CPtrQueue::PushHead(void* value) {
    if (!m_pBuffer) return PushFirst(value);
    if (m_nCount >= m_nCapacity && !Grow()) return false;
    if (m_nCount > 0) m_pHead = GetPrevPos(m_pHead);
    *m_pHead = value;
    ++m_nCount;
    return true;
}

void* CPtrQueue::PopHead() {
    if (IsEmpty()) return nullptr;
    void* value = *m_pHead;
    *m_pHead = nullptr;
    // Popping the last element leaves head and tail on the same slot, as the next push expects.
    if (m_nCount > 1) m_pHead = GetNextPos(m_pHead);
    --m_nCount;
    return value;
}

void* CPtrQueue::PopTail() {
    if (IsEmpty()) return nullptr;
    void* value = *m_pTail;
    *m_pTail = nullptr;
    if (m_nCount > 1) m_pTail = GetPrevPos(m_pTail);
    --m_nCount;
    return value;
}

void** CPtrQueue::GetNextPos(void** slot) const {
    if (!Contains(slot)) return nullptr;
    // With capacity 4, slot 3 leads back to slot 0.
    return slot + 1 == m_pBuffer + m_nCapacity ? m_pBuffer : slot + 1;
}

void** CPtrQueue::GetPrevPos(void** slot) const {
    if (!Contains(slot)) return nullptr;
    return slot == m_pBuffer ? m_pBuffer + m_nCapacity - 1 : slot - 1;
}

void CPtrQueue::RemoveAll() {
    if (m_pBuffer) std::memset(m_pBuffer, 0, sizeof(void*) * m_nCapacity);
    m_nCount = 0;
    // The block and its capacity are kept, and the next push fills slot 0.
    m_pHead = m_pTail = m_pBuffer;
}

void CPtrQueue::FreeExtra() {
    if (m_nCount <= 0) {
        std::free(m_pBuffer);
        m_pBuffer = m_pHead = m_pTail = nullptr;
        m_nCount = m_nCapacity = 0;
        return;
    }
    void** packed = static_cast<void**>(std::malloc(sizeof(void*) * m_nCount));
    if (!packed) return;
    void** slot = m_pHead;
    // Walking from the head undoes the wrap-around, so packed[0] is the head and the tail lands at
    // m_nCount - 1.
    for (int i = 0; i < m_nCount; ++i, slot = GetNextPos(slot)) packed[i] = *slot;
    std::free(m_pBuffer);
    m_pBuffer = m_pHead = packed;
    m_pTail = packed + m_nCount - 1;
    // No spare slot remains, so the next push has to grow the block.
    m_nCapacity = m_nCount;
}

void CPtrQueue::EnumpPtrQueue(EnumFunc func, void* context) const {
    if (IsEmpty() || !func) return;
    void** slot = m_pHead;
    // The walk holds a raw slot pointer, so the callback must not push to, pop from or shrink this
    // queue.
    for (int i = 0; i < m_nCount; ++i, slot = GetNextPos(slot)) {
        if (!func(*slot, context)) return;
    }
}
