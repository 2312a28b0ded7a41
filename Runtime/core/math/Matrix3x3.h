// Matrix3x3f: a column-major 3x3 float matrix (element (r, c) at index r + 3c) for
// rotations and scales, with inversion done through the 4x4 general inverse.
// Uses Vector3f and Matrix4x4f.
#pragma once

#include "Runtime/core/math/Vector3.h"

class Matrix4x4f;

class Matrix3x3f
{
public:
    float m_Data[9];

    Matrix3x3f() = default;

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    float Get(int row, int column) const { return m_Data[row + column * 3]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix3x3f& FromMatrix4x4f(const Matrix4x4f& m);
    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& v);
    // Rows are a, b and c.
    Matrix3x3f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix3x3f& SetAxisAngle(const Vector3f& unitAxis, float angle);
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    // this = this * other
    Matrix3x3f& MultiplyAssign(const Matrix3x3f& other);
    Matrix3x3f& Transpose();
    // A singular matrix becomes all zeros and the result is false.
    bool Invert();
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
};
