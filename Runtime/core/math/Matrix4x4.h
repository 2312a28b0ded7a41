// Matrix4x4f: a column-major 4x4 float matrix (element (r, c) at index r + 4c; points
// are column vectors, the translation sits in elements 12 to 14). Construction from
// translation, rotation and scale, products, inverses, projections and point arrays.
// Uses Vector3f, Quaternionf, Matrix3x3f and the vector kernels.
#pragma once

#include "Runtime/core/math/MatrixKernels.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

class Matrix3x3f;

class Matrix4x4f
{
public:
    // The only member, so the matrix is an aggregate: a constant can be written out as 16 floats.
    float m_Data[16];

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    float Get(int row, int column) const { return m_Data[row + column * 4]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetFromFloats(const float* data);
    Matrix4x4f& FromMatrix3x3f(const Matrix3x3f& m);
    Matrix4x4f& SetBasis(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis);
    Matrix4x4f& SetPositionAndOrthoNormalBasis(const Vector3f& position, const Vector3f& xAxis,
                                               const Vector3f& yAxis, const Vector3f& zAxis);
    Matrix4x4f& SetScale(const Vector3f& v);
    // this = this * scale(v)
    Matrix4x4f& Scale(const Vector3f& v);
    Matrix4x4f& SetTranslate(const Vector3f& v);
    // this = this * translation(v)
    Matrix4x4f& Translate(const Vector3f& v);
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& rotation);
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& rotation);

    // this = this * other
    Matrix4x4f& MultiplyAssign(const Matrix4x4f& other);
    Matrix4x4f& Transpose();

    // Gauss-Jordan with partial pivoting; a zero pivot gives all zeros and false.
    // out may be this matrix.
    bool InvertFull(Matrix4x4f& out) const;
    // For matrices whose last row is (0, 0, 0, 1); a near-singular 3x3 part (squared
    // determinant below 1e-25) gives all zeros and false. out may be this matrix.
    bool InvertAffine(Matrix4x4f& out) const;
    double GetDeterminant() const;
    bool IsIdentity(float eps = 1e-5f) const;
    // 0 no scale, 1 uniform scale (returned in uniformScale), 2 non-uniform.
    int ClassifyScale(float eps, float& uniformScale) const;

    Matrix4x4f& SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    Matrix4x4f& SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }

    // out[i] = m * (in[i], 1) with byte strides.
    static void TransformPointsStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                       int count);
};

// The one identity matrix; its m_Data also serves callers that take 16 floats.
inline constexpr Matrix4x4f kIdentityMatrix4x4f = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// out = a * b; out may be a or b.
inline void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    MultiplyMatrices4x4(a.m_Data, b.m_Data, out.m_Data);
}
// out = a * b for affine matrices: rows 0 to 2 only, last row (0, 0, 0, 1). out may be a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float eps);
inline bool IsFinite(const Matrix4x4f& m)
{
    return AllFinite(m.GetPtr(), 16);
}

// out[i] = (3x3 part of m) * in[i]; packed arrays or byte strides.
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPoints3x3Strided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                               int count);
// out[i] = m * (in[i], 1), packed.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
