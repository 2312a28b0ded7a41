// The spatial side of Transform: world values through the ancestors, world setters, point and
// direction conversions, and the local-to-world matrix with its per-transform cache.
#include <cmath>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
// Chain of uncached levels filled in one pass: the transform and up to 30 ancestors.
constexpr int kMaxCachedChain = 31;
// Scale components up to this size count as flattened and have no inverse.
constexpr float kScaleEpsilon = 1e-5f;

// Gives 0 where a division would blow up: 4 becomes 0.25, while 0 and 0.000001 both become 0. NaN
// fails the comparison and becomes 0 too.
float InverseSafe(float value)
{
    return std::fabs(value) > kScaleEpsilon ? 1.0f / value : 0.0f;
}

Vector3f InverseSafe(const Vector3f& scale)
{
    return Vector3f(InverseSafe(scale.x), InverseSafe(scale.y), InverseSafe(scale.z));
}

// Types of two levels: bits 1 and 2 add up, mirrorings cancel in pairs.
uint8_t CombineTypes(uint8_t bits, uint8_t levelType)
{
    // Two mirrored levels of type 6 give (6 | 2) ^ 4 = 2: still non-uniform, no longer mirrored.
    bits = static_cast<uint8_t>((bits | (levelType & 3)) ^ (levelType & kOddNegativeScaleTransform));
    return bits;
}

// Non-uniform outranks uniform. A uniform level (1) combined with a mirrored one (6) gives 7,
// which ends as 6. It runs once after all levels are combined, so a result does not carry both
// bits.
uint8_t FinishCombinedType(uint8_t bits)
{
    if (bits & kNonUniformScaleTransform)
        bits &= ~kUniformScaleTransform;
    return bits;
}

Matrix3x3f RotationAndScale(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(rotation, m);
    Matrix3x3f s;
    s.SetScale(scale);
    // Rotation times scale: the scale acts first, along the local axes.
    return m.MultiplyAssign(s);
}

// m with its translation cleared: TRInverse(world) * world, the scale left in a world matrix.
Matrix4x4f ScalePart(const Vector3f& position, const Quaternionf& rotation, const Matrix4x4f& world)
{
    Matrix4x4f inverse;
    inverse.SetTRInverse(position, rotation);
    Matrix4x4f result;
    MultiplyMatrices4x4(inverse, world, result);
    // With the world position of the same transform passed in, the translations already cancel up
    // to rounding; clearing them makes the result a pure scale and shear.
    result.m_Data[12] = 0.0f;
    result.m_Data[13] = 0.0f;
    result.m_Data[14] = 0.0f;
    return result;
}
}

// ---------------------------------------------------------------------------------------------
// World values

Vector3f Transform::GetPosition()
{
    // The local position is already expressed in the parent's space, so this transform's own
    // rotation and scale play no part. Each parent then scales, rotates and offsets it: a child at
    // (1, 0, 0) under an unrotated parent at (5, 0, 0) with scale 2 lands at (7, 0, 0).
    Vector3f position = m_LocalPosition;
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
        position = p->m_LocalPosition + RotateVectorByQuat(p->m_LocalRotation, Scale(position, p->m_LocalScale));
    return position;
}

Quaternionf Transform::GetRotation()
{
    Quaternionf rotation = m_LocalRotation;
    // The parent's rotation goes on the left because it is applied after the child's. Scale is
    // ignored, so a mirroring ancestor does not show in the result.
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
        rotation = p->m_LocalRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation)
{
    CalculatePositionRotationAndType(position, rotation);
}

uint8_t Transform::CalculatePositionRotationAndType(Vector3f& position, Quaternionf& rotation)
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    // The type is gathered in the same walk as the values. Bit 4 is toggled per level by
    // CombineTypes, so no second walk is needed to count mirrorings.
    uint8_t bits = m_TransformType;
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
    {
        position = p->m_LocalPosition + RotateVectorByQuat(p->m_LocalRotation, Scale(position, p->m_LocalScale));
        rotation = p->m_LocalRotation * rotation;
        bits = CombineTypes(bits, p->m_TransformType);
    }
    return FinishCombinedType(bits);
}

Matrix3x3f Transform::GetWorldRotationAndScale()
{
    Matrix3x3f result = RotationAndScale(m_LocalRotation, m_LocalScale);
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
    {
        Matrix3x3f level = RotationAndScale(p->m_LocalRotation, p->m_LocalScale);
        // The product is formed in the level's own matrix with the parent on the left, then
        // replaces the accumulated result.
        result = level.MultiplyAssign(result);
    }
    return result;
}

Matrix3x3f Transform::GetWorldScale()
{
    // Removing the world rotation from the left leaves the scale. Below a rotated, non-uniformly
    // scaled ancestor this is not diagonal: the off-diagonal elements hold the shear.
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation.MultiplyAssign(GetWorldRotationAndScale());
}

Vector3f Transform::GetWorldScaleLossy()
{
    const Matrix3x3f scale = GetWorldScale();
    // Only the diagonal is returned, so any shear is lost.
    return Vector3f(scale.m_Data[0], scale.m_Data[4], scale.m_Data[8]);
}

// ---------------------------------------------------------------------------------------------
// World setters

void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    Transform* parent = GetParent();
    // The parent's inverse turns the world position into a local one. Cached matrices are left as
    // they were, so a caller has to send the change before matrix reads show the new place.
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation)
{
    Transform* parent = GetParent();
    // World rotation is parent * local, so local is the parent's inverse * world. The conjugate is
    // that inverse only while the rotations above have unit length.
    m_LocalRotation = parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionWithoutNotification(position);
    SetRotationWithoutNotification(rotation);
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
}

void Transform::SetPosition(const Vector3f& position)
{
    // The value is stored before the notification, so whatever reacts to it reads the new
    // position.
    SetPositionWithoutNotification(position);
    SendTransformChanged(kPositionChanged);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetRotationWithoutNotification(rotation);
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    SendTransformChanged(kRotationChanged);
}

// Stores the product as it comes. The inverse conversions use the conjugate as the inverse, so
// keeping the input at unit length is up to the caller.
void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    SetRotationWithoutNotification(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationWithoutNotification(position, rotation);
    SendTransformChanged(kPositionChanged | kRotationChanged);
}

Vector3f Transform::CalculatePositionOfLocalPoint(const Vector3f& worldTarget, const Vector3f& localPoint)
{
    // Moving a transform shifts its points by the same amount, so the offset from point to
    // position is kept. With the point at x = 3, the position at x = 1 and the target at x = 10,
    // the new position is 10 - 3 + 1 = 8, which brings the point to 10.
    return worldTarget - TransformPoint(localPoint) + GetPosition();
}

void Transform::SetPositionOfLocalPoint(const Vector3f& worldTarget, const Vector3f& localPoint)
{
    SetPosition(CalculatePositionOfLocalPoint(worldTarget, localPoint));
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& m)
{
    const Vector3f previousScale = m_LocalScale;
    // With the scale set to one, the walk below yields the parents' rotation and scale times this
    // rotation, which is the factor the wanted scale has to be solved against. The scale type may
    // be stale meanwhile: GetWorldRotationAndScale reads the scale itself.
    m_LocalScale = Vector3f::One();
    Matrix3x3f inverse = GetWorldRotationAndScale();
    if (!inverse.Invert())
    {
        // Under an ancestor that flattens an axis no local scale gives the world scale back, and
        // the all-zero inverse would flatten every axis of this transform for good: it keeps the
        // scale it had.
        m_LocalScale = previousScale;
        RecalculateTransformType();
        return;
    }
    // Solves W * S = m as S = W^-1 * m and keeps the diagonal, since a local scale cannot hold
    // shear. Without rotations, a parent scale of 2 and a wanted 6 give 3.
    inverse.MultiplyAssign(m);
    m_LocalScale = Vector3f(inverse.m_Data[0], inverse.m_Data[4], inverse.m_Data[8]);
    RecalculateTransformType();
}

void Transform::RotateAround(const Vector3f& worldAxis, float radians)
{
    // The axis is brought into this transform's own space, its own rotation included. That is why
    // the new rotation is multiplied on the right below.
    Vector3f axis = InverseTransformDirection(worldAxis);
    // An axis too short to normalise changes nothing and sends no notification.
    if (SqrMagnitude(axis) <= 1e-5f)
        return;
    axis = Normalize(axis);
    const float halfAngle = radians * 0.5f;
    const float s = std::sin(halfAngle);
    const Quaternionf q(axis.x * s, axis.y * s, axis.z * s, std::cos(halfAngle));
    m_LocalRotation = NormalizeSafe(m_LocalRotation * q);
    SendTransformChanged(kRotationChanged);
}

// ---------------------------------------------------------------------------------------------
// Conversions

Vector3f Transform::TransformPoint(const Vector3f& point)
{
    Vector3f result = point;
    // Starts at this transform, unlike GetPosition, so its own scale and rotation apply to the
    // point as well.
    for (Transform* t = this; t != nullptr; t = t->GetParent())
        result = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(result, t->m_LocalScale));
    return result;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point)
{
    Transform* parent = GetParent();
    // The recursion reaches the root first, so levels are undone from the top down. Within a level
    // the order of TransformPoint is reversed: offset, rotation, scale. With position (1, 0, 0),
    // scale 2 and no rotation or parent, (5, 0, 0) becomes (4, 0, 0) and then (2, 0, 0).
    Vector3f result = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    result = RotateVectorByQuat(Conjugate(m_LocalRotation), result - m_LocalPosition);
    // A flattened axis comes back as 0, as its original coordinate cannot be recovered.
    if (m_TransformType != kNoScaleTransform)
        result = Scale(result, InverseSafe(m_LocalScale));
    return result;
}

Vector3f Transform::TransformDirection(const Vector3f& direction)
{
    // Only rotation is applied, so the length is kept and neither position nor scale has an
    // effect.
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction)
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

// ---------------------------------------------------------------------------------------------
// Matrices

void Transform::GetLocalMatrix(Matrix4x4f& matrix) const
{
    // Relies on the type following the scale: after a scale write without
    // RecalculateTransformType, a stale type could drop the scale here. Scales within 1e-4 of one
    // count as none.
    if (m_TransformType != kNoScaleTransform)
        matrix.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    else
        matrix.SetTR(m_LocalPosition, m_LocalRotation);
}

// Takes types merged with OR, where bit 4 only says that some level is mirrored. If it is clear,
// the ancestry needs no walk. Two mirrored levels merge to 6; the count toggles bit 4 twice, and
// the result is 2.
uint8_t Transform::NormalizeTypeBits(uint32_t bits)
{
    if (bits & kOddNegativeScaleTransform)
    {
        // Mirrorings cancel in pairs, so bit 4 has to be counted over the whole ancestry.
        bits &= ~uint32_t(kOddNegativeScaleTransform);
        uint32_t mirror = 0;
        for (Transform* t = this; t != nullptr; t = t->GetParent())
        {
            mirror ^= t->m_TransformType & kOddNegativeScaleTransform;
            bits |= t->m_TransformType & 3;
        }
        bits |= mirror;
    }
    return FinishCombinedType(static_cast<uint8_t>(bits));
}

void Transform::CalculateTransformMatrixIterative()
{
    if (m_CacheValid)
        return;
    Matrix4x4f matrix;
    GetLocalMatrix(matrix);
    uint32_t bits = m_TransformType;
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
    {
        if (p->m_CacheValid)
        {
            // A valid cache already covers everything above its transform, so the walk can stop
            // here.
            MultiplyMatrices4x4(p->m_CachedTransformMatrix, matrix, matrix);
            bits |= p->m_CachedCombinedType;
            break;
        }
        Matrix4x4f local;
        p->GetLocalMatrix(local);
        MultiplyMatrices4x4(local, matrix, matrix);
        bits |= p->m_TransformType;
    }
    m_CachedTransformMatrix = matrix;
    m_CachedCombinedType = NormalizeTypeBits(bits);
    m_CacheValid = 1;
}

uint8_t Transform::CalculateTransformMatrix(Matrix4x4f& matrix)
{
    if (m_CacheValid)
    {
        matrix = m_CachedTransformMatrix;
        return m_CachedCombinedType;
    }

    // Collects the uncached levels from this transform upwards, so that one pass can fill all
    // their caches and later reads of siblings can start from a shared parent.
    Transform* chain[kMaxCachedChain];
    int count = 0;
    chain[count++] = this;
    Transform* knownParent = nullptr;
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
    {
        if (p->m_CacheValid)
        {
            knownParent = p;
            break;
        }
        if (count == kMaxCachedChain)
        {
            // Deeper than the chain: fill this ancestor's cache by a plain walk and start from it.
            p->CalculateTransformMatrixIterative();
            knownParent = p;
            break;
        }
        chain[count++] = p;
    }

    uint32_t bits = 0;
    // Runs from the topmost level down, because each matrix is built from the cache its parent
    // received in the pass before.
    for (int i = count - 1; i >= 0; --i)
    {
        Transform& t = *chain[i];
        Matrix4x4f local;
        t.GetLocalMatrix(local);
        if (knownParent != nullptr)
        {
            MultiplyMatrices4x4(knownParent->m_CachedTransformMatrix, local, t.m_CachedTransformMatrix);
            // The bits pile up over the pass, so a cancelled pair of mirrorings may leave bit 4
            // set in them. NormalizeTypeBits settles it for each level.
            bits |= t.m_TransformType | knownParent->m_CachedCombinedType;
        }
        else
        {
            t.m_CachedTransformMatrix = local;
            bits |= t.m_TransformType;
        }
        t.m_CachedCombinedType = t.NormalizeTypeBits(bits);
        t.m_CacheValid = 1;
        knownParent = &t;
    }

    matrix = m_CachedTransformMatrix;
    return m_CachedCombinedType;
}

Matrix4x4f Transform::GetLocalToWorldMatrix()
{
    Matrix4x4f matrix;
    CalculateTransformMatrix(matrix);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrix()
{
    Matrix4x4f matrix;
    // The inverse of T * R * S is S^-1 * (T * R)^-1, so rotation and position are inverted
    // together and the scale follows on the left.
    matrix.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_TransformType != kNoScaleTransform)
    {
        // S' * M scales the rows.
        const Vector3f inverseScale = InverseSafe(m_LocalScale);
        for (int column = 0; column < 4; ++column)
        {
            matrix.Get(0, column) *= inverseScale.x;
            matrix.Get(1, column) *= inverseScale.y;
            matrix.Get(2, column) *= inverseScale.z;
        }
    }
    if (Transform* parent = GetParent())
    {
        const Matrix4x4f parentMatrix = parent->GetWorldToLocalMatrix();
        // The parent's inverse goes on the right, since it has to act on a world point first. This
        // path walks every ancestor and uses no cache.
        matrix.MultiplyAssign(parentMatrix);
    }
    return matrix;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale()
{
    Vector3f position;
    Quaternionf rotation;
    // Ancestor scale still moves the position; only the axes of the resulting matrix are free of
    // scale.
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale()
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTRInverse(position, rotation);
    return matrix;
}

uint8_t Transform::GetWorldScaleMatrix(Matrix4x4f& matrix)
{
    Matrix4x4f world;
    const uint8_t type = CalculateTransformMatrix(world);
    if ((type & (kUniformScaleTransform | kNonUniformScaleTransform)) == 0)
    {
        matrix.SetIdentity();
        return type;
    }
    Vector3f position;
    Quaternionf rotation;
    // These values are walked afresh while the matrix may come from the cache, so pending changes
    // have to be sent before the two are combined.
    GetPositionAndRotation(position, rotation);
    matrix = ScalePart(position, rotation, world);
    return type;
}

uint8_t Transform::CalculateTransformMatrixWithScale(Matrix4x4f& world, Matrix4x4f& scalePart, float& uniformScale)
{
    GetLocalMatrix(world);
    uint8_t bits = m_TransformType;
    // The product of the x scales is meaningful only while every level is uniform: 2 under 3 gives
    // 6. In that case the scale also stays inside the world matrix.
    uniformScale = m_LocalScale.x;
    for (Transform* p = GetParent(); p != nullptr; p = p->GetParent())
    {
        Matrix4x4f local;
        p->GetLocalMatrix(local);
        MultiplyMatrices4x4(local, world, world);
        bits = CombineTypes(bits, p->m_TransformType);
        uniformScale *= p->m_LocalScale.x;
    }
    bits = FinishCombinedType(bits);

    if (bits & kNonUniformScaleTransform)
    {
        Vector3f position;
        Quaternionf rotation;
        GetPositionAndRotation(position, rotation);
        scalePart = ScalePart(position, rotation, world);
        // The scale now lives in scalePart alone, so world is rebuilt without it and the uniform
        // factor returns to 1.
        world.SetTR(position, rotation);
        uniformScale = 1.0f;
    }
    else
    {
        scalePart.SetIdentity();
    }
    return bits;
}
