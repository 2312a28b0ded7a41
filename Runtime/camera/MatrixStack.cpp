/*
 * Keeps the depth between 1 and 16, so the top matrix can be read at any time; Push copies the
 * top, so a caller can change the copy and return to the old matrix with Pop.
 */
#include "Runtime/camera/MatrixStack.h"

#include "Runtime/core/logging/Log.h"

namespace
{
MatrixStack gScriptMatrixStacks[kScriptMatrixStackCount];
}

void MatrixStack::Reset()
{
    m_Depth = 1;
    m_Matrices[0] = kIdentityMatrix4x4f;
}

bool MatrixStack::Push()
{
    if (m_Depth >= kCapacity)
    {
        LogError("Matrix stack full: at most 16 matrices can be pushed");
        return false;
    }
    m_Matrices[m_Depth] = m_Matrices[m_Depth - 1];
    ++m_Depth;
    return true;
}

bool MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        LogError("Matrix stack empty: more pops than pushes");
        return false;
    }
    --m_Depth;
    return true;
}

// Not range checked: which must be one of the three stacks, not the count.
MatrixStack& GetScriptMatrixStack(ScriptMatrixStack which)
{
    return gScriptMatrixStacks[which];
}

void ResetScriptMatrixStacks()
{
    for (MatrixStack& stack : gScriptMatrixStacks)
        stack.Reset();
}
