// The matrix stacks of immediate drawing: reset to one identity, sixteen deep at most, the
// bottom never popped; the scripting side's three start from identity.
#include <gtest/gtest.h>

#include "Runtime/camera/MatrixStack.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Only one entry differs from identity, so matrices of different factors never compare equal.
Matrix4x4f Scaled(float factor)
{
    Matrix4x4f matrix = kIdentityMatrix4x4f;
    matrix.Get(0, 0) = factor;
    return matrix;
}

// Exact comparison is enough: the stack copies matrices and does no arithmetic on them.
bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
    {
        if (a.m_Data[i] != b.m_Data[i])
            return false;
    }
    return true;
}

TEST(MatrixStack, PushesCopyTheTopUpToSixteenAndTheBottomStays)
{
    MatrixStack stack;
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_TRUE(SameMatrix(stack.GetMatrix(), kIdentityMatrix4x4f));
    stack.SetMatrix(Scaled(2.0f));
    ASSERT_TRUE(stack.Push());
    EXPECT_TRUE(SameMatrix(stack.GetMatrix(), Scaled(2.0f))) << "a push copies the top";
    stack.SetMatrix(Scaled(3.0f));
    ASSERT_TRUE(stack.Pop());
    EXPECT_TRUE(SameMatrix(stack.GetMatrix(), Scaled(2.0f)));

    // The pop above left depth 1, so this pushes kCapacity - 1 times (15 for sixteen) and leaves
    // the stack exactly full.
    for (int depth = 2; depth <= MatrixStack::kCapacity; ++depth)
        ASSERT_TRUE(stack.Push()) << depth;
    // Capturing starts after the pushes that succeed, so the message found below comes from the
    // failing one.
    ConsoleCapture console;
    EXPECT_FALSE(stack.Push());
    EXPECT_EQ(stack.GetDepth(), MatrixStack::kCapacity);
    EXPECT_NE(console.Text().find("Matrix stack full"), std::string::npos) << console.Text();

    // Reset starts from a full stack here, so it has to bring back both the depth and the matrix.
    stack.Reset();
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_TRUE(SameMatrix(stack.GetMatrix(), kIdentityMatrix4x4f));
    EXPECT_FALSE(stack.Pop());
    EXPECT_NE(console.Text().find("Matrix stack empty"), std::string::npos) << console.Text();
    EXPECT_EQ(stack.GetDepth(), 1);
}

TEST(MatrixStack, TheScriptingSidesThreeStacksStartFromIdentity)
{
    MatrixStack& projection = GetScriptMatrixStack(kScriptMatrixStackProjection);
    // The script stacks are shared by the whole process; the copy lets the last line put this one
    // back for later tests.
    const MatrixStack saved = projection;
    // Changes both value and depth, so a reset that restored just one of them would fail below.
    projection.SetMatrix(Scaled(4.0f));
    projection.Push();
    ResetScriptMatrixStacks();
    for (int which = 0; which < kScriptMatrixStackCount; ++which)
    {
        const MatrixStack& stack = GetScriptMatrixStack(static_cast<ScriptMatrixStack>(which));
        EXPECT_EQ(stack.GetDepth(), 1) << which;
        EXPECT_TRUE(SameMatrix(stack.GetMatrix(), kIdentityMatrix4x4f)) << which;
    }
    projection = saved;
}
} // namespace
