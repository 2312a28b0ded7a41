/*
 * Builds, combines, inverts and applies 4x4 transforms for column vectors, with the translation in
 * column 3 (m_Data[12] to m_Data[14]). Setters replace the matrix, while Scale, Translate and
 * MultiplyAssign multiply onto its right side, so the newest factor acts on a point first. The
 * inverses write to a separate output and zero it on failure. The strided point loops work on raw
 * bytes, and the packed versions forward to them.
 */
#include "Runtime/core/math/Matrix4x4.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/core/math/Matrix3x3.h"

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& element : m_Data)
        element = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    *this = kIdentityMatrix4x4f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFromFloats(const float* data)
{
    std::memcpy(m_Data, data, sizeof(m_Data));
    return *this;
}

// Starting from identity leaves no translation and a bottom row of 0, 0, 0, 1.
Matrix4x4f& Matrix4x4f::FromMatrix3x3f(const Matrix3x3f& m)
{
    SetIdentity();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasis(const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis)
{
    return SetPositionAndOrthoNormalBasis(Vector3f::Zero(), xAxis, yAxis, zAxis);
}

// The axes become columns 0 to 2 as given; they are neither checked nor normalised, so longer axes
// act as a scale.
Matrix4x4f& Matrix4x4f::SetPositionAndOrthoNormalBasis(const Vector3f& position, const Vector3f& xAxis,
                                                       const Vector3f& yAxis, const Vector3f& zAxis)
{
    const Vector3f* columns[4] = {&xAxis, &yAxis, &zAxis, &position};
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = (*columns[column])[row];
        // The bottom row 0, 0, 0, 1 keeps the transform affine.
        Get(3, column) = column == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& v)
{
    SetIdentity();
    m_Data[0] = v.x;
    m_Data[5] = v.y;
    m_Data[10] = v.z;
    return *this;
}

// Equals this * scale: the scale acts before the existing transform, and column 3 stays put. Row 3
// is included so the product also holds for projections.
Matrix4x4f& Matrix4x4f::Scale(const Vector3f& v)
{
    for (int row = 0; row < 4; ++row)
    {
        Get(row, 0) *= v.x;
        Get(row, 1) *= v.y;
        Get(row, 2) *= v.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& v)
{
    SetIdentity();
    m_Data[12] = v.x;
    m_Data[13] = v.y;
    m_Data[14] = v.z;
    return *this;
}

// Equals this * translation, so v is measured in the matrix's own space: on a matrix that scales
// by 2, moving by (1, 0, 0) adds 2 to the x position.
Matrix4x4f& Matrix4x4f::Translate(const Vector3f& v)
{
    for (int row = 0; row < 4; ++row)
        Get(row, 3) += Get(row, 0) * v.x + Get(row, 1) * v.y + Get(row, 2) * v.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& rotation)
{
    // The conversion is handed the whole matrix as its output, so the position has to be written
    // after it.
    QuaternionToMatrix4x4(rotation, *this);
    m_Data[12] = position.x;
    m_Data[13] = position.y;
    m_Data[14] = position.z;
    return *this;
}

// Scales the rotation's columns, so a point is scaled, then rotated, then moved. Column 3 is left
// out, which keeps the position unscaled.
Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    SetTR(position, rotation);
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    return *this;
}

// The inverse of translation * rotation is the inverse rotation times the opposite translation,
// and Translate multiplies on the right as that needs. The conjugate is the inverse only for a
// unit quaternion.
Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& rotation)
{
    QuaternionToMatrix4x4(Conjugate(rotation), *this);
    return Translate(-position);
}

Matrix4x4f& Matrix4x4f::MultiplyAssign(const Matrix4x4f& other)
{
    // The output is also the first operand, and the second too when other is this matrix, so
    // MultiplyMatrices4x4 has to allow for that overlap.
    MultiplyMatrices4x4(m_Data, other.m_Data, m_Data);
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    // Visits only the elements above the diagonal; going over all 16 would swap each pair back.
    for (int row = 0; row < 4; ++row)
        for (int column = row + 1; column < 4; ++column)
            std::swap(Get(row, column), Get(column, row));
    return *this;
}

// Gauss-Jordan elimination: row steps that turn the left half into identity turn the right half
// into the inverse. It assumes nothing about the bottom row, so it also inverts projections.
bool Matrix4x4f::InvertFull(Matrix4x4f& out) const
{
    // Work on rows of [this | identity]; copying first lets out alias this matrix.
    float work[4][8];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            work[row][column] = Get(row, column);
            work[row][column + 4] = row == column ? 1.0f : 0.0f;
        }

    for (int column = 0; column < 4; ++column)
    {
        // Takes the largest remaining element as pivot, which limits rounding error and gets past
        // a zero on the diagonal.
        int pivotRow = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(work[row][column]) > std::fabs(work[pivotRow][column]))
                pivotRow = row;
        // The largest candidate is zero, so the whole remaining column is zero and the matrix is
        // singular. The test is exact: a tiny pivot still goes through.
        if (work[pivotRow][column] == 0.0f)
        {
            out.SetZero();
            return false;
        }
        if (pivotRow != column)
            std::swap(work[pivotRow], work[column]);

        float inversePivot = 1.0f / work[column][column];
        for (int k = 0; k < 8; ++k)
            work[column][k] *= inversePivot;
        for (int row = 0; row < 4; ++row)
        {
            if (row == column)
                continue;
            // Copied first because the loop below overwrites work[row][column] when k reaches
            // column.
            float factor = work[row][column];
            if (factor == 0.0f)
                continue;
            for (int k = 0; k < 8; ++k)
                work[row][k] -= factor * work[column][k];
        }
    }

    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.Get(row, column) = work[row][column + 4];
    return true;
}

// Takes the bottom row as 0, 0, 0, 1 without reading it, so projections need InvertFull. The
// linear part is inverted by cofactors and the translation follows from it.
bool Matrix4x4f::InvertAffine(Matrix4x4f& out) const
{
    // All inputs are copied before the first write, so out may be this matrix.
    const float m00 = Get(0, 0), m01 = Get(0, 1), m02 = Get(0, 2);
    const float m10 = Get(1, 0), m11 = Get(1, 1), m12 = Get(1, 2);
    const float m20 = Get(2, 0), m21 = Get(2, 1), m22 = Get(2, 2);
    const Vector3f translation = GetPosition();

    // Summing the positive and negative products separately loses less to cancellation.
    float positive = m00 * m11 * m22 + m01 * m12 * m20 + m02 * m10 * m21;
    // These products already carry their minus signs, which is why the determinant is a sum.
    float negative = -m02 * m11 * m20 - m01 * m10 * m22 - m00 * m12 * m21;
    float det = positive + negative;
    // Squaring ignores the sign and rejects determinants below about 3.2e-13 in size. A uniform
    // scale of 1e-4 (determinant 1e-12) passes, 1e-5 (1e-15) does not. Doubles keep the small
    // square from underflowing.
    if (static_cast<double>(det) * static_cast<double>(det) < 1e-25)
    {
        out.SetZero();
        return false;
    }

    out.Get(0, 0) = (m11 * m22 - m12 * m21) / det;
    out.Get(0, 1) = (m02 * m21 - m01 * m22) / det;
    out.Get(0, 2) = (m01 * m12 - m02 * m11) / det;
    out.Get(1, 0) = (m12 * m20 - m10 * m22) / det;
    out.Get(1, 1) = (m00 * m22 - m02 * m20) / det;
    out.Get(1, 2) = (m02 * m10 - m00 * m12) / det;
    out.Get(2, 0) = (m10 * m21 - m11 * m20) / det;
    out.Get(2, 1) = (m01 * m20 - m00 * m21) / det;
    out.Get(2, 2) = (m00 * m11 - m01 * m10) / det;
    // The new translation is -(inverse * translation), so it needs the nine elements above to be
    // finished.
    for (int row = 0; row < 3; ++row)
        out.Get(row, 3) = -(out.Get(row, 0) * translation.x + out.Get(row, 1) * translation.y +
                            out.Get(row, 2) * translation.z);
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
    return true;
}

double Matrix4x4f::GetDeterminant() const
{
    auto e = [this](int row, int column) { return static_cast<double>(Get(row, column)); };
    // 2x2 minors of the lower two rows, reused by every cofactor of the upper two.
    double m01 = e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0);
    double m02 = e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0);
    double m03 = e(2, 0) * e(3, 3) - e(2, 3) * e(3, 0);
    double m12 = e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1);
    double m13 = e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1);
    double m23 = e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2);

    // The 3x3 minors of row 0, each with its own column left out; the alternating signs are
    // applied in the return line.
    double c0 = e(1, 1) * m23 - e(1, 2) * m13 + e(1, 3) * m12;
    double c1 = e(1, 0) * m23 - e(1, 2) * m03 + e(1, 3) * m02;
    double c2 = e(1, 0) * m13 - e(1, 1) * m03 + e(1, 3) * m01;
    double c3 = e(1, 0) * m12 - e(1, 1) * m02 + e(1, 2) * m01;
    return e(0, 0) * c0 - e(0, 1) * c1 + e(0, 2) * c2 - e(0, 3) * c3;
}

bool Matrix4x4f::IsIdentity(float eps) const
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (!(std::fabs(Get(row, column) - (row == column ? 1.0f : 0.0f)) < eps))
                return false;
    return true;
}

// Returns 0 when the first three columns all have length 1 within eps, 1 for a uniform scale and 2
// otherwise. With eps 0.01, lengths 2, 2, 2 give 1 and a uniformScale of 2; lengths 1, 2, 3 give 2
// and leave it at 1. Lengths carry no sign, so a mirrored axis is not noticed.
int Matrix4x4f::ClassifyScale(float eps, float& uniformScale) const
{
    uniformScale = 1.0f;
    float lengths[3];
    for (int column = 0; column < 3; ++column)
        lengths[column] = Magnitude(Vector3f(Get(0, column), Get(1, column), Get(2, column)));
    float minLength = std::min({lengths[0], lengths[1], lengths[2]});
    float maxLength = std::max({lengths[0], lengths[1], lengths[2]});

    const double lower = 1.0 - static_cast<double>(eps);
    const double upper = 1.0 + static_cast<double>(eps);
    if (!(minLength < lower) && !(maxLength > upper))
        return 0;
    // The zero check guards the division; a matrix with a collapsed axis ends up as 2. The
    // tolerance is on the ratio of longest to shortest, so it does not depend on the size of the
    // scale.
    if (minLength != 0.0f && upper > static_cast<double>(maxLength / minLength))
    {
        uniformScale = minLength;
        return 1;
    }
    return 2;
}

// Halves the vertical angle and converts it to radians. 90 degrees gives a cotangent of 1, and an
// aspect of 2 then makes element (0, 0) 0.5 while (1, 1) stays 1.
Matrix4x4f& Matrix4x4f::SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar)
{
    float halfAngle = fovyDegrees * 0.5f / 360.0f * 2.0f * 3.1415927f;
    float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Must follow SetPerspectiveCotan, which writes the plain cotangent here.
    m_Data[0] = cotangent / aspect;
    return *this;
}

// The -1 in row 3 makes w equal to -z, so the view looks along negative z and depth runs from -1
// at zNear to 1 at zFar. With planes 1 and 3, row 2 holds -2 and -3: z = -3 gives 3 / 3 = 1.
Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    SetZero();
    float depth = zNear - zFar;
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    Get(2, 2) = (zNear + zFar) / depth;
    Get(2, 3) = 2.0f * zNear * zFar / depth;
    Get(3, 2) = -1.0f;
    return *this;
}

// The terms in column 2 shift an off-centre window and vanish when left = -right and bottom =
// -top. Opposite planes must differ, or the divisions have a zero divisor.
Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    Get(0, 0) = 2.0f * zNear / (right - left);
    Get(0, 2) = (right + left) / (right - left);
    Get(1, 1) = 2.0f * zNear / (top - bottom);
    Get(1, 2) = (top + bottom) / (top - bottom);
    Get(2, 2) = -(zFar + zNear) / (zFar - zNear);
    Get(2, 3) = -(2.0f * zFar * zNear) / (zFar - zNear);
    Get(3, 2) = -1.0f;
    return *this;
}

// Maps each range to -1 to 1 with w fixed at 1. For left 0 and right 10 the scale is 0.2 and the
// offset -1, so x = 10 lands on 1.
Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    Get(0, 0) = 2.0f / (right - left);
    Get(0, 3) = -(left + right) / (right - left);
    Get(1, 1) = 2.0f / (top - bottom);
    Get(1, 3) = -(bottom + top) / (top - bottom);
    Get(2, 2) = -2.0f / (zFar - zNear);
    Get(2, 3) = -(zNear + zFar) / (zFar - zNear);
    Get(3, 3) = 1.0f;
    return *this;
}

// Strides are in bytes, so points can sit inside larger vertices. Copying with memcpy lifts any
// alignment need, and reading each point before writing it allows in-place use with equal strides.
void Matrix4x4f::TransformPointsStrided(const Matrix4x4f& m, const void* in, int inStride, void* out,
                                        int outStride, int count)
{
    const char* source = static_cast<const char*>(in);
    char* destination = static_cast<char*>(out);
    for (int i = 0; i < count; ++i, source += inStride, destination += outStride)
    {
        Vector3f point;
        std::memcpy(&point, source, sizeof(point));
        point = m.MultiplyPoint3(point);
        std::memcpy(destination, &point, sizeof(point));
    }
}

// Treats the product as affine: a's bottom row is never read and the result's is set to 0, 0, 0,
// 1. The local result lets out be a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Matrix4x4f result;
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 3; ++row)
            result.Get(row, column) = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) +
                                      a.Get(row, 2) * b.Get(2, column) + a.Get(row, 3) * b.Get(3, column);
        result.Get(3, column) = column == 3 ? 1.0f : 0.0f;
    }
    out = result;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float eps)
{
    // The negated test makes a NaN difference count as unequal. Because the comparison is strict,
    // an eps of 0 fails even for identical matrices.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < eps))
            return false;
    return true;
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformPoints3x3Strided(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

// The same byte-stride loop as TransformPointsStrided, but through MultiplyVector3 instead of
// MultiplyPoint3.
void TransformPoints3x3Strided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                               int count)
{
    const char* source = static_cast<const char*>(in);
    char* destination = static_cast<char*>(out);
    for (int i = 0; i < count; ++i, source += inStride, destination += outStride)
    {
        Vector3f point;
        std::memcpy(&point, source, sizeof(point));
        point = m.MultiplyVector3(point);
        std::memcpy(destination, &point, sizeof(point));
    }
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    Matrix4x4f::TransformPointsStrided(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}
