/*
 * Exercises label-based memory: blocks go in and out through AllocateWithLabel,
 * ReallocateWithLabel and FreeWithLabel, and the tests then ask the hub who owns an address or
 * compare counters read before and after. The hub is shared by the whole process, so a test that
 * changes it puts it back: a swapped label is restored by a destructor, the temporary stack gets
 * its old size again, and teardown runs in a child process. Checks that depend on labels reaching
 * their own allocators are skipped where routing is off.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <array>
#include <atomic>
#include <iterator>
#include <mutex>
#include <random>
#include <vector>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/memory/StackAllocator.h"
#include "Runtime/core/threads/Thread.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Made by a static initialiser, before the hub has its allocators (and released by a
// test, so made only where that test runs).
void* const gEarlyBlock =
    kAllocatorRoutingEnabled ? AllocateWithLabel(48, 16, kMemDefault, 0, __FILE__, __LINE__) : nullptr;

// GTEST_SKIP returns from the function it stands in, so this has to be used in the test body
// itself; inside a helper it would end the helper and let the test run on.
#define SKIP_WITHOUT_ROUTING()                                                                                         \
    if (!kAllocatorRoutingEnabled)                                                                                     \
    GTEST_SKIP() << "every label goes to the system heap in this build"

AllocatorHub& Hub()
{
    return GetAllocatorHub();
}

// The owner is looked up before the result string is built, so an allocation made for the string
// cannot take the address being asked about. An unowned pointer gives "none", which lets one
// comparison serve both live and released blocks.
std::string OwnerName(const void* pointer)
{
    BaseAllocator* owner = Hub().FindOwner(pointer);
    return owner != nullptr ? owner->GetName() : "none";
}

// Linear search by name among the registered allocators. It returns a reference, so there is no
// way to say "not found": a misspelt name aborts the whole test process.
BaseAllocator& Registered(const char* name)
{
    for (int i = 0; i < Hub().GetAllocatorCount(); ++i)
    {
        if (strcmp(Hub().GetRegisteredAllocator(i)->GetName(), name) == 0)
            return *Hub().GetRegisteredAllocator(i);
    }
    abort();
}

// Stands for an exhausted allocator. Contains always answers false, so an owner lookup can never
// name it, and Deallocate has nothing to do because Allocate hands nothing out.
class FailingAllocator : public BaseAllocator
{
public:
    FailingAllocator() : BaseAllocator("ALLOC_FAILING") {}
    void* Allocate(uint64_t, uint32_t) override { return nullptr; }
    void Deallocate(void*) override {}
    bool Contains(const void*) override { return false; }
};

// Puts a failing allocator behind a label for the length of a test.
class FailingLabel
{
public:
    // The swap happens in the initialiser of m_Previous, and the destructor body undoes it while
    // m_Failing still exists, so the hub is not left pointing at a dead object. Two of these on
    // one label must end in reverse order, as scopes do.
    explicit FailingLabel(MemLabel label) : m_Label(label), m_Previous(Hub().ReplaceAllocator(label, &m_Failing)) {}
    ~FailingLabel() { Hub().ReplaceAllocator(m_Label, m_Previous); }

private:
    // Must stay declared before m_Previous: members are initialised in declaration order, and the
    // initialiser of m_Previous passes this object's address to the hub.
    FailingAllocator m_Failing;
    MemLabel m_Label;
    // The allocator that served the label before the swap, handed back to the hub at the end.
    BaseAllocator* m_Previous;
};
}

// Sixteen is the floor whatever is asked, zero included: a request for alignment 4 must come back
// on a multiple of 16, one for 64 on a multiple of 64. The labels are picked so that, with
// routing, each one reaches a different allocator.
TEST(Allocation, BlocksAreAtLeastSixteenByteAligned)
{
    const struct
    {
        uint32_t alignment;
        uintptr_t expected;
    } cases[] = {{0, 16}, {1, 16}, {4, 16}, {8, 16}, {16, 16}, {32, 32}, {64, 64}, {256, 256}};
    for (MemLabel label : {kMemDefault, kMemNewDelete, kMemTexture, kMemStaticString, kMemTempAlloc})
    {
        for (const auto& entry : cases)
        {
            void* block = AllocateWithLabel(24, entry.alignment, label, 0, __FILE__, __LINE__);
            ASSERT_NE(block, nullptr);
            // The remainder is taken against the expected alignment and not the requested one,
            // which may be 0 and cannot be a divisor.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % entry.expected, 0u)
                << GetMemLabelName(label) << " alignment " << entry.alignment;
            FreeWithLabel(block, label);
        }
    }
    EXPECT_EQ(EffectiveAlignment(1), 16u);
    EXPECT_EQ(EffectiveAlignment(64), 64u);
}

// The standard asks for a non-null pointer, different from that of any other live block, even for
// zero bytes. Both blocks are therefore held at the same time before either is released.
TEST(Allocation, OperatorNewOfZeroBytesGivesDistinctBlocks)
{
    // Called as a function and not as a new-expression, since the compiler may leave out a
    // matching new and delete expression but not these calls.
    void* first = ::operator new(0);
    void* second = ::operator new(0);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
    ::operator delete(first);
    ::operator delete(second);
    // Releasing null must be a quiet no-op under a heap label and under the temporary label alike;
    // coming back from the calls is the check.
    FreeWithLabel(nullptr, kMemTexture);
    FreeWithLabel(nullptr, kMemTempAlloc);
}

// The calling thread's count moves by one per heap request and reallocation, and not for
// another thread's requests. Plain `new` is the engine's to count only where it routes labels:
// under the sanitizers their own operator new serves it.
TEST(Allocation, HeapRequestsAreCountedPerThread)
{
    // With routing the three counted events are the allocation, the plain new and the
    // reallocation; without it the plain new drops out and two remain.
    const uint64_t expected = kAllocatorRoutingEnabled ? 3u : 2u;
    // The thread is made before the first reading: making it allocates on this thread.
    std::atomic<bool> go{false};
    // Spins until released, so its own allocation falls between the two comparisons below and
    // would show up in the second one if it were counted for this thread.
    std::thread other([&go] {
        while (!go.load())
            std::this_thread::yield();
        delete new int(1);
    });
    const uint64_t before = GetThreadHeapAllocationCount();
    void* block = AllocateWithLabel(64, 16, kMemDefault, 0, __FILE__, __LINE__);
    int* number = new int(7);
    block = ReallocateWithLabel(block, 128, 16, kMemDefault, 0, __FILE__, __LINE__);
    // An EXPECT and not an ASSERT: a fatal check would return here with the other thread still
    // joinable, and destroying a joinable std::thread ends the process.
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, expected);
    go.store(true);
    other.join();
    delete number;
    FreeWithLabel(block, kMemDefault);
    // The same number as before: neither the other thread's new nor the two releases on this
    // thread moved the count.
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, expected);
}

TEST(Allocation, ReallocationKeepsContentsAndFailureKeepsTheOldBlock)
{
    for (MemLabel label : {kMemDefault, kMemNewDelete, kMemStaticString, kMemTempAlloc})
    {
        // Reallocating null acts as a plain allocation.
        char* block = static_cast<char*>(ReallocateWithLabel(nullptr, 16, 16, label, 0, __FILE__, __LINE__));
        ASSERT_NE(block, nullptr);
        // Fifteen characters and the terminator fill the sixteen bytes exactly, so losing even the
        // last byte would break the string comparison.
        memcpy(block, "fifteen letters", 16);
        block = static_cast<char*>(ReallocateWithLabel(block, 100000, 16, label, 0, __FILE__, __LINE__));
        ASSERT_NE(block, nullptr);
        EXPECT_STREQ(block, "fifteen letters") << GetMemLabelName(label);
        // The result is compared and not stored in block: on failure the old block stays valid and
        // still has to be released below.
        EXPECT_EQ(ReallocateWithLabel(block, 0x80000000ull, 16, label, kAllocateMayFail, __FILE__, __LINE__), nullptr);
        EXPECT_STREQ(block, "fifteen letters");
        FreeWithLabel(block, label);
    }
}

// Sizes are 64-bit at the interface. If 0x100000010 were cut to 32 bits it would become 16 and the
// request would succeed with a far too small block; the refusal shows that the full value is
// looked at. 0x80000000 is 2 GiB exactly, the smallest size refused here.
TEST(Allocation, RequestsOfTwoGibibytesAreRefusedNotTruncated)
{
    ConsoleCapture console;
    EXPECT_EQ(AllocateWithLabel(0x80000000ull, 16, kMemDefault, kAllocateMayFail, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(AllocateWithLabel(0x100000010ull, 16, kMemNewDelete, kAllocateMayFail, __FILE__, __LINE__), nullptr);
    // kAllocateMayFail also silences the report, so nothing may have been printed so far.
    EXPECT_EQ(console.Text(), "");
    // Sanitizer builds keep the tools' own operators.
    if (kAllocatorRoutingEnabled)
    {
        EXPECT_EQ(new (std::nothrow) char[0x100000010ull], nullptr);
        // Plain operator new has to throw instead of returning null. The cast discards a result
        // that would otherwise draw an unused-value warning.
        EXPECT_THROW(static_cast<void>(::operator new(0x80000000ull)), std::bad_alloc);
        // 2147483648 is 0x80000000 in decimal, so this matches the throwing request and not the
        // larger nothrow one before it.
        EXPECT_NE(console.Text().find("Trying to allocate: 2147483648B with 16 alignment. MemoryLabel: NewDelete"),
                  std::string::npos);
    }
}

TEST(AllocatorHub, NewIntIsOwnedByTheNewDeleteAllocator)
{
    SKIP_WITHOUT_ROUTING();
    // By the time a test body runs, the hub must have moved on from the fallback heap that served
    // static initialisers; otherwise the owner below would be another one.
    ASSERT_TRUE(Hub().IsActive());
    int* value = new int(5);
    // Kept as a number: the released block is only asked about, never touched.
    const volatile uintptr_t address = reinterpret_cast<uintptr_t>(value);
    EXPECT_EQ(OwnerName(value), "IOS new_delete");
    delete value;
    // Reading the address back from a volatile keeps the compiler from treating it as the deleted
    // pointer. The lookup comes right after the delete, before another request could be given the
    // same address.
    EXPECT_EQ(OwnerName(reinterpret_cast<void*>(address)), "none");
}

// Pins the table from label to allocator. Several labels share one: the file and temporary
// overflow labels land in ALLOC_DEFAULT, the vertex and dynamic geometry labels in ALLOC_GFX.
TEST(AllocatorHub, LabelsAreServedByTheirAllocators)
{
    SKIP_WITHOUT_ROUTING();
    const struct
    {
        MemLabel label;
        const char* owner;
    } cases[] = {{kMemDefault, "ALLOC_DEFAULT"},     {kMemFile, "ALLOC_DEFAULT"},
                 {kMemTempOverflow, "ALLOC_DEFAULT"}, {kMemNewDelete, "IOS new_delete"},
                 {kMemBaseObject, "ALLOC_GAMEOBJECT"}, {kMemTexture, "ALLOC_GFX"},
                 {kMemVertexData, "ALLOC_GFX"},       {kMemDynamicGeometry, "ALLOC_GFX"},
                 {kMemProfiler, "ALLOC_PROFILER"},    {kMemMemoryProfilerString, "ALLOC_PROFILER"},
                 {kMemStaticString, "ALLOC_FALLBACK"}, {kMemTempAlloc, "ALLOC_TEMP_THREAD"}};
    for (const auto& entry : cases)
    {
        void* block = AllocateWithLabel(40, 16, entry.label, 0, __FILE__, __LINE__);
        // OwnerName returns a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(OwnerName(block), entry.owner) << GetMemLabelName(entry.label);
        FreeWithLabel(block, entry.label);
    }
    // Seven owner names appear above but five allocators are registered: the fallback heap and the
    // thread's temporary stack are reached through calls of their own. Adding a registered
    // allocator means changing this number, and the one in the teardown test.
    EXPECT_EQ(Hub().GetAllocatorCount(), 5);
}

// A release goes by the address and not by the label it is given. Each block is freed under a
// label that belongs to some other allocator, and the counters have to fall where the block came
// from.
TEST(AllocatorHub, ReleaseUnderAnotherLabelFindsTheOwner)
{
    SKIP_WITHOUT_ROUTING();
    BaseAllocator& defaultAllocator = Registered("ALLOC_DEFAULT");
    BaseAllocator& graphics = Registered("ALLOC_GFX");
    // Other code in the process holds blocks too, so the counters are compared with these readings
    // and not with zero.
    const uint32_t defaultCount = defaultAllocator.GetAllocationCount();
    const uint32_t graphicsCount = graphics.GetAllocationCount();

    void* fromDefault = AllocateWithLabel(100, 16, kMemDefault, 0, __FILE__, __LINE__);
    void* fromGraphics = AllocateWithLabel(100, 16, kMemTexture, 0, __FILE__, __LINE__);
    void* fromTemp = AllocateWithLabel(100, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
    void* fromNew = AllocateWithLabel(100, 16, kMemNewDelete, 0, __FILE__, __LINE__);
    EXPECT_EQ(defaultAllocator.GetAllocationCount(), defaultCount + 1);
    EXPECT_EQ(graphics.GetAllocationCount(), graphicsCount + 1);

    // From default to texture, from texture to default, from temporary to base object and from
    // new/delete to temporary: each label is wrong for its block. Were the label trusted, the two
    // counts below would not both return to their start.
    FreeWithLabel(fromDefault, kMemTexture);
    FreeWithLabel(fromGraphics, kMemDefault);
    FreeWithLabel(fromTemp, kMemBaseObject);
    FreeWithLabel(fromNew, kMemTempAlloc);
    EXPECT_EQ(defaultAllocator.GetAllocationCount(), defaultCount);
    EXPECT_EQ(graphics.GetAllocationCount(), graphicsCount);
    // The temporary block is not in this list; its release is shown by the stack being empty
    // below.
    for (void* released : {fromDefault, fromGraphics, fromNew})
        EXPECT_EQ(OwnerName(released), "none");
    EXPECT_TRUE(Hub().GetCurrentStackAllocator()->IsEmpty());
}

// When the new label belongs to another allocator, a reallocation is an allocation there, a copy
// and a release of the old block, which is why the old address has no owner afterwards.
TEST(AllocatorHub, ReallocationUnderAnotherLabelMovesToThatLabelsAllocator)
{
    SKIP_WITHOUT_ROUTING();
    char* block = static_cast<char*>(AllocateWithLabel(64, 16, kMemDefault, 0, __FILE__, __LINE__));
    // Both fill values, 0x6D here and 0x4E below, lie under 0x80, so comparing a plain char with
    // them works whether or not char is signed.
    memset(block, 0x6D, 64);
    char* moved = static_cast<char*>(ReallocateWithLabel(block, 128, 16, kMemTexture, 0, __FILE__, __LINE__));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(OwnerName(moved), "ALLOC_GFX");
    EXPECT_EQ(OwnerName(block), "none");
    // Index 63 is the last byte of the old 64-byte block; the other 64 bytes of the new one hold
    // nothing defined.
    EXPECT_EQ(moved[63], 0x6D);
    FreeWithLabel(moved, kMemTexture);

    // A new/delete block's size comes from the system heap: all of it is copied.
    char* object = static_cast<char*>(AllocateWithLabel(40, 16, kMemNewDelete, 0, __FILE__, __LINE__));
    memset(object, 0x4E, 40);
    // Growing from 40 to 4000 bytes: the copy must be bounded by the old size, and byte 39 is the
    // last one that has to survive.
    char* copy = static_cast<char*>(ReallocateWithLabel(object, 4000, 16, kMemDefault, 0, __FILE__, __LINE__));
    EXPECT_EQ(OwnerName(copy), "ALLOC_DEFAULT");
    EXPECT_EQ(copy[39], 0x4E);
    FreeWithLabel(copy, kMemDefault);
}

// The block was made during static initialisation and exists once per process, so no other test
// may release it.
TEST(AllocatorHub, BlocksFromBeforeSetUpComeFromTheFallbackHeap)
{
    SKIP_WITHOUT_ROUTING();
    BaseAllocator* fallback = Hub().GetFallbackAllocator();
    EXPECT_STREQ(fallback->GetName(), "ALLOC_FALLBACK");
    EXPECT_EQ(Hub().FindOwner(gEarlyBlock), fallback);
    // The early block is still live here, so the count is at least one and the subtraction below
    // cannot wrap.
    const uint32_t count = fallback->GetAllocationCount();
    // The texture label would lead to ALLOC_GFX; the block has to go back to the fallback heap all
    // the same.
    FreeWithLabel(gEarlyBlock, kMemTexture);
    EXPECT_EQ(fallback->GetAllocationCount(), count - 1);
}

// Covers a block taken straight from malloc, the address of a local variable and a block already
// released. In each case the hub prints a message and leaves the memory as it is.
TEST(AllocatorHub, APointerNoAllocatorOwnsIsReportedAndLeftAlone)
{
    SKIP_WITHOUT_ROUTING();
    void* foreign = malloc(64);
    int local = 0;
    ConsoleCapture console;
    FreeWithLabel(foreign, kMemDefault);
    EXPECT_NE(console.Text().find("Releasing a pointer that no allocator owns"), std::string::npos);
    // The capture is emptied between the steps, so that each search can only match the message of
    // its own step.
    console.Clear();
    FreeWithLabel(&local, kMemNewDelete);
    EXPECT_NE(console.Text().find("Releasing a pointer that no allocator owns"), std::string::npos);
    console.Clear();
    // Reallocating an unowned pointer cannot know how much to copy, so it reports and returns null
    // instead of handing out a new block.
    EXPECT_EQ(ReallocateWithLabel(&local, 64, 16, kMemDefault, 0, __FILE__, __LINE__), nullptr);
    EXPECT_NE(console.Text().find("Releasing a pointer that no allocator owns"), std::string::npos);
    // Still a valid system-heap block: the hub did not hand it to free().
    memset(foreign, 0, 64);
    free(foreign);

    // Released twice: the second release finds no owner.
    void* block = AllocateWithLabel(16, 16, kMemNewDelete, 0, __FILE__, __LINE__);
    // No block may be requested between the two releases: the address could be handed out again,
    // and the second release would then find an owner.
    FreeWithLabel(block, kMemNewDelete);
    console.Clear();
    FreeWithLabel(block, kMemNewDelete);
    EXPECT_NE(console.Text().find("Releasing a pointer that no allocator owns"), std::string::npos);
}

// The report is printed when a request fails without kAllocateMayFail, and null is returned in
// both cases. The real graphics allocator stays registered while the failing one stands behind the
// label, so it is still listed.
TEST(AllocatorHub, OutOfMemoryReportListsTheAllocators)
{
    SKIP_WITHOUT_ROUTING();
    FailingLabel failing(kMemTexture);
    ConsoleCapture console;
    EXPECT_EQ(AllocateWithLabel(100, 8, kMemTexture, kAllocateMayFail, "Texture.cpp", 12), nullptr);
    EXPECT_EQ(console.Text(), "");

    // Alignment 8 is passed in but the report says 16, since it shows the alignment after it was
    // raised to the floor. File and line are passed as fixed values so that the text can be
    // matched.
    EXPECT_EQ(AllocateWithLabel(100, 8, kMemTexture, 0, "Texture.cpp", 12), nullptr);
    const std::string& text = console.Text();
    // The new/delete line is matched with its figures, which are all zero; the other allocators
    // are matched by name alone, as their figures depend on what the process has done so far.
    const char* expected[] = {"Could not allocate memory: System out of memory!\n",
                              "Trying to allocate: 100B with 16 alignment. MemoryLabel: Texture\n",
                              "Allocation happend at: Line:12 in Texture.cpp\n",
                              "Memory overview\n\n",
                              "\n[ ALLOC_DEFAULT ] used: ",
                              "\n[ IOS new_delete ] used: 0B | peak: 0B | reserved: 0B \n",
                              "\n[ ALLOC_GAMEOBJECT ] used: ",
                              "\n[ ALLOC_GFX ] used: ",
                              "\n[ ALLOC_PROFILER ] used: "};
    size_t position = 0;
    for (const char* piece : expected)
    {
        // Each search starts where the last match ended, so the order of the pieces is checked
        // along with their presence.
        const size_t found = text.find(piece, position);
        // Fatal on purpose: with nothing found, adding to npos would wrap the position and make
        // the later searches meaningless.
        ASSERT_NE(found, std::string::npos) << piece << "\nin:\n" << text;
        position = found + strlen(piece);
    }
    // The fallback heap, the thread stack and the swapped-in failing allocator are not registered
    // and must not be listed.
    EXPECT_EQ(text.find("ALLOC_FALLBACK"), std::string::npos);
    EXPECT_EQ(text.find("ALLOC_TEMP_THREAD"), std::string::npos);
    EXPECT_EQ(text.find("ALLOC_FAILING"), std::string::npos);
}

// Walks the chain for temporary memory: the thread's stack first, then the overflow label, then
// label 0. Each stage is reached by making the one before it unable to serve.
TEST(AllocatorHub, TemporaryMemoryFallsBackToTheDefaultLabel)
{
    SKIP_WITHOUT_ROUTING();
    StackAllocator* mainStack = Hub().GetCurrentStackAllocator();
    ASSERT_NE(mainStack, nullptr);
    EXPECT_EQ(mainStack->GetBlockSize(), AllocatorHub::kMainThreadTempSize);

    void* temporary = AllocateWithLabel(1000, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
    // The stack's latest block is the one just handed out, which proves that it came from the
    // stack and not from a heap.
    EXPECT_EQ(mainStack->GetLast(), temporary);
    // Too big for the stack: its overflow allocator serves it.
    void* big = AllocateWithLabel(AllocatorHub::kMainThreadTempSize, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
    EXPECT_EQ(OwnerName(big), "ALLOC_DEFAULT");
    // Overflow is counted by the size requested, and drops back to zero once the block is released
    // under the temporary label.
    EXPECT_EQ(mainStack->GetOverflowBytes(), static_cast<int64_t>(AllocatorHub::kMainThreadTempSize));
    FreeWithLabel(big, kMemTempAlloc);
    EXPECT_EQ(mainStack->GetOverflowBytes(), 0);
    FreeWithLabel(temporary, kMemTempAlloc);
    EXPECT_TRUE(mainStack->IsEmpty());

    // A thread the engine did not start has no stack: label 0 serves it.
    std::string owner;
    std::thread plain([&owner] {
        void* block = AllocateWithLabel(64, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
        owner = OwnerName(block);
        FreeWithLabel(block, kMemTempAlloc);
    });
    // The join comes before owner is read, since the other thread writes that string.
    plain.join();
    EXPECT_EQ(owner, "ALLOC_DEFAULT");

    // With its overflow exhausted as well the request is retried under label 0.
    FailingLabel failing(kMemTempOverflow);
    // ALLOC_DEFAULT serves the overflow label as well as label 0, so the owner's name could not
    // tell the two apart. With the overflow label failing, a non-null result has to come from the
    // retry.
    void* retried = AllocateWithLabel(AllocatorHub::kMainThreadTempSize, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
    ASSERT_NE(retried, nullptr);
    EXPECT_EQ(OwnerName(retried), "ALLOC_DEFAULT");
    // Must come before the end of the test, but need not wait for the overflow label to be
    // restored: the block is found by its address.
    FreeWithLabel(retried, kMemTempAlloc);
}

TEST(AllocatorHub, EngineThreadsHaveTheirOwnStackForTheirLifetime)
{
    SKIP_WITHOUT_ROUTING();
    // Written on the started thread and read here after WaitForExit, so it needs no lock.
    struct Observed
    {
        uint64_t blockSize = 0;
        std::string owner;
        uint64_t reservedDuring = 0;
    } observed;
    BaseAllocator* threadAllocator = Hub().GetThreadAllocator();
    // The thread allocator also backs the stacks of other threads, so the new stack is seen as a
    // difference from this reading.
    const uint64_t reservedBefore = threadAllocator->GetReservedSize();

    Thread thread;
    // The entry function is a lambda without captures, so that it converts to a plain function
    // pointer; the results travel through the user pointer.
    thread.Run(
        [](void* user) -> void* {
            Observed& seen = *static_cast<Observed*>(user);
            StackAllocator* stack = GetAllocatorHub().GetCurrentStackAllocator();
            seen.blockSize = stack != nullptr ? stack->GetBlockSize() : 0;
            void* block = AllocateWithLabel(64, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
            seen.owner = OwnerName(block);
            // Has to be read on the thread itself, while its stack still exists; after the exit
            // the reservation is gone.
            seen.reservedDuring = GetAllocatorHub().GetThreadAllocator()->GetReservedSize();
            FreeWithLabel(block, kMemTempAlloc);
            return nullptr;
        },
        &observed);
    thread.WaitForExit();

    EXPECT_EQ(observed.blockSize, AllocatorHub::kWorkerThreadTempSize);
    EXPECT_EQ(observed.owner, "ALLOC_TEMP_THREAD");
    EXPECT_EQ(observed.reservedDuring, reservedBefore + AllocatorHub::kWorkerThreadTempSize);
    // Equal to the first reading again: the exit of the thread gave its stack back without any
    // call from the test.
    EXPECT_EQ(threadAllocator->GetReservedSize(), reservedBefore);
}

// A thread that initialises again trades its empty stack for the new one: the old one is
// released, not left behind in the thread allocator's sums.
TEST(AllocatorHub, ASecondThreadInitializeReplacesAnEmptyStack)
{
    SKIP_WITHOUT_ROUTING();
    struct Observed
    {
        uint64_t blockSize = 0;
        uint64_t reservedDuring = 0;
    } observed;
    BaseAllocator* threadAllocator = Hub().GetThreadAllocator();
    const uint64_t reservedBefore = threadAllocator->GetReservedSize();

    Thread thread;
    thread.Run(
        [](void* user) -> void* {
            Observed& seen = *static_cast<Observed*>(user);
            // The thread already has the stack it was started with, and no temporary block is live
            // on it, so it can be swapped for one of 0x8000 bytes.
            GetAllocatorHub().ThreadInitialize(0x8000);
            StackAllocator* stack = GetAllocatorHub().GetCurrentStackAllocator();
            seen.blockSize = stack != nullptr ? stack->GetBlockSize() : 0;
            seen.reservedDuring = GetAllocatorHub().GetThreadAllocator()->GetReservedSize();
            return nullptr;
        },
        &observed);
    thread.WaitForExit();

    EXPECT_EQ(observed.blockSize, 0x8000u);
    // Had the first stack been kept, the sum would also hold its kWorkerThreadTempSize bytes.
    EXPECT_EQ(observed.reservedDuring, reservedBefore + 0x8000);
    EXPECT_EQ(threadAllocator->GetReservedSize(), reservedBefore);
}

TEST(AllocatorHub, TemporaryStackResizesOnlyWhileEmpty)
{
    SKIP_WITHOUT_ROUTING();
    StackAllocator* stack = Hub().GetCurrentStackAllocator();
    ConsoleCapture console;
    // One live block is enough to refuse the resize, as moving the stack's memory would leave this
    // pointer dangling.
    void* block = AllocateWithLabel(16, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
    Hub().SetTempAllocatorSize(0x40000);
    EXPECT_EQ(stack->GetBlockSize(), AllocatorHub::kMainThreadTempSize);
    EXPECT_NE(console.Text().find("The temporary allocator keeps its size"), std::string::npos);
    FreeWithLabel(block, kMemTempAlloc);

    // The same call as before, now accepted because the stack is empty. The StackAllocator object
    // stays the same, so the pointer taken above remains good.
    Hub().SetTempAllocatorSize(0x40000);
    EXPECT_EQ(stack->GetBlockSize(), 0x40000u);
    // Puts the size back, as the stack is shared with the other tests on this thread and one of
    // them compares it with kMainThreadTempSize.
    Hub().SetTempAllocatorSize(AllocatorHub::kMainThreadTempSize);
    EXPECT_EQ(stack->GetBlockSize(), AllocatorHub::kMainThreadTempSize);
}

// Teardown cannot be undone, so it runs in a child process of its own.
TEST(AllocatorHubDeathTest, AfterTeardownRequestsGoToTheFallbackHeap)
{
    SKIP_WITHOUT_ROUTING();
    // In this style the child starts the test program afresh and runs just this test, so the hub
    // is set up anew there instead of being copied from a process that has already run threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent sees the exit code alone, so the child folds its checks into one bool.
    // ThreadCleanup on the main thread tears the hub down: it stays created but is no longer
    // active, and both the texture and the temporary request then come from the fallback heap. A
    // late ThreadInitialize must bring back neither allocators nor a stack. _Exit leaves without
    // running static destructors.
    EXPECT_EXIT(
        {
            AllocatorHub& hub = GetAllocatorHub();
            void* before = AllocateWithLabel(32, 16, kMemDefault, 0, __FILE__, __LINE__);
            // A second initialisation on the main thread only hands out another stack.
            hub.ThreadInitialize(0);
            const bool secondIsSmall = hub.GetCurrentStackAllocator()->GetBlockSize() == 0x10000;
            const int countBefore = hub.GetAllocatorCount();

            hub.FrameMaintenance(true);
            hub.ThreadCleanup();
            void* after = AllocateWithLabel(32, 16, kMemTexture, 0, __FILE__, __LINE__);
            void* temporary = AllocateWithLabel(32, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
            const bool ok = secondIsSmall && countBefore == 5 && !hub.IsActive() && hub.IsCreated() &&
                            hub.GetAllocatorCount() == 0 && after != nullptr &&
                            hub.FindOwner(after) == hub.GetFallbackAllocator() &&
                            hub.FindOwner(temporary) == hub.GetFallbackAllocator() &&
                            hub.GetThreadAllocator() == nullptr;
            FreeWithLabel(after, kMemDefault);
            FreeWithLabel(temporary, kMemDefault);
            // A block of a torn-down allocator is simply not released.
            FreeWithLabel(before, kMemDefault);
            hub.ThreadInitialize(0);
            std::_Exit(ok && hub.GetAllocatorCount() == 0 && hub.GetCurrentStackAllocator() == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

namespace
{
// Blocks and bytes handed out; the overhead is left out, as the address trees keep the nodes
// they grew.
struct AllocatorFigures
{
    uint32_t count;
    uint64_t allocated;
    // Member by member: both the block count and the byte count have to match.
    bool operator==(const AllocatorFigures&) const = default;
};

// Read without allocating, so that taking the figures does not change them.
using EveryAllocatorFigures = std::array<AllocatorFigures, AllocatorHub::kMaxAllocators + 1>;

// Covers the fallback heap and the registered allocators, but not the threads' temporary stacks.
EveryAllocatorFigures FiguresOfEveryAllocator()
{
    // Zeroed, so that slots beyond the registered allocators compare equal in two readings.
    EveryAllocatorFigures figures{};
    for (int i = -1; i < Hub().GetAllocatorCount(); ++i)
    {
        BaseAllocator* allocator = i < 0 ? Hub().GetFallbackAllocator() : Hub().GetRegisteredAllocator(i);
        // Shifted by one: the fallback heap (i = -1) takes slot 0 and registered allocator i takes
        // slot i + 1, so five allocators fill slots 0 to 5.
        figures[static_cast<size_t>(i + 1)] = {allocator->GetAllocationCount(), allocator->GetAllocatedMemorySize()};
    }
    return figures;
}

// Size, fill and label travel with the pointer, so that any thread can check and release the
// block. A null pointer means no block.
struct SharedStressBlock
{
    void* pointer;
    MemLabel label;
    uint32_t size;
    unsigned char fill;
};
}

// Eight plain threads (none calls ThreadInitialize) allocate, grow and fill blocks under several
// labels, and hand half of them to the others, which check the contents and free them: every
// allocator's figures come back to where they started.
TEST(AllocatorHub, EightThreadsFreeingEachOthersBlocksLeaveEveryFigureAsItWas)
{
    SKIP_WITHOUT_ROUTING();
    constexpr int kThreads = 8;
    constexpr int kStepsPerThread = 3000;
    const MemLabel labels[] = {kMemStaticString, kMemDefault, kMemBaseObject, kMemNewDelete, kMemTexture};
    std::mutex exchangeLock;
    std::vector<SharedStressBlock> exchange;
    // At most 8 * 3000 = 24000 blocks can be handed over, so the vector never grows during the
    // run. Its storage, like that of the thread list, exists before the first reading and still
    // does at the second.
    exchange.reserve(kThreads * kStepsPerThread);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    std::atomic<int> corrupted{0};
    const EveryAllocatorFigures before = FiguresOfEveryAllocator();

    // Looks at the first and last byte, then releases; the check must come first, as the memory is
    // gone afterwards. Mismatches are counted in an atomic because several threads run this at
    // once.
    auto freeChecked = [&corrupted](const SharedStressBlock& block) {
        const unsigned char* bytes = static_cast<const unsigned char*>(block.pointer);
        if (bytes[0] != block.fill || bytes[block.size - 1] != block.fill)
            corrupted.fetch_add(1);
        FreeWithLabel(block.pointer, block.label);
    };
    auto work = [&](int seed) {
        // Each thread has its own generator, so drawing needs no lock. The steps still vary
        // between runs, since one draw below is skipped when the exchange is empty.
        std::mt19937 random(static_cast<unsigned>(seed));
        std::vector<SharedStressBlock> own;
        for (int step = 0; step < kStepsPerThread; ++step)
        {
            const MemLabel label = labels[random() % std::size(labels)];
            // A power of two from 16 << 0 = 16 to 16 << 11 = 32768 bytes; growing doubles it, up
            // to 65536.
            const uint32_t size = 16u << (random() % 12);
            const unsigned char fill = static_cast<unsigned char>(random());
            void* pointer = AllocateWithLabel(size, 16, label, 0, __FILE__, __LINE__);
            // Inside the lambda a fatal check ends this thread's work, not the test.
            ASSERT_NE(pointer, nullptr);
            SharedStressBlock block{pointer, label, size, fill};
            if (random() % 4 == 0)
            {
                block.size = size * 2;
                block.pointer = ReallocateWithLabel(pointer, block.size, 16, label, 0, __FILE__, __LINE__);
                ASSERT_NE(block.pointer, nullptr);
            }
            // Filled after any growth, so the byte at size - 1 that is checked later lies at the
            // end of the grown block.
            memset(block.pointer, fill, block.size);
            if (random() % 2 == 0)
            {
                own.push_back(block);
            }
            else
            {
                std::lock_guard<std::mutex> hold(exchangeLock);
                // Once the lock is released another thread may free this block, so it must not be
                // touched here any more.
                exchange.push_back(block);
            }
            // Free a block of another thread now and then, and one of this thread's own.
            SharedStressBlock foreign{};
            {
                std::lock_guard<std::mutex> hold(exchangeLock);
                // The emptiness check and the removal share one lock, so two threads cannot take
                // the same entry. The release happens after the lock is dropped, which lets the
                // allocators be entered by several threads at once.
                if (!exchange.empty() && random() % 2 == 0)
                {
                    // The newest entry is taken, which can also be the one this thread has just
                    // put in.
                    foreign = exchange.back();
                    exchange.pop_back();
                }
            }
            if (foreign.pointer != nullptr)
                freeChecked(foreign);
            // Beyond 64 kept blocks the oldest goes, so blocks of many ages are live together
            // while the memory in use stays bounded.
            if (own.size() > 64)
            {
                freeChecked(own.front());
                own.erase(own.begin());
            }
        }
        for (const SharedStressBlock& block : own)
            freeChecked(block);
    };
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(work, 100 + i);
    for (std::thread& thread : threads)
        thread.join();
    // What nobody picked up is released here; with all threads joined, the exchange needs no lock.
    for (const SharedStressBlock& block : exchange)
        freeChecked(block);

    // Clearing destroys the elements but keeps the capacity, so both vectors hold the same storage
    // as at the first reading.
    exchange.clear();
    threads.clear();

    EXPECT_EQ(corrupted.load(), 0);
    const EveryAllocatorFigures after = FiguresOfEveryAllocator();
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << "allocator " << i << ": " << before[i].count << " blocks, "
                                           << before[i].allocated << " bytes before; " << after[i].count
                                           << " blocks, " << after[i].allocated << " bytes after";
}
