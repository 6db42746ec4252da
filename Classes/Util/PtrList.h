// CPtrlist: a doubly linked list of untyped pointers with MFC-style positions.
// A position is an opaque node pointer (null means "none"); the list never owns
// the values it holds.
#pragma once

class CPtrlist {
public:
    CPtrlist() = default;
    ~CPtrlist() { RemoveAll(); }
    CPtrlist(const CPtrlist&) = delete;
    CPtrlist& operator=(const CPtrlist&) = delete;

    bool IsEmpty() const { return m_nCount == 0; }
    int GetCount() const { return m_nCount; }

    // Both return the new node's position, or null when no node can be allocated.
    void* AddHead(void* value);
    void* AddTail(void* value);
    void* GetHead() const;
    void* GetTail() const;
    void* GetHeadPos() const { return m_pHead; }
    void* GetTailPos() const { return m_pTail; }

    // Return the value at the position and move the position to its neighbour.
    void* GetNext(void*& position) const;
    void* GetPrev(void*& position) const;

    // Return the removed value (null on an empty list).
    void* RemoveHead();
    void* RemoveTail();
    void RemoveAt(void* position);
    void RemoveAll();

    void SetAt(void* position, void* value);
    void* GetAt(void* position) const;
    // First position from start (inclusive; the head when start is null) holding value.
    void* Find(void* value, void* start = nullptr) const;
    void* InsertAfter(void* position, void* value);
    void* InsertBefore(void* position, void* value);

private:
    struct Node {
        void* value;
        Node* next;
        Node* prev;
    };
    static Node* NewNode(void* value, Node* prev, Node* next);

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
};
