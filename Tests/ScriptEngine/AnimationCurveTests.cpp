// AnimationCurve owns one engine float curve through m_Ptr: keys copied in and sorted by time,
// read back as a new array, evaluated; freed once by Cleanup, after which every other member
// raises the null-reference error "GetRef".
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/DefaultAllocator.h"
#include "Runtime/core/memory/LowLevelAllocator.h"
#include "ScriptEngine/AnimationCurve.h"

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::AnimationCurve;
using RevazErevav::Keyframe;

// Finds Cleanup by name among the class's methods and runs it through the runtime, which reports a
// raised exception in the out parameter. The loop ends when ClassGetMethod gives null past the
// last method, and the test then fails instead of silently leaving the curve alive.
void InvokeCurveCleanup(AnimationCurve* curve)
{
    ScriptClass* klass = ScriptClassOf<AnimationCurve>();
    for (int i = 0; ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i); ++i)
    {
        if (std::strcmp(ScriptRuntime::MethodGetName(method), "Cleanup") != 0)
            continue;
        ScriptObject* exception = nullptr;
        ScriptRuntime::Invoke(method, curve, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
        return;
    }
    ADD_FAILURE() << "AnimationCurve has no Cleanup";
}

// Copies the keys into a script array in the order given, so a test can pass them unsorted.
ScriptArrayOf<Keyframe>* Keys(std::initializer_list<Keyframe> keys)
{
    auto* array = ScriptNewArray<Keyframe>(static_cast<int32_t>(keys.size()));
    int32_t i = 0;
    for (const Keyframe& key : keys)
        (*array)[i++] = key;
    return array;
}

TEST(AnimationCurveTest, KeysAreSortedCopiedAndEvaluated)
{
    // The key at time 10 comes first, so reading time 0 at index 0 shows that the curve sorted
    // them.
    auto* curve = ScriptNew<AnimationCurve>(Keys({Keyframe(10.0f, 3.0f, 0.0f, 0.0f), Keyframe(0.0f, 1.0f, 0.0f, 0.0f)}));
    ScriptArrayOf<Keyframe>* read = curve->get_keys();
    ASSERT_EQ(read->GetLength(), 2);
    EXPECT_EQ((*read)[0].get_time(), 0.0f);
    EXPECT_EQ((*read)[1].get_value(), 3.0f);
    // A second read must give a different array: writing into one that was returned earlier can't
    // change the curve.
    EXPECT_NE(read, curve->get_keys());
    // Both tangents are 0, so the curve is symmetric between its keys, and halfway it is the mean
    // of the values, (1 + 3) / 2 = 2.
    EXPECT_FLOAT_EQ(curve->Evaluate(5.0f), 2.0f);
    // Clamped past both ends.
    EXPECT_FLOAT_EQ(curve->Evaluate(20.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(-4.0f), 1.0f);

    auto* empty = ScriptNew<AnimationCurve>();
    EXPECT_EQ(empty->get_length(), 0);
    EXPECT_EQ(empty->get_keys()->GetLength(), 0);
    EXPECT_EQ(empty->Evaluate(4.0f), 0.0f);
    // With a single key there is no segment to interpolate, so its tangents of 5 have no effect
    // and the value is 0.7 before, at and after its time.
    empty->set_keys(Keys({Keyframe(2.0f, 0.7f, 5.0f, 5.0f)}));
    for (float time : {-3.0f, 2.0f, 40.0f})
        EXPECT_FLOAT_EQ(empty->Evaluate(time), 0.7f) << time;
    InvokeCurveCleanup(curve);
    InvokeCurveCleanup(empty);
}

// A script-made curve's key array is the dynamic array label's: the allocator behind that label
// counts one block while the curve has keys, none for an empty curve, and none after Cleanup.
TEST(AnimationCurveTest, ScriptMadeKeysAreAllocatedUnderTheDynamicArrayLabel)
{
    if (!kAllocatorRoutingEnabled)
        GTEST_SKIP() << "every label goes to the system heap in this build";
    // Static: it must outlive any block it serves; the label gets its own allocator back below.
    static DarevDefaultAllocator<LowLevelAllocator> counted("ALLOC_CURVE_KEYS");
    // From here until the old allocator is put back, blocks under this label come from the
    // counting one, which starts at zero.
    BaseAllocator* previous = GetAllocatorHub().ReplaceAllocator(kMemDynamicArray, &counted);
    auto* curve = ScriptNew<AnimationCurve>(
        Keys({Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(1.0f, 2.0f, 0.0f, 0.0f), Keyframe(2.0f, 0.0f, 0.0f, 0.0f)}));
    // The counts go into locals while the counting allocator is in place; the checks come after
    // the label has its own allocator again.
    const uint32_t withKeys = counted.GetAllocationCount();
    const uint64_t keyBytes = counted.GetAllocatedMemorySize();
    auto* empty = ScriptNew<AnimationCurve>();
    const uint32_t withEmpty = counted.GetAllocationCount();
    // Both curves are cleaned up before the swap back, so the key block returns to the allocator
    // that made it.
    InvokeCurveCleanup(curve);
    InvokeCurveCleanup(empty);
    const uint32_t afterCleanup = counted.GetAllocationCount();
    GetAllocatorHub().ReplaceAllocator(kMemDynamicArray, previous);

    EXPECT_EQ(withKeys, 1u);
    // A lower bound, since the allocator may count more than the bare keys; three keys must at
    // least fit.
    EXPECT_GE(keyBytes, 3 * sizeof(Keyframe));
    // The count is still 1 after the empty curve is made, and that one block is the first curve's.
    EXPECT_EQ(withEmpty, 1u) << "an empty key array holds no block";
    EXPECT_EQ(afterCleanup, 0u);
}

TEST(AnimationCurveTest, AfterCleanupTheCurveIsGone)
{
    auto* curve = ScriptNew<AnimationCurve>(Keys({Keyframe(0.0f, 1.0f, 0.0f, 0.0f)}));
    InvokeCurveCleanup(curve);
    EXPECT_EQ(curve->m_Ptr, nullptr);
    // A second Cleanup meets a null m_Ptr and must neither free again nor raise; the helper checks
    // for the exception.
    InvokeCurveCleanup(curve);
    std::string message;
    // If Evaluate didn't throw, message would stay empty and the comparison below would fail, so
    // no separate check is needed.
    try
    {
        curve->Evaluate(0.0f);
    }
    catch (const ScriptThrownException& thrown)
    {
        message = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown.GetException())) +
                  std::string(": ") + ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException()));
    }
    EXPECT_EQ(message, "NullReferenceException: GetRef");
}
TEST(AnimationCurveTest, LinearJoinsTwoKeysWithTheLinesSlope)
{
    // The slope is (10 - 0) / (1 - 0) = 10. It goes on the two tangents that face each other, the
    // first key's out and the last key's in, while the outer ones stay 0. Halfway the value is
    // therefore 5.
    AnimationCurve* curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 5.0f);
    ScriptArrayOf<Keyframe>* keys = curve->get_keys();
    ASSERT_EQ(keys->GetLength(), 2);
    const Keyframe& first = (*keys)[0];
    const Keyframe& last = (*keys)[1];
    EXPECT_EQ((std::vector<float>{first.m_Time, first.m_Value, first.m_InTangent, first.m_OutTangent}),
              (std::vector<float>{0.0f, 0.0f, 0.0f, 10.0f}));
    EXPECT_EQ((std::vector<float>{last.m_Time, last.m_Value, last.m_InTangent, last.m_OutTangent}),
              (std::vector<float>{1.0f, 10.0f, 10.0f, 0.0f}));
    InvokeCurveCleanup(curve);
}

TEST(AnimationCurveTest, KeysOutOfOrderAreStoredByTimeAndThePostWrapModeRepeats)
{
    // Each key's value equals its time and the tangents are 1, so within 0 to 2 the curve returns
    // the time it is given. That makes the wrapped results below easy to read.
    auto* curve = ScriptNew<AnimationCurve>(Keys({Keyframe(2.0f, 2.0f, 1.0f, 1.0f), Keyframe(0.0f, 0.0f, 1.0f, 1.0f),
                                                  Keyframe(1.0f, 1.0f, 1.0f, 1.0f)}));
    ScriptArrayOf<Keyframe>* keys = curve->get_keys();
    ASSERT_EQ(keys->GetLength(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ((*keys)[i].get_time(), static_cast<float>(i));

    EXPECT_EQ(curve->get_postWrapMode(), RevazErevav::WrapMode::ClampForever) << "clamping reads as ClampForever";
    // Clamped, time 2.5 holds the last key's value, 2. Looping over a length of 2, it becomes 2.5
    // - 2 = 0.5, and the curve gives 0.5.
    EXPECT_FLOAT_EQ(curve->Evaluate(2.5f), 2.0f);
    curve->set_postWrapMode(RevazErevav::WrapMode::Loop);
    EXPECT_EQ(curve->get_postWrapMode(), RevazErevav::WrapMode::Loop);
    EXPECT_FLOAT_EQ(curve->Evaluate(2.5f), 0.5f) << "past the end the curve starts again";
    InvokeCurveCleanup(curve);
}
}
}
