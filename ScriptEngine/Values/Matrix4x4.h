// 4x4 float matrices stored column by column (row r, column c at position r + 4c); points
// are column vectors with the translation in m03, m13, m23. Element access, products and
// point transforms compute here; inverses, transposes, TRS and projections are internal calls.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct Matrix4x4
{
    SCRIPT_STRUCT(Matrix4x4, kEngineAssemblyName, "RevazErevav", "Matrix4x4")
public:
    static Matrix4x4 get_identity();
    static Matrix4x4 get_zero();

    // Storage position 0..15; anything else raises System.IndexOutOfRangeException.
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    // Position row + column*4, so a pair outside 0..3 that still lands in 0..15 is accepted.
    float get_Item(int32_t row, int32_t column) const;
    void set_Item(int32_t row, int32_t column, float value);
    Vector4 GetColumn(int32_t i) const;
    Vector4 GetRow(int32_t i) const;
    void SetColumn(int32_t i, Vector4 v);
    void SetRow(int32_t i, Vector4 v);

    static Matrix4x4 Scale(Vector3 v);
    Vector3 MultiplyPoint(Vector3 v) const;
    Vector3 MultiplyPoint3x4(Vector3 v) const;
    Vector3 MultiplyVector(Vector3 v) const;

    void SetTRS(Vector3 pos, Quaternion q, Vector3 s);
    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    // A singular matrix gives the zero matrix.
    static Matrix4x4 Inverse(Matrix4x4 m);
    static Matrix4x4 Transpose(Matrix4x4 m);
    Matrix4x4 get_inverse() const;
    Matrix4x4 get_transpose() const;
    // Every element within 0.00001 of the identity's.
    bool get_isIdentity() const;
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // fov in degrees, vertical.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    ScriptString* ToString() const;
    ScriptString* ToString(ScriptString* format) const;

    float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33;

private:
    // False, with dest all zeros, for a singular matrix.
    static bool Invert(Matrix4x4 inMatrix, Matrix4x4& dest);
    static Matrix4x4 INTERNAL_CALL_TRS(Vector3& pos, Quaternion& q, Vector3& s);
    static Matrix4x4 INTERNAL_CALL_Inverse(Matrix4x4& m);
    static Matrix4x4 INTERNAL_CALL_Transpose(Matrix4x4& m);
    static bool INTERNAL_CALL_Invert(Matrix4x4& inMatrix, Matrix4x4& dest);
};

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& lhs, Vector4 v);
// Column by column, each compared as Vector4 values (squared difference below kEpsilon squared).
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs);

inline bool IsFinite(const Matrix4x4& m)
{
    for (float value : {m.m00, m.m10, m.m20, m.m30, m.m01, m.m11, m.m21, m.m31, m.m02, m.m12, m.m22, m.m32, m.m03,
                        m.m13, m.m23, m.m33})
    {
        if (!IsFinite(value))
            return false;
    }
    return true;
}

SCRIPT_VALUE_RECORD(Matrix4x4, ScriptRecords::Matrix4x4);
}
