/*
 * Fills, multiplies, transposes and inverts 3x3 matrices in place. The setters overwrite all nine
 * elements and return the matrix, so calls can be chained. Inversion has no arithmetic of its own:
 * it widens to a 4x4, inverts that and copies the upper 3x3 back.
 */
#include "Runtime/core/math/Matrix3x3.h"

#include <utility>

#include "Runtime/core/math/Matrix4x4.h"

Matrix3x3f& Matrix3x3f::FromMatrix4x4f(const Matrix4x4f& m)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& element : m_Data)
        element = 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& v)
{
    SetZero();
    m_Data[0] = v.x;
    m_Data[4] = v.y;
    m_Data[8] = v.z;
    return *this;
}

// With orthonormal a, b and c this is the inverse of the matrix that has them as columns, so it
// takes a to the x axis.
Matrix3x3f& Matrix3x3f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    for (int column = 0; column < 3; ++column)
    {
        Get(0, column) = a[column];
        Get(1, column) = b[column];
        Get(2, column) = c[column];
    }
    return *this;
}

// Builds t * axis * axisT + c * identity, then adds the antisymmetric sine part. The axis must
// have unit length. For the z axis and 90 degrees, element (1, 0) becomes 1, so x turns to y.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    float s = std::sin(angle);
    float c = std::cos(angle);
    float t = 1.0f - c;

    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = t * axis[row] * axis[column] + (row == column ? c : 0.0f);

    Get(0, 1) -= s * axis.z;
    Get(0, 2) += s * axis.y;
    Get(1, 0) += s * axis.z;
    Get(1, 2) -= s * axis.x;
    Get(2, 0) -= s * axis.y;
    Get(2, 1) += s * axis.x;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    FromToRotationMatrix(from, to, *this);
    return *this;
}

Matrix3x3f& Matrix3x3f::MultiplyAssign(const Matrix3x3f& other)
{
    // A separate result is needed because every product reads old elements, and other may be this
    // matrix.
    Matrix3x3f result;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            result.Get(row, column) = Get(row, 0) * other.Get(0, column) + Get(row, 1) * other.Get(1, column) +
                                      Get(row, 2) * other.Get(2, column);
    *this = result;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

// The widened matrix has no translation, so the upper 3x3 of its inverse is the inverse wanted. On
// failure the zeros from InvertFull are copied back.
bool Matrix3x3f::Invert()
{
    Matrix4x4f m;
    m.FromMatrix3x3f(*this);
    bool success = m.InvertFull(m);
    FromMatrix4x4f(m);
    return success;
}

bool Matrix3x3f::InvertTranspose()
{
    bool success = Invert();
    Transpose();
    return success;
}
