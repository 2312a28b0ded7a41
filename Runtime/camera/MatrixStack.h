// A stack of 4x4 matrices for immediate drawing from scripts: room for 16, the top one in
// force. The scripting side keeps three (world, view, projection), set up when the internal
// calls are registered.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"

class MatrixStack
{
public:
    static constexpr int kCapacity = 16;

    MatrixStack() { Reset(); }
    // Depth 1 with the identity on top.
    void Reset();

    const Matrix4x4f& GetMatrix() const { return m_Matrices[m_Depth - 1]; }
    void SetMatrix(const Matrix4x4f& matrix) { m_Matrices[m_Depth - 1] = matrix; }
    int GetDepth() const { return m_Depth; }
    // A copy of the top goes on top; false with a logged error when the stack is full.
    bool Push();
    // False with a logged error at depth 1: the bottom matrix stays.
    bool Pop();

private:
    Matrix4x4f m_Matrices[kCapacity];
    int32_t m_Depth = 1;
};

enum ScriptMatrixStack : int
{
    kScriptMatrixStackWorld = 0,
    kScriptMatrixStackView = 1,
    kScriptMatrixStackProjection = 2,
    kScriptMatrixStackCount = 3,
};

MatrixStack& GetScriptMatrixStack(ScriptMatrixStack which);
// Each of the three to depth 1 with the identity.
void ResetScriptMatrixStacks();
