// Small operations the particle modules share: the remap of a speed range onto [0, 1] and the
// matrices that take a module's vectors into the simulation space when the two spaces differ.
// Uses the math types.
#pragma once

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector2.h"

// v * scale + offset maps range.x to 0 and range.y to 1.
struct InverseLerpOffsetScale
{
    float scale;
    float offset;
};
InverseLerpOffsetScale CalculateInverseLerpOffsetScale(const Vector2f& range);

// When exactly one of the flags is set, the matrix taking the module's values into the simulation
// space (localToWorld for world-space particles with local values, else its affine inverse) and
// true; when they agree, the identity and false.
bool GetSpaceTransform(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                       Matrix4x4f& transform);
// The same matrix and its inverse (the identity twice, false, when the flags agree).
bool GetSpaceTransforms(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                        Matrix4x4f& transform, Matrix4x4f& inverse);
