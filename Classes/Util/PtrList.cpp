// CPtrlist: node linking and unlinking at both ends and in the middle.
#include "Util/PtrList.h"

#include <cstdlib>

// Stores each value in a separately allocated node and hands out the node's address as the
// position. Both ends and the count change together: an empty list has two null ends, and a single
// node is head and tail at once. Removals and inserts in the middle pass the end cases to the head
// and tail methods, so their own code can rely on two existing neighbours. Positions are used
// unchecked, so each must belong to this list and is dead once its node is removed.
CPtrlist::Node* CPtrlist::NewNode(void* value, Node* prev, Node* next) {
    Node* node = static_cast<Node*>(std::malloc(sizeof(Node)));
    if (node) *node = Node{value, next, prev};
    return node;
}

void* CPtrlist::AddHead(void* value) {
    Node* node = NewNode(value, nullptr, m_pHead);
    if (!node) return nullptr;
    if (m_pHead)
        m_pHead->prev = node;
    else
        m_pTail = node;
    m_pHead = node;
    ++m_nCount;
    return node;
}

void* CPtrlist::AddTail(void* value) {
    Node* node = NewNode(value, m_pTail, nullptr);
    if (!node) return nullptr;
    if (m_pTail)
        m_pTail->next = node;
    else
        m_pHead = node;
    m_pTail = node;
    ++m_nCount;
    return node;
}

void* CPtrlist::GetHead() const {
    // Null can mean an empty list or a stored null; IsEmpty tells them apart.
    return m_pHead ? m_pHead->value : nullptr;
}

void* CPtrlist::GetTail() const {
    return m_pTail ? m_pTail->value : nullptr;
}

void* CPtrlist::GetNext(void*& position) const {
    Node* node = static_cast<Node*>(position);
    if (!node) return nullptr;
    // From here the position no longer names the returned node, so a caller that saved the old
    // position may remove that node and keep walking. After the last node the position is null.
    position = node->next;
    return node->value;
}

void* CPtrlist::GetPrev(void*& position) const {
    Node* node = static_cast<Node*>(position);
    if (!node) return nullptr;
    position = node->prev;
    return node->value;
}

void* CPtrlist::RemoveHead() {
    Node* node = m_pHead;
    if (!node) return nullptr;
    void* value = node->value;
    // The successor has to be read before the node is freed below.
    m_pHead = node->next;
    if (m_pHead)
        m_pHead->prev = nullptr;
    else
        m_pTail = nullptr;
    std::free(node);
    --m_nCount;
    return value;
}

void* CPtrlist::RemoveTail() {
    Node* node = m_pTail;
    if (!node) return nullptr;
    void* value = node->value;
    m_pTail = node->prev;
    if (m_pTail)
        m_pTail->next = nullptr;
    else
        m_pHead = nullptr;
    std::free(node);
    --m_nCount;
    return value;
}

void CPtrlist::RemoveAt(void* position) {
    Node* node = static_cast<Node*>(position);
    if (!node || !m_pHead) return;
    if (node == m_pHead) {
        RemoveHead();
    } else if (node == m_pTail) {
        RemoveTail();
    } else {
        node->prev->next = node->next;
        node->next->prev = node->prev;
        std::free(node);
        --m_nCount;
    }
}

void CPtrlist::RemoveAll() {
    while (m_pHead) RemoveHead();
}

void CPtrlist::SetAt(void* position, void* value) {
    if (position) static_cast<Node*>(position)->value = value;
}

void* CPtrlist::GetAt(void* position) const {
    return position ? static_cast<Node*>(position)->value : nullptr;
}

void* CPtrlist::Find(void* value, void* start) const {
    // The search includes start itself, so to find the next duplicate begin at the node after the
    // last hit; starting at the hit returns it again.
    for (Node* node = start ? static_cast<Node*>(start) : m_pHead; node; node = node->next) {
        if (node->value == value) return node;
    }
    return nullptr;
}

void* CPtrlist::InsertAfter(void* position, void* value) {
    Node* at = static_cast<Node*>(position);
    if (!at) return nullptr;
    if (at == m_pTail) return AddTail(value);
    Node* node = NewNode(value, at, at->next);
    if (!node) return nullptr;
    // The old neighbour is relinked first, while at->next still leads to it.
    at->next->prev = node;
    at->next = node;
    ++m_nCount;
    return node;
}

void* CPtrlist::InsertBefore(void* position, void* value) {
    Node* at = static_cast<Node*>(position);
    if (!at) return nullptr;
    if (at == m_pHead) return AddHead(value);
    Node* node = NewNode(value, at->prev, at);
    if (!node) return nullptr;
    // at->prev must still name the old neighbour here; if it were reset first, this line would
    // make the new node its own successor.
    at->prev->next = node;
    at->prev = node;
    ++m_nCount;
    return node;
}
