// An animator writing a rect transform: the bindings write every transform through its
// setters once one of them is a rect transform, so a moved local position reaches the
// anchored position as any other move does.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/animator/AnimatorBindings.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"
#include "Tests/Runtime/ui/UITestSupport.h"

namespace rect_transform_animation_tests
{
using namespace ui_test_support;

class RectTransformAnimationTest : public UITest
{
};

TEST_F(RectTransformAnimationTest, AnAnimatedLocalXMovesTheAnchoredX)
{
    GameObject& parent = MakeRect("Parent");
    GameObject& child = MakeRect("Child", &parent);
    UI::RectTransform& rect = RectOf(child);
    rect.SetAnchoredPosition(Vector2f{10, 20});

    dozidad_test::CountingAllocator allocator;
    const dozidad::ValueConstant entry{0, 0, dozidad::kPositionType, 0};
    dozidad::ValueArray* values = dozidad::CreateValueArray(&entry, 1, allocator);
    ASSERT_NE(values, nullptr);
    values->m_PositionValues[0] = dozidad::float4{35.0f, 20.0f, 0.0f, 0.0f};
    BoundValue bound;
    bound.kind = kAnimatorTransformPosition;
    bound.targetObject = &rect;
    AnimatorBoundValues set;
    set.m_TransformValueCount = 1;
    set.m_TransformValues = &bound;
    set.m_UsesSetters = true;
    PlanTransformWrites(set);

    WriteTransformValues(set, *values, nullptr);
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2f{35, 20}));
    EXPECT_EQ(rect.GetLocalPosition(), Vector3f(35, 20, 0));
    dozidad::DestroyValueArray(values, allocator);
}
} // namespace rect_transform_animation_tests
