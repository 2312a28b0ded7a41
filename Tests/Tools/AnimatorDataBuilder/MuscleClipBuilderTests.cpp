// Muscle clips from the data builder: clip-muscle curve names mapped to the clip's curves, the
// time range and loop settings, the start and stop transforms and values sampled from the clip,
// a stored form that reads back and rewrites alike, and descriptions it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace muscle_clip_builder_tests
{
using namespace dozidad;
using namespace dozidad::animation;
using Bytes = std::vector<uint8_t>;

// Serializes the constant into an in-memory array and returns a copy of its bytes. The bytes are
// taken only after Finish has ended the write. The allocator goes along as the transfer's user
// data.
Bytes Write(ClipMuscleConstant& constant, memory::Allocator& allocator)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.SetUserData(&allocator);
    writer.GetCachedWriter().InitWrite(cacher);
    writer.Transfer(constant, "m_MuscleClip");
    writer.GetCachedWriter().Finish();
    return Bytes(array.begin(), array.end());
}

// The counterpart of Write: fills a constant that the caller has already created, passing the same
// allocator as user data. HasFailed is asked before End, so the reader is ended on both outcomes
// and the caller gets the verdict as a bool.
bool Read(const Bytes& bytes, ClipMuscleConstant& constant, memory::Allocator& allocator)
{
    DynamicArray<uint8_t> array;
    array.assign(bytes.data(), bytes.data() + bytes.size());
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.SetUserData(&allocator);
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    reader.Transfer(constant, "m_MuscleClip");
    const bool ok = !reader.HasFailed();
    reader.GetCachedReader().End();
    return ok;
}

// MotionT.x = 2t over 0.5-1.5 s, MotionQ.y and .w constant (a quarter turn), LeftFootT.z = 3.
const char* const kWalk = R"({
  "clip": {"streamed": [{"keys": [[0, 0, 2, 2], [2, 4, 2, 2]]}],
           "constants": [0.7071068, 0.7071068, 3]},
  "curves": {"MotionT.x": 0, "MotionQ.y": 1, "MotionQ.w": 2, "LeftFootT.z": 3},
  "startTime": 0.5, "stopTime": 1.5, "cycleOffset": 0.25, "level": 0.1, "orientationOffsetY": 10,
  "loopTime": true, "loopBlend": true, "loopBlendOrientation": true, "loopBlendPositionY": true,
  "loopBlendPositionXZ": true, "keepOriginalOrientation": true, "keepOriginalPositionY": false,
  "keepOriginalPositionXZ": true, "heightFromFeet": true, "mirror": true
})";

TEST(MuscleClipBuilder, CurvesSettingsAndEndsReadBackThroughTheStoredForm)
{
    memory::ChainedAllocator source(4096);
    std::string error;
    ClipMuscleConstant* built = animator_data::BuildMuscleClip(kWalk, source, error);
    ASSERT_NE(built, nullptr) << error;
    const Bytes bytes = Write(*built, source);

    // A second allocator keeps the clip that is read back apart from the built one. The checks
    // that follow look at this stored and reread clip.
    memory::ChainedAllocator blob(4096);
    ClipMuscleConstant* clip = NewClipMuscleConstant(blob);
    ASSERT_TRUE(Read(bytes, *clip, blob));
    // Comparing the whole rewritten stream also catches a field that the expectations below don't
    // name, if reading loses or changes it.
    EXPECT_EQ(Write(*clip, blob), bytes);

    // The slot is the clip-muscle curve and the value is the clip curve that drives it: MotionQ.y
    // sits in slot 4 and points at clip curve 1. Slot 1 has no entry in "curves" and so holds -1.
    EXPECT_EQ(clip->m_IndexArray[0], 0);
    EXPECT_EQ(clip->m_IndexArray[4], 1);
    EXPECT_EQ(clip->m_IndexArray[6], 2);
    EXPECT_EQ(clip->m_IndexArray[16], 3) << "LeftFootT.z";
    EXPECT_EQ(clip->m_IndexArray[1], -1);
    EXPECT_TRUE(HasMotionCurves(*clip));
    EXPECT_EQ(clip->m_StartTime, 0.5f);
    EXPECT_EQ(clip->m_StopTime, 1.5f);
    EXPECT_EQ(clip->m_CycleOffset, 0.25f);
    EXPECT_EQ(clip->m_Level, 0.1f);
    EXPECT_EQ(clip->m_OrientationOffsetY, 10.0f);
    for (bool flag : {clip->m_LoopTime, clip->m_LoopBlend, clip->m_LoopBlendOrientation, clip->m_LoopBlendPositionY,
                      clip->m_LoopBlendPositionXZ, clip->m_KeepOriginalOrientation, clip->m_KeepOriginalPositionXZ,
                      clip->m_HeightFromFeet, clip->m_Mirror})
        EXPECT_TRUE(flag);
    EXPECT_FALSE(clip->m_KeepOriginalPositionY);

    // The ends come from the clip's own curves.
    EXPECT_NEAR(clip->m_MotionStartX.t.x, 1.0f, 1e-5f);
    // The streamed curve runs straight from 0 at time 0 to 4 at time 2. At the start time it gives
    // 2 x 0.5 = 1 and at the stop time 2 x 1.5 = 3.
    EXPECT_NEAR(clip->m_MotionStopX.t.x, 3.0f, 1e-5f);
    EXPECT_NEAR(clip->m_MotionStartX.q.y, 0.7071068f, 1e-6f);
    EXPECT_NEAR(clip->m_LeftFootStartX.t.z, 3.0f, 1e-6f);
    // No curve of the description drives this transform, so its rotation has the identity's w of
    // 1.
    EXPECT_EQ(clip->m_StartX.q.w, 1.0f);
    // One delta for each clip curve: the streamed curve first, then the three constants. Entry 3
    // is therefore the constant 3 behind LeftFootT.z.
    ASSERT_EQ(clip->m_ValueArrayDeltaCount, 4u);
    EXPECT_NEAR(clip->m_ValueArrayDelta[0].m_Start, 1.0f, 1e-5f);
    EXPECT_NEAR(clip->m_ValueArrayDelta[0].m_Stop, 3.0f, 1e-5f);
    EXPECT_EQ(clip->m_ValueArrayDelta[3].m_Stop, 3.0f);

    // Defaults: not looping, the original height kept, the whole second.
    ClipMuscleConstant* plain = animator_data::BuildMuscleClip(R"({"clip": {"constants": [1]}})", source, error);
    ASSERT_NE(plain, nullptr) << error;
    EXPECT_FALSE(plain->m_LoopTime);
    EXPECT_TRUE(plain->m_KeepOriginalPositionY);
    EXPECT_EQ(plain->m_StopTime, 1.0f);
    EXPECT_FALSE(HasMotionCurves(*plain));
}

TEST(MuscleClipBuilder, RefusedDescriptions)
{
    // Messages are compared whole, so a reworded error must be changed here too. In the third case
    // the clip has one curve, so index 1 is the first one out of range.
    const struct
    {
        const char* json;
        const char* error;
    } cases[] = {
        {"[1]", "the muscle clip is not a JSON object"},
        {R"({"clip": {"constants": [1]}, "curves": {"MotionT.w": 0}})", "no clip-muscle curve \"MotionT.w\""},
        {R"({"clip": {"constants": [1]}, "curves": {"MotionT.x": 1}})",
         "the curve \"MotionT.x\" names a clip curve the clip does not have"},
        {R"({"clip": {"constants": [1]}, "startTime": 2, "stopTime": 1})", "the clip stops before it starts"},
        {R"({"clip": {"streamed": [{"keys": []}]}})", "a streamed curve has no keys"},
    };
    for (const auto& c : cases)
    {
        // A fresh allocator and error string for each case keep an earlier message from satisfying
        // a later one.
        memory::ChainedAllocator allocator(4096);
        std::string error;
        EXPECT_EQ(animator_data::BuildMuscleClip(c.json, allocator, error), nullptr) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}
}
