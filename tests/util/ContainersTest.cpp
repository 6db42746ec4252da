// Pointer containers: ring-buffer growth across the wrap-around, list positions,
// array capacity rules and out-of-range access.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Util/CriticalSection.h"
#include "Util/PtrArray.h"
#include "Util/PtrList.h"
#include "Util/PtrQueue.h"

namespace {

// Checks the untyped pointer containers by storing small integers disguised as pointers, so no
// element is ever dereferenced or freed. P makes such a value and Drain turns a queue back into
// integers for comparison with a plain vector. Many expectations name exact capacities and slots,
// so they also pin down the growth rules and must change with them. P(0) is a null pointer: a null
// result alone does not tell a stored zero from a missing element.
void* P(intptr_t n) {
    return reinterpret_cast<void*>(n);
}

// Empties the queue from the head, so it can be used once per filling. The loop asks IsEmpty
// because a null could be a stored element.
std::vector<intptr_t> Drain(CPtrQueue& queue) {
    std::vector<intptr_t> out;
    while (!queue.IsEmpty()) out.push_back(reinterpret_cast<intptr_t>(queue.PopHead()));
    return out;
}

TEST(PtrQueue, FifoAcrossWrapAroundAndEnlargement) {
    CPtrQueue queue;
    // Set before the first push, because it decides the size of the first block too: four slots.
    queue.SetGrowBy(4);
    for (intptr_t v : {1, 2, 3}) queue.PushTail(P(v));
    EXPECT_EQ(P(1), queue.PopHead());
    EXPECT_EQ(P(2), queue.PopHead());
    // Head now at slot 2: fill to capacity (wrapping into slots 0 and 1), then once more.
    for (intptr_t v = 4; queue.GetCount() < queue.GetCapacity(); ++v) queue.PushTail(P(v));
    // The loop added 4, 5 and 6 in slots 3, 0 and 1, behind the 3 in slot 2.
    ASSERT_EQ(4, queue.GetCount());
    // Enlarging a wrapped ring has to put its two parts back in order; copying the slots as they
    // lie would give 5, 6, 3, 4.
    queue.PushTail(P(7));
    EXPECT_EQ(8, queue.GetCapacity());
    EXPECT_EQ((std::vector<intptr_t>{3, 4, 5, 6, 7}), Drain(queue));
}

TEST(PtrQueue, PushHeadOnFullQueueWithHeadAtSlotZero) {
    CPtrQueue queue;
    queue.SetGrowBy(4);
    for (intptr_t v : {1, 2, 3, 4}) queue.PushTail(P(v));
    ASSERT_EQ(0, queue.GetHeadIndex());
    queue.PushHead(P(9));
    EXPECT_EQ(8, queue.GetCapacity());
    // The queue grows first and the head then steps back from 0 to the last slot of the new block,
    // 7. Stepping back before growing would give 3.
    EXPECT_EQ(7, queue.GetHeadIndex());
    EXPECT_EQ(P(9), queue.GetSlot(7));
    EXPECT_EQ((std::vector<intptr_t>{9, 1, 2, 3, 4}), Drain(queue));
}

TEST(PtrQueue, BothEndsEnumerationAndFreeExtra) {
    CPtrQueue queue;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(nullptr, queue.PopHead());
    EXPECT_EQ(nullptr, queue.PopTail());
    queue.SetGrowBy(0);  // becomes 1: every push past the first enlarges
    for (intptr_t v : {2, 3}) queue.PushTail(P(v));
    queue.PushHead(P(1));
    EXPECT_EQ(P(1), queue.GetHead());
    EXPECT_EQ(P(3), queue.GetTail());
    std::vector<intptr_t> seen;
    queue.EnumpPtrQueue(
        [](void* value, void* context) {
            static_cast<std::vector<intptr_t>*>(context)->push_back(reinterpret_cast<intptr_t>(value));
            return reinterpret_cast<intptr_t>(value) < 2;  // stops after the 2
        },
        &seen);
    EXPECT_EQ((std::vector<intptr_t>{1, 2}), seen);
    EXPECT_EQ(P(3), queue.PopTail());
    queue.FreeExtra();
    // Capacity shrinks to the two elements left.
    EXPECT_EQ(2, queue.GetCapacity());
    EXPECT_EQ(nullptr, queue.GetNextPos(nullptr));
    EXPECT_EQ((std::vector<intptr_t>{1, 2}), Drain(queue));
    queue.FreeExtra();
    EXPECT_EQ(0, queue.GetCapacity());
    // Freeing an empty queue gave up its whole block, so this push has to allocate again.
    queue.PushTail(P(5));
    EXPECT_EQ(P(5), queue.PopHead());
}

TEST(PtrList, PositionsFindAndInsert) {
    CPtrlist list;
    void* a = list.AddTail(P(1));
    void* c = list.AddTail(P(3));
    list.InsertAfter(a, P(2));
    // Inserting before the head makes a new head, so the list now starts with 0.
    list.InsertBefore(a, P(0));
    list.InsertAfter(c, P(4));  // new tail
    ASSERT_EQ(5, list.GetCount());
    EXPECT_EQ(P(4), list.GetTail());
    EXPECT_EQ(a, list.Find(P(1), a));  // a match at the start position itself
    // The search runs forward from the given position, so the 0 in front of it is not found.
    EXPECT_EQ(nullptr, list.Find(P(0), a));
    EXPECT_EQ(list.GetHeadPos(), list.Find(P(0)));

    std::vector<intptr_t> forward;
    // GetNext returns the current value and moves pos on. The loop tests pos, not the value, since
    // the first element is itself null.
    for (void* pos = list.GetHeadPos(); pos;)
        forward.push_back(reinterpret_cast<intptr_t>(list.GetNext(pos)));
    EXPECT_EQ((std::vector<intptr_t>{0, 1, 2, 3, 4}), forward);

    list.RemoveAt(list.Find(P(2)));
    list.RemoveAt(list.GetHeadPos());
    list.RemoveAt(list.GetTailPos());
    // A null position is ignored; 1 and 3 remain.
    list.RemoveAt(nullptr);
    std::vector<intptr_t> backward;
    for (void* pos = list.GetTailPos(); pos;)
        backward.push_back(reinterpret_cast<intptr_t>(list.GetPrev(pos)));
    EXPECT_EQ((std::vector<intptr_t>{3, 1}), backward);
    list.SetAt(list.GetHeadPos(), P(7));
    EXPECT_EQ(P(7), list.GetAt(list.GetHeadPos()));
    EXPECT_EQ(P(7), list.RemoveHead());
    EXPECT_EQ(P(3), list.RemoveTail());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPos());
    EXPECT_EQ(nullptr, list.RemoveTail());
}

TEST(PtrAry, CapacityRules) {
    CPtrAry array;
    array.SetSize(10, 0);
    // Asking for 10 reserves the minimum block of 64 but adds no elements, so the count stays 0.
    EXPECT_EQ(64, array.GetCapacity());
    EXPECT_EQ(0, array.GetCount());
    EXPECT_EQ(-1, array.GetUpperBound());

    CPtrAry grown;
    grown.SetSize(0, 8);
    for (intptr_t v = 0; v < 65; ++v) EXPECT_EQ(v, grown.Add(P(v)));
    EXPECT_EQ(72, grown.GetCapacity());  // 64 first, then one grow-by step of 8
    EXPECT_EQ(nullptr, grown.GetData()[65]);
    grown.SetSize(3);
    EXPECT_EQ(3, grown.GetCount());
    // A smaller size cuts the count to 3 and the block from 72 back to 64, not below; FreeExtra
    // does go down to the exact count.
    EXPECT_EQ(64, grown.GetCapacity());
    grown.FreeExtra();
    EXPECT_EQ(3, grown.GetCapacity());
}

TEST(PtrAry, InsertRemoveCopyAndOutOfRange) {
    CPtrAry array;
    array.Add(P(1));
    array.Add(P(4));
    array.InsertAt(1, P(2), 2);  // 1 2 2 4
    array.InsertAt(6, P(9));     // 1 2 2 4 0 0 9
    array.RemoveAt(2);           // 1 2 4 0 0 9
    CPtrAry other;
    other.Add(P(7));
    other.Add(P(8));
    array.InsertAt(0, &other);  // 7 8 1 2 4 0 0 9
    // Append returns the index of the first element added, which is the old count.
    EXPECT_EQ(8, array.Append(other));
    const std::vector<intptr_t> expected{7, 8, 1, 2, 4, 0, 0, 9, 7, 8};
    ASSERT_EQ(static_cast<int>(expected.size()), array.GetSize());
    for (int i = 0; i < array.GetSize(); ++i) EXPECT_EQ(P(expected[i]), array[i]) << i;

    EXPECT_EQ(nullptr, array.GetAt(-1));
    EXPECT_EQ(nullptr, array.GetAt(array.GetCount()));
    EXPECT_FALSE(array.SetAt(array.GetCount(), P(1)));
    array.RemoveAt(100);
    EXPECT_EQ(10, array.GetCount());

    other.Copy(array);
    // Copy replaces the two elements that were there, giving 10 and not 12.
    EXPECT_EQ(10, other.GetCount());
    // The source must be read as it was before the insert: its ten elements fill slots 1 to 10,
    // and the old second element, 8, moves to slot 11.
    other.InsertAt(1, &other);  // inserting an array into itself
    EXPECT_EQ(20, other.GetCount());
    EXPECT_EQ(P(7), other[1]);
    EXPECT_EQ(P(8), other[2]);
    EXPECT_EQ(P(8), other[11]);
    array.RemoveAll();
    EXPECT_TRUE(array.IsEmpty());
    // The block survives RemoveAll with its slots cleared to null.
    EXPECT_EQ(nullptr, array.GetData()[0]);
}

TEST(CriticalSection, RecursiveAndNullSafe) {
    pthread_mutex_t mutex;
    InitializeCriticalSection(&mutex);
    EnterCriticalSection(&mutex);
    EXPECT_EQ(1, TryEnterCriticalSection(&mutex));  // recursive: the owner may re-enter
    // Each successful enter needs its own leave, and a mutex must be unlocked before it is
    // destroyed.
    LeaveCriticalSection(&mutex);
    LeaveCriticalSection(&mutex);
    DeleteCriticalSection(&mutex);
    InitializeCriticalSection(nullptr);
    EnterCriticalSection(nullptr);
    // With null, the try call reports failure and the other calls do nothing.
    EXPECT_EQ(0, TryEnterCriticalSection(nullptr));
    LeaveCriticalSection(nullptr);
    DeleteCriticalSection(nullptr);
}

}  // namespace
