// Members of Matrix4x4: element access, products and transforms in their fixed operation
// order, and the internal-call members, each passing copies of its value arguments by address.
#include "ScriptEngine/Values/Matrix4x4.h"

#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/Matrix4x4Calls.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/DarevString.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Matrix4x4) == sizeof(ScriptRecords::Matrix4x4), "value records keep the engine's layouts");

namespace MatrixMembers
{
namespace
{

// Bounds the flat index in get_Item and set_Item, and sizes the argument array in
// ToString(format).
constexpr int32_t kMatrixElementCount = 16;

ScriptString* FormatElement(float value, ScriptString* format)
{
    // A null format is replaced here, so StringToUTF8 is called only with a real string.
    std::string text = ScriptRuntime::FormatFloat(value, format != nullptr ? ScriptRuntime::StringToUTF8(format) : "");
    return ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size());
}
}
}

using namespace MatrixMembers;

Matrix4x4 Matrix4x4::get_identity()
{
    // Starting from zeros leaves only the diagonal to write.
    Matrix4x4 m = get_zero();
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::get_zero()
{
    Matrix4x4 m;
    // A plain local matrix has no set contents; clearing its bytes makes all sixteen floats 0.
    std::memset(&m, 0, sizeof(m));
    return m;
}

float Matrix4x4::get_Item(int32_t index) const
{
    // Nothing after this check guards the copy, so it relies on RaiseNew not returning.
    if (index < 0 || index >= kMatrixElementCount)
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Invalid matrix index!");
    // The sixteen fields are the storage positions in order.
    float value;
    // Index 5 reads the four bytes at offset 20, which is m11. The copy works on the object's
    // bytes because the elements are separate fields, not an array that could be indexed.
    std::memcpy(&value, reinterpret_cast<const char*>(this) + index * sizeof(float), sizeof(float));
    return value;
}

void Matrix4x4::set_Item(int32_t index, float value)
{
    // Checked before the write, since a bad index would otherwise overwrite memory outside the
    // matrix.
    if (index < 0 || index >= kMatrixElementCount)
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Invalid matrix index!");
    std::memcpy(reinterpret_cast<char*>(this) + index * sizeof(float), &value, sizeof(float));
}

float Matrix4x4::get_Item(int32_t row, int32_t column) const
{
    // Row 1, column 2 gives 1 + 8 = 9, which is m12. Only the combined position is checked: row 5,
    // column 0 gives 5 and reads m11.
    return get_Item(row + column * 4);
}

void Matrix4x4::set_Item(int32_t row, int32_t column, float value)
{
    set_Item(row + column * 4, value);
}

Vector4 Matrix4x4::GetColumn(int32_t i) const
{
    // A column lies in four consecutive positions: column 2 is 8 to 11, m02 to m32. An i outside
    // 0..3 raises through get_Item.
    return Vector4(get_Item(i * 4), get_Item(i * 4 + 1), get_Item(i * 4 + 2), get_Item(i * 4 + 3));
}

Vector4 Matrix4x4::GetRow(int32_t i) const
{
    // Neighbours in a row are four positions apart: row 1 is 1, 5, 9 and 13, m10 to m13.
    return Vector4(get_Item(i), get_Item(i + 4), get_Item(i + 8), get_Item(i + 12));
}

void Matrix4x4::SetColumn(int32_t i, Vector4 v)
{
    // The column index is the same for all four writes, so an i outside 0..3 raises on the first
    // one, before anything has changed.
    set_Item(0, i, v.x);
    set_Item(1, i, v.y);
    set_Item(2, i, v.z);
    set_Item(3, i, v.w);
}

void Matrix4x4::SetRow(int32_t i, Vector4 v)
{
    // The writes step across the columns: for row 1 they land on positions 1, 5, 9 and 13.
    set_Item(i, 0, v.x);
    set_Item(i, 1, v.y);
    set_Item(i, 2, v.z);
    set_Item(i, 3, v.w);
}

Matrix4x4 Matrix4x4::Scale(Vector3 v)
{
    Matrix4x4 m = get_zero();
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    // The last diagonal element stays 1 so that w passes through unscaled and MultiplyPoint
    // divides by 1.
    m.m33 = 1.0f;
    return m;
}

// Treats v as having w = 1, so the translation applies, and then divides by the resulting w, as a
// projection needs. With a last row of 0, 0, 0, 1 the divisor is 1; a result with w = 2 is halved.
// A w of 0 isn't caught and gives infinities or NaN.
Vector3 Matrix4x4::MultiplyPoint(Vector3 v) const
{
    float x = m00 * v.x + m01 * v.y + m02 * v.z + m03;
    float y = m10 * v.x + m11 * v.y + m12 * v.z + m13;
    float z = m20 * v.x + m21 * v.y + m22 * v.z + m23;
    float w = m30 * v.x + m31 * v.y + m32 * v.z + m33;
    // The reciprocal is taken once and multiplied in; three separate divisions could differ in the
    // last bits.
    float r = 1.0f / w;
    return Vector3(x * r, y * r, z * r);
}

// Skips the last row and the divide, so it agrees with MultiplyPoint only where w comes out as 1.
// Use it for matrices built from translation, rotation and scale, not for projections.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 v) const
{
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
                   m20 * v.x + m21 * v.y + m22 * v.z + m23);
}

// Leaves out m03, m13 and m23, so a direction is rotated and scaled but not moved: under a pure
// translation it comes back unchanged.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                   m20 * v.x + m21 * v.y + m22 * v.z);
}

void Matrix4x4::SetTRS(Vector3 pos, Quaternion q, Vector3 s)
{
    *this = TRS(pos, q, s);
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s)
{
    // The internal member takes references. They bind to this function's by-value parameters, so
    // the caller's own values are never exposed to the engine.
    return INTERNAL_CALL_TRS(pos, q, s);
}

Matrix4x4 Matrix4x4::Inverse(Matrix4x4 m)
{
    return INTERNAL_CALL_Inverse(m);
}

Matrix4x4 Matrix4x4::Transpose(Matrix4x4 m)
{
    return INTERNAL_CALL_Transpose(m);
}

Matrix4x4 Matrix4x4::get_inverse() const
{
    // Inverse takes its argument by value, so this matrix stays as it is and the result is a new
    // one.
    return Inverse(*this);
}

Matrix4x4 Matrix4x4::get_transpose() const
{
    return Transpose(*this);
}

bool Matrix4x4::get_isIdentity() const
{
    return CallEngine<InternalCalls::Matrix4x4::get_isIdentity>(*this);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // The second template argument names the type the result comes back as; calls giving a plain
    // bool or float leave it out.
    return CallEngine<InternalCalls::Matrix4x4::Ortho, Matrix4x4>(left, right, bottom, top, zNear, zFar);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    return CallEngine<InternalCalls::Matrix4x4::Perspective, Matrix4x4>(fov, aspect, zNear, zFar);
}

bool Matrix4x4::Invert(Matrix4x4 inMatrix, Matrix4x4& dest)
{
    // The source is a copy, so dest may be the same matrix the caller passed as input.
    return INTERNAL_CALL_Invert(inMatrix, dest);
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_TRS(Vector3& pos, Quaternion& q, Vector3& s)
{
    return CallEngine<InternalCalls::Matrix4x4::INTERNAL_CALL_TRS, Matrix4x4>(pos, q, s);
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_Inverse(Matrix4x4& m)
{
    return CallEngine<InternalCalls::Matrix4x4::INTERNAL_CALL_Inverse, Matrix4x4>(m);
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_Transpose(Matrix4x4& m)
{
    return CallEngine<InternalCalls::Matrix4x4::INTERNAL_CALL_Transpose, Matrix4x4>(m);
}

bool Matrix4x4::INTERNAL_CALL_Invert(Matrix4x4& inMatrix, Matrix4x4& dest)
{
    return CallEngine<InternalCalls::Matrix4x4::INTERNAL_CALL_Invert>(inMatrix, dest);
}

bool Matrix4x4::Equals(ScriptObject* other) const
{
    if (other == nullptr || ScriptRuntime::ObjectGetClass(other) != ScriptClassOf<Matrix4x4>())
        return false;
    const Matrix4x4& m = *static_cast<const Matrix4x4*>(ScriptRuntime::ObjectUnbox(other));
    for (int32_t i = 0; i < kMatrixElementCount; ++i)
    {
        // Compared element by element, with NaN matching NaN, so this is stricter than the ==
        // operator, which tolerates small differences. It stops at the first mismatch.
        if (!ScriptFloatEquals(get_Item(i), m.get_Item(i)))
            return false;
    }
    return true;
}

int32_t Matrix4x4::GetHashCode() const
{
    // Each column is shifted differently before mixing, so matrices with the same columns in
    // another order normally hash differently.
    return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^
           (GetColumn(3).GetHashCode() >> 1);
}

ScriptString* Matrix4x4::ToString() const
{
    // The arguments go row by row although storage runs by column, so the text reads like a
    // written matrix: tabs between elements and a newline after each row, the last included.
    return DarevString::FormatValues(
        "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n"
        "{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
        m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

ScriptString* Matrix4x4::ToString(ScriptString* format) const
{
    ScriptArrayOf<ScriptObject*>* args = ScriptNewArray<ScriptObject*>(kMatrixElementCount);
    for (int32_t row = 0; row < 4; ++row)
    {
        // The argument position, row * 4 + column, runs across the rows, unlike storage: row 1,
        // column 2 fills placeholder 6 but is read from storage position 9.
        for (int32_t column = 0; column < 4; ++column)
            (*args)[row * 4 + column] = FormatElement(get_Item(row, column), format);
    }
    return DarevString::Format(ScriptRuntime::StringNewUTF8("{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n"
                                                            "{8}\t{9}\t{10}\t{11}\n{12}\t{13}\t{14}\t{15}\n"),
                               args);
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    // Starts without set contents; the two loops write all sixteen elements before it is returned.
    // Being separate from the operands, it also allows m = m * m.
    Matrix4x4 result;
    for (int32_t row = 0; row < 4; ++row)
    {
        // Each element is a row of lhs times a column of rhs, so on a column vector rhs acts
        // first. For translations along x by 2 and 3, element (0, 3) is 1*3 + 0 + 0 + 2*1 = 5.
        for (int32_t column = 0; column < 4; ++column)
            result.set_Item(row, column,
                            lhs.get_Item(row, 0) * rhs.get_Item(0, column) + lhs.get_Item(row, 1) * rhs.get_Item(1, column) +
                                lhs.get_Item(row, 2) * rhs.get_Item(2, column) +
                                lhs.get_Item(row, 3) * rhs.get_Item(3, column));
    }
    return result;
}

// Uses v.w as given and doesn't divide by the result's w: a w of 1 applies the translation column,
// a w of 0 cancels it.
Vector4 operator*(const Matrix4x4& lhs, Vector4 v)
{
    return Vector4(lhs.m00 * v.x + lhs.m01 * v.y + lhs.m02 * v.z + lhs.m03 * v.w,
                   lhs.m10 * v.x + lhs.m11 * v.y + lhs.m12 * v.z + lhs.m13 * v.w,
                   lhs.m20 * v.x + lhs.m21 * v.y + lhs.m22 * v.z + lhs.m23 * v.w,
                   lhs.m30 * v.x + lhs.m31 * v.y + lhs.m32 * v.z + lhs.m33 * v.w);
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    for (int32_t i = 0; i < 4; ++i)
    {
        // Each column has its own tolerance, so small differences in separate columns don't add up
        // to inequality.
        if (!(lhs.GetColumn(i) == rhs.GetColumn(i)))
            return false;
    }
    return true;
}

bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    return !(lhs == rhs);
}

SCRIPT_MEMBERS(Matrix4x4)
{
    // Fields are registered in storage order, column by column, matching their declaration.
    SCRIPT_FIELD(m00);
    SCRIPT_FIELD(m10);
    SCRIPT_FIELD(m20);
    SCRIPT_FIELD(m30);
    SCRIPT_FIELD(m01);
    SCRIPT_FIELD(m11);
    SCRIPT_FIELD(m21);
    SCRIPT_FIELD(m31);
    SCRIPT_FIELD(m02);
    SCRIPT_FIELD(m12);
    SCRIPT_FIELD(m22);
    SCRIPT_FIELD(m32);
    SCRIPT_FIELD(m03);
    SCRIPT_FIELD(m13);
    SCRIPT_FIELD(m23);
    SCRIPT_FIELD(m33);
    // The cast selects the parameterless overload.
    builder.template Method<static_cast<ScriptString* (Matrix4x4::*)() const>(&Matrix4x4::ToString)>("ToString");
}
}
