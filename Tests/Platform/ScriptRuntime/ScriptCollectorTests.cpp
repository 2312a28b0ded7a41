// The collected heap: normal handles lose collected targets, pinned handles keep theirs,
// and threads attach to (and detach from) the runtime.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

using namespace ScriptTests;
namespace SR = ScriptRuntime;

namespace
{
class ScriptCollectorTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartRuntime(); }
};

// Clears the stack below the caller, where earlier calls left copies of addresses the
// collector would take for references.
__attribute__((noinline)) void ScrubStack()
{
    volatile char area[64 * 1024];
    for (char& byte : const_cast<char(&)[sizeof(area)]>(area))
        byte = 0;
}

// The collector scans conservatively: a stray word anywhere may keep one object alive, so
// the weak-handle check looks at many objects instead of one.
constexpr int kOnlyNormalCount = 64;

struct Handles
{
    ScriptGCHandle onlyNormal[kOnlyNormalCount] = {};
    ScriptGCHandle pinned = 0;
    ScriptGCHandle normalToPinnedChild = 0;
};

// Objects are made on a thread of their own, attached for the time it runs, so that no
// stale copy of their addresses stays on the main thread's stack or registers (the
// collector scans those conservatively).
Handles MakeObjectsElsewhere()
{
    Handles handles;
    std::thread maker([&handles] {
        ScriptThread* thread = SR::ThreadAttach();
        for (ScriptGCHandle& handle : handles.onlyNormal)
        {
            Leaf* lonely = ScriptNew<Leaf>();
            lonely->m_Value = 1;
            handle = SR::GCHandleNew(lonely, false);
        }

        Holder* kept = ScriptNew<Holder>();
        kept->m_Leaf = ScriptNew<Leaf>();
        kept->m_Leaf->m_Value = 7;
        handles.pinned = SR::GCHandleNew(kept, true);
        handles.normalToPinnedChild = SR::GCHandleNew(kept->m_Leaf, false);
        SR::ThreadDetach(thread);
    });
    maker.join();
    return handles;
}
}

TEST_F(ScriptCollectorTest, NormalHandleTargetIsNullOnceCollectedAndPinnedSurvives)
{
    Handles handles = MakeObjectsElsewhere();
    ASSERT_NE(handles.onlyNormal[0], 0u);
    ASSERT_NE(handles.pinned, 0u);
    ScrubStack();
    SR::CollectGarbage();
    SR::CollectGarbage();

    int collected = 0;
    for (ScriptGCHandle handle : handles.onlyNormal)
        collected += SR::GCHandleGetTarget(handle) == nullptr ? 1 : 0;
    // A normal handle keeping its target would leave every one of them alive.
    EXPECT_GT(collected, kOnlyNormalCount / 2);
    auto* kept = static_cast<Holder*>(SR::GCHandleGetTarget(handles.pinned));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(SR::ObjectGetClass(kept), ScriptClassOf<Holder>());
    ASSERT_NE(kept->m_Leaf, nullptr);
    EXPECT_EQ(kept->m_Leaf->m_Value, 7);
    // Reachable through the pinned object: a normal handle on it still sees it.
    EXPECT_EQ(SR::GCHandleGetTarget(handles.normalToPinnedChild), kept->m_Leaf);

    for (ScriptGCHandle handle : handles.onlyNormal)
        SR::GCHandleFree(handle);
    SR::GCHandleFree(handles.pinned);
    SR::GCHandleFree(handles.normalToPinnedChild);
    EXPECT_EQ(SR::GCHandleGetTarget(handles.pinned), nullptr);
    EXPECT_EQ(SR::GCHandleGetTarget(0), nullptr);
}

TEST_F(ScriptCollectorTest, HandlesAreReusedAfterFree)
{
    Leaf* leaf = ScriptNew<Leaf>();
    ScriptGCHandle first = SR::GCHandleNew(leaf, true);
    SR::GCHandleFree(first);
    ScriptGCHandle second = SR::GCHandleNew(leaf, true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(SR::GCHandleGetTarget(second), leaf);
    ScriptGCHandle normal = SR::GCHandleNew(leaf, false);
    EXPECT_NE(normal, second);
    EXPECT_EQ(SR::GCHandleGetTarget(normal), leaf);
    SR::GCHandleFree(second);
    SR::GCHandleFree(normal);
    // Freeing twice or freeing nothing does no harm: the slot is handed out once.
    SR::GCHandleFree(normal);
    SR::GCHandleFree(0);
    ScriptGCHandle again = SR::GCHandleNew(leaf, false);
    ScriptGCHandle another = SR::GCHandleNew(nullptr, false);
    EXPECT_NE(again, another);
    EXPECT_EQ(SR::GCHandleGetTarget(again), leaf);
    EXPECT_EQ(SR::GCHandleGetTarget(another), nullptr);
    SR::GCHandleFree(again);
    SR::GCHandleFree(another);
}

TEST_F(ScriptCollectorTest, ThreadsAttachOnceAndDetach)
{
    EXPECT_NE(SR::ThreadCurrent(), nullptr) << "the thread that started the runtime is attached";
    bool attachedOnce = false;
    bool detached = false;
    bool objectsSurvive = false;
    std::thread worker([&] {
        EXPECT_EQ(SR::ThreadCurrent(), nullptr);
        ScriptThread* thread = SR::ThreadAttach();
        attachedOnce = thread != nullptr && SR::ThreadAttach() == thread && SR::ThreadCurrent() == thread;
        // An object held only on this thread's stack survives a collection.
        Leaf* leaf = ScriptNew<Leaf>();
        leaf->m_Value = 5;
        SR::CollectGarbage();
        Leaf* other = ScriptNew<Leaf>();
        objectsSurvive = leaf->m_Value == 5 && other != leaf;
        SR::ThreadDetach(thread);
        detached = SR::ThreadCurrent() == nullptr;
    });
    worker.join();
    EXPECT_TRUE(attachedOnce);
    EXPECT_TRUE(objectsSurvive);
    EXPECT_TRUE(detached);
}

namespace
{
// Finalizer calls counted by the finalized object's value.
int gFinalizedLost = 0;
int gFinalizedKept = 0;
int gFinalizedRemoved = 0;

void RecordFinalized(ScriptObject* object)
{
    switch (static_cast<Leaf*>(object)->m_Value)
    {
    case 5: ++gFinalizedLost; break;
    case 100: ++gFinalizedKept; break;
    default: ++gFinalizedRemoved; break;
    }
}
}

// Many objects of each kind, since a stray word may keep any one of them alive (see above).
TEST_F(ScriptCollectorTest, FinalizersRunOnlyWhenAskedAndOnlyForUnreachableObjects)
{
    SR::CollectGarbage();
    SR::RunPendingFinalizers();
    gFinalizedLost = gFinalizedKept = gFinalizedRemoved = 0;
    ScriptGCHandle kept[kOnlyNormalCount] = {};
    std::thread maker([&kept] {
        ScriptThread* thread = SR::ThreadAttach();
        for (ScriptGCHandle& handle : kept)
        {
            Leaf* lost = ScriptNew<Leaf>();
            lost->m_Value = 5;
            SR::RegisterFinalizer(lost, &RecordFinalized);
            Leaf* alive = ScriptNew<Leaf>();
            alive->m_Value = 100;
            SR::RegisterFinalizer(alive, &RecordFinalized);
            handle = SR::GCHandleNew(alive, true);
            // Registered, then removed: never runs.
            Leaf* removed = ScriptNew<Leaf>();
            removed->m_Value = 1000;
            SR::RegisterFinalizer(removed, &RecordFinalized);
            SR::RegisterFinalizer(removed, nullptr);
        }
        SR::ThreadDetach(thread);
    });
    maker.join();
    ScrubStack();
    SR::CollectGarbage();
    // Collection alone runs nothing.
    EXPECT_EQ(gFinalizedLost + gFinalizedKept + gFinalizedRemoved, 0);
    SR::RunPendingFinalizers();
    EXPECT_GT(gFinalizedLost, kOnlyNormalCount / 2);
    SR::CollectGarbage();
    SR::RunPendingFinalizers();
    EXPECT_EQ(gFinalizedKept, 0);

    // Once nothing holds them, the kept objects are finalized too.
    for (ScriptGCHandle handle : kept)
        SR::GCHandleFree(handle);
    ScrubStack();
    SR::CollectGarbage();
    SR::RunPendingFinalizers();
    EXPECT_GT(gFinalizedKept, kOnlyNormalCount / 2);
    EXPECT_EQ(gFinalizedRemoved, 0);
}

// The flags of the mapping that holds `address`, as /proc/self/smaps lists them ("" if none does).
std::string MappingFlagsAt(std::uintptr_t address)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line))
    {
        unsigned long begin = 0;
        unsigned long end = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (fields >> std::hex >> begin >> dash >> end && dash == '-')
            inside = begin <= address && address < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return "";
}

TEST_F(ScriptCollectorTest, InitialHeapIsBackedByLargePages)
{
    if (access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0)
        GTEST_SKIP() << "the system offers no large pages";
    const ScriptRuntimeInternal::LargePageRange range = ScriptRuntimeInternal::GetLargePageRange();
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    ASSERT_LT(range.begin, range.end);
    EXPECT_EQ(range.begin % kLargePage, 0u);
    EXPECT_EQ(range.end % kLargePage, 0u);
    // All of the 64 MB reservation but its unaligned ends.
    EXPECT_GE(range.end - range.begin, std::uintptr_t{60} << 20);
    for (std::uintptr_t address : {range.begin, range.end - 1})
        EXPECT_NE(MappingFlagsAt(address).find(" hg"), std::string::npos) << MappingFlagsAt(address);
}
