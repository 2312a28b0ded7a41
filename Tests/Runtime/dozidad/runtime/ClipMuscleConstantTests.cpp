// The muscle clip constant's stored form: its arrays and records come from the blob allocator
// and write back as read; fixed arrays always write their capacity; a fixed array stored longer
// than its capacity keeps the stream in step; a blob allocator without room fails the read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipMuscleConstant.h"
#include "Tests/Runtime/dozidad/runtime/ConstantTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
using dozidad::ValueConstant;
using dozidad::animation::Clip;
using dozidad::animation::ClipMuscleConstant;
using dozidad::animation::ValueDelta;
using dozidad_test::Bytes;

// The values are copied because an initializer list does not outlive the call. The storage belongs
// to the allocator and is not freed separately.
template <class T>
T* Array(dozidad::memory::Allocator& allocator, std::initializer_list<T> values)
{
    T* storage = static_cast<T*>(allocator.Allocate(sizeof(T) * values.size(), alignof(T)));
    std::copy(values.begin(), values.end(), storage);
    return storage;
}

int32_t IntAt(const Bytes& bytes, size_t offset)
{
    int32_t value = 0;
    // Copying the bytes avoids reading an int through a pointer that may be misaligned. The caller
    // must make sure that four bytes exist at the offset.
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

bool Inside(const dozidad::memory::ChainedAllocator& allocator, const void* pointer)
{
    for (auto* block = allocator.GetFirstBlock(); block != nullptr; block = block->next)
    {
        const uint8_t* at = static_cast<const uint8_t*>(pointer);
        // The range is half open, so the address just past a block does not count as inside. Only
        // the pointer's start is tested, not the extent of what it points to.
        if (at >= block->dataStart && at < block->dataStart + block->capacity)
            return true;
    }
    return false;
}

TEST(ClipMuscleConstantTransfer, ArraysAndRecordsComeFromTheBlobAndWriteBackAsRead)
{
    dozidad::memory::ChainedAllocator source(4096);
    ClipMuscleConstant* constant = dozidad::animation::NewClipMuscleConstant(source);
    ASSERT_NE(constant, nullptr);
    Clip* clip = dozidad::NewConstantRecord<Clip>(&source);
    constant->m_Clip.Set(clip);
    // Pointer and size are separate fields, so each array set here needs a count that matches its
    // number of elements.
    clip->m_StreamedClip.data.Set(Array<uint32_t>(source, {7, 8, 9}));
    clip->m_StreamedClip.dataSize = 3;
    clip->m_StreamedClip.curveCount = 2;
    // Two frames of one curve need 2 * 1 = 2 samples, the size given to the sample array below.
    clip->m_DenseClip.m_FrameCount = 2;
    clip->m_DenseClip.m_CurveCount = 1;
    clip->m_DenseClip.m_SampleRate = 30.0f;
    clip->m_DenseClip.m_SampleArray.Set(Array<float>(source, {0.5f, 1.5f}));
    clip->m_DenseClip.m_SampleArraySize = 2;
    clip->m_ConstantClip.data.Set(Array<float>(source, {4.0f}));
    clip->m_ConstantClip.curveCount = 1;
    auto* binding = dozidad::NewConstantRecord<dozidad::ValueArrayConstant>(&source);
    // Entry 0 keeps its defaults, so the read can be checked for default values as well as for set
    // ones.
    ValueConstant* values = dozidad::NewValueConstantArray(source, 2);
    values[1].m_ID = 0xBEEF;
    values[1].m_Type = dozidad::kFloatType;
    binding->m_ValueArray.Set(values);
    binding->m_Count = 2;
    clip->m_Binding.Set(binding);
    constant->m_ValueArrayDelta.Set(Array<ValueDelta>(source, {{1.0f, 2.0f}}));
    constant->m_ValueArrayDeltaCount = 1;
    constant->m_IndexArray[3] = 42;
    constant->m_LoopTime = true;

    const Bytes written = dozidad_test::WriteConstant(*constant, "m_MuscleClip", &source);
    // Fixed arrays write their capacity: the goals, the hands' and the body's degrees of freedom.
    EXPECT_EQ(IntAt(written, 80), 4);
    // The goals end at 80 + 4 + 4 * 56 = 308. Each hand record takes 148 bytes with its count 48
    // bytes in, which puts the two hand counts at 356 and 504. The body's count follows both hands
    // at 604.
    EXPECT_EQ(IntAt(written, 80 + 4 + 4 * 56 + 48), 20);
    EXPECT_EQ(IntAt(written, 80 + 4 + 4 * 56 + 148 + 48), 20);
    EXPECT_EQ(IntAt(written, 80 + 4 + 4 * 56 + 2 * 148), 52);

    // A separate allocator for reading, so the Inside checks prove that the loaded pointers do not
    // lead back into the source's memory.
    dozidad::memory::ChainedAllocator blob(4096);
    ClipMuscleConstant* loaded = dozidad::animation::NewClipMuscleConstant(blob);
    ASSERT_TRUE(dozidad_test::ReadConstant(written, *loaded, "m_MuscleClip", &blob));
    const Clip* read = loaded->m_Clip.Get();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(Inside(blob, read));
    ASSERT_EQ(read->m_StreamedClip.dataSize, 3u);
    EXPECT_TRUE(Inside(blob, read->m_StreamedClip.data.Get()));
    EXPECT_EQ(read->m_StreamedClip.data[2], 9u);
    EXPECT_EQ(read->m_DenseClip.m_SampleArray[1], 1.5f);
    EXPECT_EQ(read->m_ConstantClip.data[0], 4.0f);
    ASSERT_NE(read->m_Binding.Get(), nullptr);
    // Fatal, because the entries up to index 1 are read next.
    ASSERT_EQ(read->m_Binding->m_Count, 2u);
    EXPECT_EQ(read->m_Binding->m_ValueArray[1].m_ID, 0xBEEFu);
    EXPECT_EQ(read->m_Binding->m_ValueArray[0].m_Type, dozidad::kLastType);
    EXPECT_EQ(loaded->m_ValueArrayDelta[0].m_Stop, 2.0f);
    EXPECT_EQ(loaded->m_IndexArray[3], 42);
    EXPECT_EQ(loaded->m_IndexArray[4], -1);
    EXPECT_TRUE(loaded->m_LoopTime);
    EXPECT_TRUE(loaded->m_KeepOriginalPositionY);
    // Writing the loaded constant again and comparing all the bytes also covers the stored fields
    // that have no check of their own above.
    EXPECT_EQ(dozidad_test::WriteConstant(*loaded, "m_MuscleClip", &blob), written);
}

TEST(ClipMuscleConstantTransfer, AFixedArrayStoredLongerThanItsCapacityKeepsTheStreamInStep)
{
    dozidad::memory::ChainedAllocator blob(4096);
    ClipMuscleConstant* defaults = dozidad::animation::NewClipMuscleConstant(blob);
    // This field is stored after the goals. It comes back as 3 only if the reader steps over the
    // surplus goal.
    defaults->m_StopTime = 3.0f;
    Bytes bytes = dozidad_test::WriteConstant(*defaults, "m_MuscleClip", &blob);
    // A fifth goal after the four.
    const int32_t five = 5;
    std::memcpy(bytes.data() + 80, &five, 4);
    // One goal takes 56 bytes and the first starts right after the count, at 84. It is copied out
    // first because a vector cannot safely insert a range of its own elements.
    Bytes goal(bytes.begin() + 84, bytes.begin() + 84 + 56);
    bytes.insert(bytes.begin() + 84 + 4 * 56, goal.begin(), goal.end());

    ConsoleCapture console;
    ClipMuscleConstant* loaded = dozidad::animation::NewClipMuscleConstant(blob);
    size_t end = 0;
    ASSERT_TRUE(dozidad_test::ReadConstant(bytes, *loaded, "m_MuscleClip", &blob, &end));
    // The read must end at the last byte, so the extra 56 bytes were consumed and not left over.
    EXPECT_EQ(end, bytes.size());
    EXPECT_EQ(loaded->m_StopTime, 3.0f);
    EXPECT_TRUE(loaded->m_KeepOriginalPositionY);
    EXPECT_NE(console.Text().find("dropped"), std::string::npos) << console.Text();
}

TEST(ClipMuscleConstantTransfer, ABlobWithoutRoomFailsTheRead)
{
    dozidad::memory::ChainedAllocator source(4096);
    ClipMuscleConstant* constant = dozidad::animation::NewClipMuscleConstant(source);
    const Bytes bytes = dozidad_test::WriteConstant(*constant, "m_MuscleClip", &source);

    // The constant itself is on the stack, so these 32 bytes only have to serve what the read
    // allocates, and they are too few for it.
    alignas(16) uint8_t room[32];
    dozidad::memory::InPlaceAllocator tiny(room, sizeof(room));
    ClipMuscleConstant loaded;
    ConsoleCapture console;
    EXPECT_FALSE(dozidad_test::ReadConstant(bytes, loaded, "m_MuscleClip", &tiny));
    // After the failed read the pointer is still null, so nobody can follow it to a half-built
    // clip.
    EXPECT_EQ(loaded.m_Clip.Get(), nullptr);
    EXPECT_NE(console.Text().find("Out of memory"), std::string::npos) << console.Text();
}

TEST(ClipMuscleConstantTransfer, TheTypeTreeFollowsTheFieldOrder)
{
    ClipMuscleConstant defaults;
    TypeTree tree;
    dozidad_test::BuildConstantTypeTree(defaults, "m_MuscleClip", tree);
    EXPECT_EQ(tree.m_Version, 2);
    std::string names;
    // Only the direct children are listed, each followed by a space, which is why the expected
    // text ends in one. The comparison fixes the stored order, so moving a field in the transfer
    // fails here.
    for (const TypeTree& child : tree.m_Children)
        names += std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str() + " ";
    EXPECT_EQ(names, "m_DeltaPose:HumanPose m_StartX:xform m_LeftFootStartX:xform m_RightFootStartX:xform "
                     "m_MotionStartX:xform m_MotionStopX:xform m_AverageSpeed:float4 m_Clip:OffsetPtr "
                     "m_StartTime:float m_StopTime:float m_OrientationOffsetY:float m_Level:float "
                     "m_CycleOffset:float m_AverageAngularSpeed:float m_IndexArray:staticvector "
                     "m_ValueArrayDelta:vector m_Mirror:bool m_LoopTime:bool m_LoopBlend:bool "
                     "m_LoopBlendOrientation:bool m_LoopBlendPositionY:bool m_LoopBlendPositionXZ:bool "
                     "m_KeepOriginalOrientation:bool m_KeepOriginalPositionY:bool m_KeepOriginalPositionXZ:bool "
                     "m_HeightFromFeet:bool ");
    std::string clip;
    // The path goes through the pointer's data child to the clip record. The line breaks and
    // indentation in the searched text check the nesting as well as the names.
    dozidad_test::DescribeTree(*TypeTree::FindChildByPath(tree, "m_Clip.data"), clip);
    EXPECT_NE(clip.find("m_Binding:OffsetPtr\n    data:ValueArrayConstant\n      m_ValueArray:vector"), std::string::npos)
        << clip;
}
}
