// Animator clips from the data builder: the muscle clip around the compiled curves, its index
// table, and the generic bindings named in the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipSampling.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace bound_muscle_clip_builder_tests
{
// Builds one muscle clip with each form of binding, checks the curve table and the bindings, then
// tries descriptions that must be refused.
TEST(BoundMuscleClipBuilder, BindingsAndMuscleCurvesBesideTheCompiledCurves)
{
    dozidad::memory::ChainedAllocator allocator(4096);
    std::vector<GenericBinding> bindings;
    std::string error;
    dozidad::animation::ClipMuscleConstant* muscle = animator_data::BuildMuscleClip(R"({
      "clip": {"streamed": [{"keys": [[0, 1, 0, 0]]}, {"keys": [[0, 2, 0, 0]]}, {"keys": [[0, 3, 0, 0]]}],
               "constants": [5]},
      "muscleCurves": [[7, 3]],
      "bindings": [{"path": "hip/leg", "attribute": "rotation"},
                   {"classID": 114, "script": 9, "attribute": "glow"},
                   {"path": "hip", "classID": 212, "attribute": "m_Sprite", "reference": true},
                   {"classID": 95, "customType": 8, "attribute": 12},
                   {"classID": 1, "attribute": "position"}]})",
                                                                                    allocator, bindings, error);
    ASSERT_NE(muscle, nullptr) << error;
    ASSERT_FALSE(muscle->m_Clip.IsNull());
    // Three streamed curves and one constant make four, so the constant is curve 3.
    EXPECT_EQ(dozidad::animation::GetClipCurveCount(*muscle->m_Clip), 4u);
    // The pair [7, 3] points entry 7 at curve 3. Entries that no pair names hold -1, not 0, since
    // 0 is a real curve.
    EXPECT_EQ(muscle->m_IndexArray[7], 3);
    EXPECT_EQ(muscle->m_IndexArray[6], -1);

    struct Expected
    {
        uint32_t path, attribute;
        int32_t script;
        uint16_t classID;
        uint8_t customType, reference;
    };
    // Rows follow the JSON order. A missing path becomes 0, a missing class becomes 4, and a
    // numeric attribute is stored as it is, while a text one is hashed. The first row is the
    // exception: on class 4 "rotation" is a channel, stored as 2.
    const Expected expected[] = {
        {dozidad::StringToHash("hip/leg"), 2, 0, 4, 0, 0},
        {0, dozidad::StringToHash("glow"), 9, 114, 0, 0},
        {dozidad::StringToHash("hip"), dozidad::StringToHash("m_Sprite"), 0, 212, 0, 1},
        {0, 12, 0, 95, 8, 0},
        {0, dozidad::StringToHash("position"), 0, 1, 0, 0}, // channel names belong to transforms only
    };
    // The sizes must agree before the loop, which indexes both lists by the same counter.
    ASSERT_EQ(bindings.size(), std::size(expected));
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bindings[i].path, expected[i].path);
        EXPECT_EQ(bindings[i].attribute, expected[i].attribute);
        EXPECT_EQ(bindings[i].script, expected[i].script);
        EXPECT_EQ(bindings[i].classID, expected[i].classID);
        EXPECT_EQ(bindings[i].customType, expected[i].customType);
        EXPECT_EQ(bindings[i].isPPtrCurve, expected[i].reference);
    }

    // In turn: a root that is not an object, a muscle index of 134, and text where a class number
    // belongs.
    for (const char* bad : {"[]", R"({"muscleCurves": [[134, 0]]})", R"({"bindings": [{"classID": "x"}]})"})
    {
        SCOPED_TRACE(bad);
        // Cleared each time, so a message left by the previous input cannot satisfy the check.
        error.clear();
        EXPECT_EQ(animator_data::BuildMuscleClip(bad, allocator, bindings, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}
}
