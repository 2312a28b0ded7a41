/*
 * Composes and inverts rigid poses, tests descriptions before use and evaluates a wheel's tire
 * curve. The tests nest: an actor's asks its body's and each shape's, and a wheel shape's asks its
 * spring's and both tire curves'. They only answer true or false and change nothing. The range
 * helpers are shared with setters that change one value in place, so both routes apply the same
 * limits.
 */
#include "Runtime/dynamics/kit/KitTypes.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/math/Finite.h"

namespace
{
// True when every value is finite and none is negative.
template <size_t N>
bool KitNoneNegative(const float (&values)[N])
{
    // The finite test must come first: the minimum of {1, NaN} comes out as 1, because comparisons
    // with NaN are false, and would pass.
    return AllFinite(values, N) && *std::min_element(values, values + N) >= 0.0f;
}

bool KitCombineModeKnown(KitCombineMode mode)
{
    return mode >= kKitCombineAverage && mode <= kKitCombineMax;
}
}

bool KitPose::IsFinite() const
{
    // The :: reaches the free functions, which this member's name would otherwise hide.
    return ::IsFinite(position) && ::IsFinite(rotation);
}

KitPose Multiply(const KitPose& a, const KitPose& b)
{
    // b's offset is turned into a's frame before a's position is added, so the order of the
    // arguments matters.
    return KitPose{a.rotation * b.rotation, a.position + RotateVectorByQuat(a.rotation, b.position)};
}

KitPose Inverse(const KitPose& pose)
{
    // The conjugate equals the inverse only for a unit quaternion, so the pose's rotation must be
    // normalized.
    Quaternionf inverse = Conjugate(pose.rotation);
    return KitPose{inverse, -RotateVectorByQuat(inverse, pose.position)};
}

bool KitMaterialDesc::IsValid() const
{
    const float frictions[] = {dynamicFriction, staticFriction, dynamicFrictionV, staticFrictionV};
    if (!KitNoneNegative(frictions))
        return false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused.
    if (!(restitution >= 0.0f && restitution <= 1.0f))
        return false;
    if (!KitCombineModeKnown(frictionCombineMode) || !KitCombineModeKnown(restitutionCombineMode))
        return false;
    // Compares the squared length, so no root is needed. A NaN direction slips past this
    // comparison and is caught by the finite test below, which applies without the flag too.
    if ((flags & kKitMaterialAnisotropic) != 0 && std::fabs(SqrMagnitude(dirOfAnisotropy) - 1.0f) > 1e-3f)
        return false;
    return ::IsFinite(dirOfAnisotropy);
}

bool KitBodyDesc::IsValid() const
{
    if (!massLocalPose.IsFinite() || !::IsFinite(linearVelocity) || !::IsFinite(angularVelocity))
        return false;
    const float amounts[] = {mass, massSpaceInertia.x, massSpaceInertia.y, massSpaceInertia.z, linearDamping,
                             angularDamping};
    return KitNoneNegative(amounts) && solverIterationCount >= 1;
}

bool KitValidBoxExtents(const Vector3f& halfExtents)
{
    return KitNoneNegative({halfExtents.x, halfExtents.y, halfExtents.z});
}

bool KitValidPositive(float value)
{
    return IsFinite(value) && value > 0.0f;
}

bool KitValidNotNegative(float value)
{
    return KitNoneNegative({value});
}

bool KitSpringDesc::IsValid() const
{
    return KitNoneNegative({spring, damper}) && IsFinite(targetValue);
}

bool KitShapeDesc::IsValid() const
{
    if (!localPose.IsFinite() || group >= 32 || materialIndex == 0xFFFF)
        return false;
    // Of the negative values only exactly -1 passes, as the mark for the global skin width; -0.5
    // is refused.
    if (!(skinWidth >= 0.0f || skinWidth == -1.0f))
        return false;
    switch (type)
    {
    case kKitShapeBox:
        return KitValidBoxExtents(dimensions);
    case kKitShapeSphere:
        return KitValidPositive(radius);
    case kKitShapeCapsule:
        return KitValidPositive(radius) && KitValidPositive(height);
    case kKitShapeConvex:
        return convexMesh != nullptr;
    case kKitShapeMesh:
        return triangleMesh != nullptr;
    case kKitShapeHeightField:
        return heightField != nullptr && IsFinite(heightScale) && heightScale > 0.0f &&
               IsFinite(rowScale) && rowScale > 0.0f && IsFinite(columnScale) && columnScale > 0.0f;
    case kKitShapeWheel:
        return KitValidPositive(radius) && KitValidNotNegative(suspensionTravel) && KitValidPositive(inverseWheelMass) &&
               suspension.IsValid() && KitNoneNegative({brakeTorque}) && IsFinite(motorTorque) &&
               IsFinite(steerAngle) && longitudinalTireForceFunction.IsValid() &&
               lateralTireForceFunction.IsValid();
    }
    // Reached only by a type value outside the enumeration.
    return false;
}

bool KitTireFunctionDesc::IsValid() const
{
    // The strict order 0 < extremumSlip < asymptoteSlip also keeps both divisors in Evaluate above
    // zero.
    return IsFinite(extremumSlip) && IsFinite(asymptoteSlip) && extremumSlip > 0.0f &&
           extremumSlip < asymptoteSlip && IsFinite(extremumValue) && extremumValue > 0.0f &&
           IsFinite(asymptoteValue) && asymptoteValue > 0.0f && KitNoneNegative({stiffnessFactor});
}

// The sign of the slip is dropped, so the caller must supply the force's direction. With the
// default curve a slip of 0.5 gives 0.02 x 0.5 x 1.5 x 1000000 = 15000, 1.5 is halfway down and
// also gives 15000, and 3 gives 10000.
float KitTireFunctionDesc::Evaluate(float slip) const
{
    // A smooth rise to the extremum (zero slope there), then a smooth step to the asymptote.
    const float s = std::fabs(slip);
    float value;
    if (s < extremumSlip)
    {
        const float t = s / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    }
    else if (s < asymptoteSlip)
    {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        const float smooth = t * t * (3.0f - 2.0f * t);
        value = extremumValue + (asymptoteValue - extremumValue) * smooth;
    }
    else
    {
        value = asymptoteValue;
    }
    return value * stiffnessFactor;
}

bool KitActorDesc::IsValid() const
{
    // A null body means a static actor and skips the body test; an empty shape list passes as
    // well.
    if (!globalPose.IsFinite() || (body != nullptr && !body->IsValid()))
        return false;
    for (const KitShapeDesc& shape : shapes)
    {
        // Height fields sit on static actors only.
        if (!shape.IsValid() || (body != nullptr && shape.type == kKitShapeHeightField))
            return false;
    }
    return true;
}
