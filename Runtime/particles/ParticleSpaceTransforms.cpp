/*
 * Turns a range into a scale and offset, and chooses between localToWorld and its affine inverse
 * from two space flags. When the flags agree no inversion is done, and the false result tells
 * callers that the vectors need no transform.
 */
#include "Runtime/particles/ParticleSpaceTransforms.h"

InverseLerpOffsetScale CalculateInverseLerpOffsetScale(const Vector2f& range)
{
    const float scale = 1.0f / (range.y - range.x);
    // For the range 2 to 6 the scale is 0.25 and the offset -0.5, so 4 maps to 0.5.
    return InverseLerpOffsetScale{scale, -range.x * scale};
}

bool GetSpaceTransform(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                       Matrix4x4f& transform)
{
    if (simulateInWorld == valuesInWorld)
    {
        transform.SetIdentity();
        return false;
    }
    // The flags differ from here on, so this one alone gives the direction.
    if (simulateInWorld)
        transform = localToWorld;
    else
        localToWorld.InvertAffine(transform);
    return true;
}

bool GetSpaceTransforms(bool simulateInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                        Matrix4x4f& transform, Matrix4x4f& inverse)
{
    if (simulateInWorld == valuesInWorld)
    {
        transform.SetIdentity();
        inverse.SetIdentity();
        return false;
    }
    // Both from localToWorld itself: inverting the inverse again would not give it back exactly.
    Matrix4x4f worldToLocal;
    localToWorld.InvertAffine(worldToLocal);
    transform = simulateInWorld ? localToWorld : worldToLocal;
    inverse = simulateInWorld ? worldToLocal : localToWorld;
    return true;
}
