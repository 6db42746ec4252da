// CPtrAry: a growable array of untyped pointers. Indexes outside the array read as
// null and are ignored by the writers, so a stale index never touches foreign memory.
// The array never owns the values it holds.
#pragma once

class CPtrAry {
public:
    CPtrAry() = default;
    ~CPtrAry();
    CPtrAry(const CPtrAry&) = delete;
    CPtrAry& operator=(const CPtrAry&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    bool IsEmpty() const { return m_nCount == 0; }
    int GetUpperBound() const { return m_nCount - 1; }

    void* GetAt(int index) const;
    void* operator[](int index) const { return GetAt(index); }
    bool SetAt(int index, void* value);
    // Index of the new element, or -1 when the buffer cannot grow.
    int Add(void* value);
    void RemoveAt(int index);
    void RemoveAll();
    // Sets the capacity (at least 64 slots), not the count; cuts the count when n is below it.
    bool SetSize(int n, int growBy = -1);
    void FreeExtra();
    void Copy(const CPtrAry& other);
    // Inserts count copies of value at index; past the end the gap is filled with nulls.
    bool InsertAt(int index, void* value, int count = 1);
    bool InsertAt(int index, const CPtrAry* other);
    // Returns the count before appending.
    int Append(const CPtrAry& other);
    void** GetData() const { return m_pData; }

private:
    static constexpr int kFirstAllocation = 64;
    bool Reserve(int needed);
    bool OpenGap(int index, int count);

    int m_nCount = 0;
    int m_nCapacity = 0;
    int m_nGrowBy = 64;
    void** m_pData = nullptr;
};
