#include "Runtime/gfxdevice/BuiltinObjectMatrices.h"

#include <cmath>
#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Vector3.h"

Matrix4x4f ScaledForNormalization(const Matrix4x4f& matrix, int normalizationMode, float inverseScale)
{
    Matrix4x4f m = matrix;
    if (normalizationMode == 1)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                m.Get(row, column) *= inverseScale;
    return m;
}

Matrix4x4f ComputeObjectMatrix(int index, const ObjectMatrixInputs& inputs)
{
    const Matrix4x4f& worldView = *inputs.worldView;
    Matrix4x4f result;
    switch (index)
    {
    case kObjectMVP:
        std::memcpy(result.m_Data, inputs.deviceProjection, sizeof(result.m_Data));
        result.MultiplyAssign(worldView);
        return result;
    case kObjectModelView: return worldView;
    case kObjectToWorld: return *inputs.world;
    case kWorldToObject:
        ScaledForNormalization(*inputs.world, inputs.normalizationMode, inputs.inverseScale).InvertAffine(result);
        return result;
    case kObjectModelViewTranspose:
        result = worldView;
        result.Transpose();
        return result;
    case kObjectModelViewInverseTranspose:
        ScaledForNormalization(worldView, inputs.normalizationMode, inputs.inverseScale).InvertAffine(result);
        result.Transpose();
        return result;
    case kObjectNormalMatrix:
        result = ScaledForNormalization(worldView, inputs.normalizationMode, inputs.inverseScale);
        result.m_Data[12] = result.m_Data[13] = result.m_Data[14] = 0.0f;
        return result;
    default: result.SetIdentity(); return result;
    }
}

Matrix4x4f ComputeTextureUnitMatrix(int texGenMode, bool identityMatrix, const Matrix4x4f& unitMatrix,
                                    const ObjectMatrixInputs& inputs)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    switch (texGenMode)
    {
    case 3: // eye linear
        matrix = unitMatrix;
        matrix.MultiplyAssign(*inputs.worldView);
        break;
    case 4: // cube reflection
    case 5: // cube normals
    {
        const float* world = inputs.world->GetPtr();
        const float length = std::sqrt(world[0] * world[0] + world[1] * world[1] + world[2] * world[2]);
        const float scale = length > 0.0f ? 1.0f / length : 0.0f;
        matrix = *inputs.worldView;
        matrix.Scale(Vector3f(scale, scale, scale));
        matrix.m_Data[12] = matrix.m_Data[13] = matrix.m_Data[14] = 0.0f;
        break;
    }
    case 0:
    case 1:
    case 2:
        if (!identityMatrix)
            matrix = unitMatrix;
        break;
    default: LogError(FormatString("Unknown TexGen mode %d", texGenMode)); break;
    }
    return matrix;
}
