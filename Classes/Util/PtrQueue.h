// CPtrQueue: a growable ring buffer of untyped pointers. It backs the main-thread
// work queue and serves anywhere a cheap double-ended FIFO of pointers is wanted.
// The queue never owns what it holds: values are stored and handed back, never freed.
#pragma once

class CPtrQueue {
public:
    // Callback for EnumpPtrQueue: return false to stop the walk.
    typedef bool (*EnumFunc)(void* value, void* context);

    CPtrQueue() = default;
    ~CPtrQueue();
    CPtrQueue(const CPtrQueue&) = delete;
    CPtrQueue& operator=(const CPtrQueue&) = delete;

    void* GetHead() const;
    void* GetTail() const;
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    bool IsEmpty() const { return m_pBuffer == nullptr || m_nCount <= 0; }
    void SetGrowBy(int growBy) { m_nGrowBy = growBy <= 0 ? 1 : growBy; }

    // Both pushes return false only when the buffer cannot be enlarged.
    bool PushTail(void* value);
    bool PushHead(void* value);
    void* PopHead();
    void* PopTail();

    // Neighbouring slot with wrap-around; null for a slot outside the buffer.
    void** GetNextPos(void** slot) const;
    void** GetPrevPos(void** slot) const;
    // Slot index of the head element (for inspection and tests).
    int GetHeadIndex() const { return m_pBuffer ? static_cast<int>(m_pHead - m_pBuffer) : 0; }
    void* GetSlot(int index) const;

    void RemoveAll();
    void FreeExtra();
    void EnumpPtrQueue(EnumFunc func, void* context) const;

private:
    bool PushFirst(void* value);
    bool Grow();
    bool Contains(void** slot) const {
        return m_pBuffer && slot >= m_pBuffer && slot < m_pBuffer + m_nCapacity;
    }

    void** m_pBuffer = nullptr;
    void** m_pHead = nullptr;
    void** m_pTail = nullptr;
    int m_nCount = 0;
    int m_nCapacity = 0;
    int m_nGrowBy = 64;
};
