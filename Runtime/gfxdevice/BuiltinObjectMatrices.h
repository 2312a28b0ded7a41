// The per-object built-in matrices, written before every draw on every device: the
// matrices a program's per-object table asks for, computed from the world, world-view and
// device projection matrices, and the texture matrix of a fixed-function unit by its texture
// generation. The OpenGL ES and Metal draw preparations both write these values.
#pragma once

#include "Runtime/core/math/Matrix4x4.h"

// Indices into the per-object built-in table (BuiltinParamIndices::objectMatrices).
enum ObjectBuiltinMatrixIndex
{
    kObjectMVP = 0,
    kObjectModelView = 1,
    kObjectToWorld = 2,
    kWorldToObject = 3,
    kObjectModelViewTranspose = 4,
    kObjectModelViewInverseTranspose = 5,
    kObjectTexture0 = 6,
    kObjectNormalMatrix = 14,
};

struct ObjectMatrixInputs
{
    const Matrix4x4f* world;
    const Matrix4x4f* worldView;
    const float* deviceProjection; // the projection as converted for the device
    int normalizationMode;
    float inverseScale; // the fourth component of the inverse-scale vector
};

// With normalization mode 1 the upper 3x3 part is multiplied by the inverse scale.
Matrix4x4f ScaledForNormalization(const Matrix4x4f& matrix, int normalizationMode, float inverseScale);

// The matrix of one per-object index other than the texture matrices: projection x world-view,
// world-view, world, the affine inverse of the scaled world, the transposed world-view, the
// transposed affine inverse of the scaled world-view, and the normal matrix (the scaled
// world-view without its translation; devices using a 3x3 take its upper part).
Matrix4x4f ComputeObjectMatrix(int index, const ObjectMatrixInputs& inputs);

// The texture matrix of a unit below the unit count: eye-linear generation takes the unit's
// matrix times world-view; cube reflection and normals the world-view rescaled by the world's
// first column and without translation; no, sphere or object generation the unit's matrix, or
// the identity when it was given as one. An unknown mode logs "Unknown TexGen mode %d" and
// answers the identity.
Matrix4x4f ComputeTextureUnitMatrix(int texGenMode, bool identityMatrix, const Matrix4x4f& unitMatrix,
                                    const ObjectMatrixInputs& inputs);
