// Members of Vector2, Vector3, Vector4. Each expression keeps the order of operations the
// script side has always used, so results match to the bit.
#include "ScriptEngine/Values/Vectors.h"

#include <bit>
#include <cmath>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/Vector3Calls.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/DarevString.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Mathf.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Vector2) == sizeof(ScriptRecords::Vector2) &&
              sizeof(Vector3) == sizeof(ScriptRecords::Vector3) &&
              sizeof(Vector4) == sizeof(ScriptRecords::Vector4),
              "value records keep the engine's layouts");

namespace VectorMembers
{
namespace
{
// kEpsilon squared as float arithmetic gives it.
constexpr float kSquaredEpsilon = 9.99999944e-11f;

// Lerp's t: below 0 or NaN gives 0, above 1 gives 1.
float ClampUnit(float t)
{
    if (t > 1.0f)
        return 1.0f;
    // NaN fails every comparison, so the negated form catches it; a plain t < 0 test would let it
    // through.
    if (!(t >= 0.0f))
        return 0.0f;
    return t;
}

// Limits a dot product to the domain of the arc cosine. Rounding can push the product of two unit
// vectors slightly past 1, where the arc cosine is NaN. A NaN input becomes -1.
float ClampDot(float d)
{
    if (d > 1.0f)
        return 1.0f;
    if (!(d >= -1.0f))
        return -1.0f;
    return d;
}

// 180 divided by pi.
constexpr float kRadiansToDegrees = 57.29578f;

// Gives the boxed value as a V, or null when other is null or its class is not exactly V's. The
// class test must come first, since the cast itself checks nothing. The Equals members then need
// only a null test before reading components.
template <class V>
const V* Unboxed(ScriptObject* other)
{
    if (other == nullptr || ScriptRuntime::ObjectGetClass(other) != ScriptClassOf<V>())
        return nullptr;
    return static_cast<const V*>(ScriptRuntime::ObjectUnbox(other));
}

// Formats one number for Vector3::ToString(format). A null format is not converted but replaced by
// an empty one.
ScriptString* FormatComponent(float value, ScriptString* format)
{
    std::string text = ScriptRuntime::FormatFloat(value, format != nullptr ? ScriptRuntime::StringToUTF8(format) : "");
    return ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size());
}
}
}

using namespace VectorMembers;

bool ScriptFloatEquals(float a, float b)
{
    // NaN never compares equal to itself, so that case needs its own test. The first test also
    // makes 0 and -0 equal.
    return a == b || (std::isnan(a) && std::isnan(b));
}

int32_t ScriptFloatHash(float value)
{
    // Copies the bits instead of converting the number: 1.0f gives 0x3F800000, not 1.
    return std::bit_cast<int32_t>(value);
}

// Vector2

float Vector2::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    default:
        // No return follows the switch, so this path relies on RaiseNew not returning.
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Invalid Vector2 index!");
    }
}

void Vector2::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0:
        x = value;
        break;
    case 1:
        y = value;
        break;
    default:
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Invalid Vector2 index!");
    }
}

void Vector2::Set(float newX, float newY)
{
    x = newX;
    y = newY;
}

float Vector2::get_sqrMagnitude() const
{
    return x * x + y * y;
}

float Vector2::get_magnitude() const
{
    return std::sqrt(x * x + y * y);
}

Vector2 Vector2::get_normalized() const
{
    // Works on a copy, so the vector itself stays unchanged.
    Vector2 result = *this;
    result.Normalize();
    return result;
}

// Scales to length 1, or to zero when the length is kEpsilon or less, which avoids dividing by a
// tiny number. (3, 4) has length 5 and becomes (0.6, 0.8). A NaN length fails the comparison and
// also gives zero.
void Vector2::Normalize()
{
    float m = get_magnitude();
    if (m > kEpsilon)
        *this = *this / m;
    else
        *this = get_zero();
}

float Vector2::SqrMagnitude(Vector2 a)
{
    return a.x * a.x + a.y * a.y;
}

float Vector2::Dot(Vector2 lhs, Vector2 rhs)
{
    return lhs.x * rhs.x + lhs.y * rhs.y;
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).get_magnitude();
}

Vector2 Vector2::Scale(Vector2 a, Vector2 b)
{
    return Vector2(a.x * b.x, a.y * b.y);
}

Vector2 Vector2::Lerp(Vector2 from, Vector2 to, float t)
{
    // Clamping keeps the result between the end points: from 10 to 20 with t 1.5 gives 20. At t 1
    // the sum can still differ from to by rounding.
    t = ClampUnit(t);
    return Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

// Steps towards target without overshooting. From (0, 0) to (6, 8) with a step of 5, the distance
// is 10, the unit direction (0.6, 0.8) and the result (3, 4). A negative step moves away from the
// target.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
{
    Vector2 d = target - current;
    float m = d.get_magnitude();
    // The second test matters when the points coincide and the step is negative: without it the
    // division below would be 0 / 0.
    if (m <= maxDistanceDelta || m == 0.0f)
        return target;
    return current + d / m * maxDistanceDelta;
}

// Unsigned angle in degrees, 0 to 180, whatever the lengths of the inputs. A vector too short to
// normalise becomes zero, so the dot product is 0 and the angle comes out as 90.
float Vector2::Angle(Vector2 from, Vector2 to)
{
    float d = ClampDot(Dot(from.get_normalized(), to.get_normalized()));
    return Mathf::Acos(d) * kRadiansToDegrees;
}

bool Vector2::Equals(ScriptObject* other) const
{
    const Vector2* v = Unboxed<Vector2>(other);
    return v != nullptr && ScriptFloatEquals(x, v->x) && ScriptFloatEquals(y, v->y);
}

int32_t Vector2::GetHashCode() const
{
    // Without the shift, every vector with x equal to y would hash to 0, and (1, 2) would collide
    // with (2, 1).
    return ScriptFloatHash(x) ^ (ScriptFloatHash(y) << 2);
}

ScriptString* Vector2::ToString() const
{
    // One decimal only, so vectors that differ slightly can print the same text.
    return DarevString::FormatValues("({0:F1}, {1:F1})", x, y);
}

Vector2 operator+(Vector2 a, Vector2 b)
{
    return Vector2(a.x + b.x, a.y + b.y);
}

Vector2 operator-(Vector2 a, Vector2 b)
{
    return Vector2(a.x - b.x, a.y - b.y);
}

Vector2 operator-(Vector2 a)
{
    return Vector2(-a.x, -a.y);
}

Vector2 operator*(Vector2 a, float d)
{
    return Vector2(a.x * d, a.y * d);
}

Vector2 operator*(float d, Vector2 a)
{
    return Vector2(a.x * d, a.y * d);
}

// There is no test for zero: the result is then infinite or NaN, not an exception. Normalize and
// MoveTowards check the length before they divide.
Vector2 operator/(Vector2 a, float d)
{
    return Vector2(a.x / d, a.y / d);
}

// Approximate: a difference of 0.000005 on one axis squares to 2.5e-11 and counts as equal,
// 0.00002 squares to 4e-10 and does not. The relation is not transitive, and vectors equal here
// can have different hashes. A NaN component, or the same infinity on both sides, makes the
// difference NaN and the result false.
bool operator==(Vector2 lhs, Vector2 rhs)
{
    return Vector2::SqrMagnitude(lhs - rhs) < kSquaredEpsilon;
}

bool operator!=(Vector2 lhs, Vector2 rhs)
{
    return !(lhs == rhs);
}

// Vector3

float Vector3::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Invalid Vector3 index!");
    }
}

void Vector3::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0:
        x = value;
        break;
    case 1:
        y = value;
        break;
    case 2:
        z = value;
        break;
    default:
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Invalid Vector3 index!");
    }
}

void Vector3::Set(float newX, float newY, float newZ)
{
    x = newX;
    y = newY;
    z = newZ;
}

// Changes this vector in place; the static overload returns a new one.
void Vector3::Scale(Vector3 scale)
{
    x *= scale.x;
    y *= scale.y;
    z *= scale.z;
}

float Vector3::get_sqrMagnitude() const
{
    return x * x + y * y + z * z;
}

float Vector3::get_magnitude() const
{
    return std::sqrt(x * x + y * y + z * z);
}

Vector3 Vector3::get_normalized() const
{
    return Normalize(*this);
}

void Vector3::Normalize()
{
    *this = Normalize(*this);
}

float Vector3::Magnitude(Vector3 a)
{
    return a.get_magnitude();
}

float Vector3::SqrMagnitude(Vector3 a)
{
    return a.x * a.x + a.y * a.y + a.z * a.z;
}

// The member Normalize and get_normalized both come through here, so the length limit is decided
// in one place. Lengths of kEpsilon or less, and NaN, give zero.
Vector3 Vector3::Normalize(Vector3 value)
{
    float m = Magnitude(value);
    if (m > kEpsilon)
        return value / m;
    return get_zero();
}

float Vector3::Dot(Vector3 lhs, Vector3 rhs)
{
    return lhs.x * rhs.x + lhs.y * rhs.y + lhs.z * rhs.z;
}

// Perpendicular to both inputs, with the sign depending on their order: (1, 0, 0) with (0, 1, 0)
// gives (0, 0, 1), and swapping them gives (0, 0, -1). Parallel inputs give zero.
Vector3 Vector3::Cross(Vector3 lhs, Vector3 rhs)
{
    return Vector3(lhs.y * rhs.z - lhs.z * rhs.y, lhs.z * rhs.x - lhs.x * rhs.z, lhs.x * rhs.y - lhs.y * rhs.x);
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vector3 Vector3::Scale(Vector3 a, Vector3 b)
{
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}

Vector3 Vector3::Lerp(Vector3 from, Vector3 to, float t)
{
    t = ClampUnit(t);
    return Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    Vector3 d = target - current;
    float m = d.get_magnitude();
    // As for Vector2, the zero test guards the division when the points coincide and the step is
    // negative.
    if (m <= maxDistanceDelta || m == 0.0f)
        return target;
    return current + d / m * maxDistanceDelta;
}

// Same method as Vector2::Angle: both inputs are normalised, so only their directions count, and a
// zero vector gives 90.
float Vector3::Angle(Vector3 from, Vector3 to)
{
    float d = ClampDot(Dot(from.get_normalized(), to.get_normalized()));
    return Mathf::Acos(d) * kRadiansToDegrees;
}

// Mirrors the direction in the plane whose normal is inNormal, which has to be of unit length
// because nothing here divides by its length. (1, -1, 0) with normal (0, 1, 0) has dot product -1,
// so f is 2 and the result is (1, 1, 0).
Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal)
{
    float f = (inDirection.x * inNormal.x + inDirection.y * inNormal.y + inDirection.z * inNormal.z) * -2.0f;
    return Vector3(f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y, f * inNormal.z + inDirection.z);
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal)
{
    // Below the smallest normal float the division would lose the direction entirely.
    float s = SqrMagnitude(onNormal);
    if (s < 1.17549435e-38f)
        return get_zero();
    // Dividing by the squared length s means onNormal need not be normalised. For (3, 4, 0) onto
    // (2, 0, 0), p is 6 and s is 4, which gives (3, 0, 0).
    float p = vector.x * onNormal.x + vector.y * onNormal.y + vector.z * onNormal.z;
    return Vector3(p * onNormal.x / s, p * onNormal.y / s, p * onNormal.z / s);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength)
{
    // Comparing squares avoids the square root for vectors already short enough, which come back
    // unchanged. (6, 8, 0) with a limit of 5 compares 100 with 25 and becomes (3, 4, 0).
    if (vector.get_sqrMagnitude() > maxLength * maxLength)
        return vector.get_normalized() * maxLength;
    return vector;
}

// Works per component, so the result can be neither input: (1, 5, 3) and (2, 4, 3) give (1, 4, 3).
// If either component is NaN the comparison fails and rhs's component is taken; Max does the same.
Vector3 Vector3::Min(Vector3 lhs, Vector3 rhs)
{
    return Vector3(lhs.x < rhs.x ? lhs.x : rhs.x, lhs.y < rhs.y ? lhs.y : rhs.y, lhs.z < rhs.z ? lhs.z : rhs.z);
}

Vector3 Vector3::Max(Vector3 lhs, Vector3 rhs)
{
    return Vector3(lhs.x > rhs.x ? lhs.x : rhs.x, lhs.y > rhs.y ? lhs.y : rhs.y, lhs.z > rhs.z ? lhs.z : rhs.z);
}

bool Vector3::Equals(ScriptObject* other) const
{
    const Vector3* v = Unboxed<Vector3>(other);
    return v != nullptr && ScriptFloatEquals(x, v->x) && ScriptFloatEquals(y, v->y) && ScriptFloatEquals(z, v->z);
}

int32_t Vector3::GetHashCode() const
{
    // Different shifts keep the component order significant. The right shift works on a signed
    // integer, so a negative z fills the top bits with ones.
    return ScriptFloatHash(x) ^ (ScriptFloatHash(y) << 2) ^ (ScriptFloatHash(z) >> 2);
}

ScriptString* Vector3::ToString() const
{
    return DarevString::FormatValues("({0:F1}, {1:F1}, {2:F1})", x, y, z);
}

// Works in two stages: format is applied to each number separately, then the finished strings are
// put into the fixed parenthesised pattern.
ScriptString* Vector3::ToString(ScriptString* format) const
{
    ScriptArrayOf<ScriptObject*>* args = ScriptNewArray<ScriptObject*>(3);
    (*args)[0] = FormatComponent(x, format);
    (*args)[1] = FormatComponent(y, format);
    (*args)[2] = FormatComponent(z, format);
    return DarevString::Format(ScriptRuntime::StringNewUTF8("({0}, {1}, {2})"), args);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta)
{
    // current and target are this function's own copies, so the references passed on never reach
    // the caller's variables.
    return INTERNAL_CALL_RotateTowards(current, target, maxRadiansDelta, maxMagnitudeDelta);
}

Vector3 Vector3::INTERNAL_CALL_RotateTowards(Vector3& current, Vector3& target, float maxRadiansDelta,
                                             float maxMagnitudeDelta)
{
    // The template arguments name the engine entry point and the type its result is returned as.
    return CallEngine<InternalCalls::Vector3::INTERNAL_CALL_RotateTowards, Vector3>(current, target, maxRadiansDelta, maxMagnitudeDelta);
}

Vector3 operator+(Vector3 a, Vector3 b)
{
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}

Vector3 operator-(Vector3 a, Vector3 b)
{
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

Vector3 operator-(Vector3 a)
{
    return Vector3(-a.x, -a.y, -a.z);
}

Vector3 operator*(Vector3 a, float d)
{
    return Vector3(a.x * d, a.y * d, a.z * d);
}

Vector3 operator*(float d, Vector3 a)
{
    return Vector3(a.x * d, a.y * d, a.z * d);
}

Vector3 operator/(Vector3 a, float d)
{
    return Vector3(a.x / d, a.y / d, a.z / d);
}

// The same distance test as for Vector2, over three components, so it is approximate and false for
// NaN.
bool operator==(Vector3 lhs, Vector3 rhs)
{
    return Vector3::SqrMagnitude(lhs - rhs) < kSquaredEpsilon;
}

bool operator!=(Vector3 lhs, Vector3 rhs)
{
    // Defined as the negation so that the two can never disagree; with a NaN component this is
    // true.
    return !(lhs == rhs);
}

// Vector4

float Vector4::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Invalid Vector4 index!");
    }
}

void Vector4::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0:
        x = value;
        break;
    case 1:
        y = value;
        break;
    case 2:
        z = value;
        break;
    case 3:
        w = value;
        break;
    default:
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Invalid Vector4 index!");
    }
}

float Vector4::get_sqrMagnitude() const
{
    return x * x + y * y + z * z + w * w;
}

float Vector4::SqrMagnitude(Vector4 a)
{
    return a.x * a.x + a.y * a.y + a.z * a.z + a.w * a.w;
}

float Vector4::Dot(Vector4 a, Vector4 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

bool Vector4::Equals(ScriptObject* other) const
{
    const Vector4* v = Unboxed<Vector4>(other);
    return v != nullptr && ScriptFloatEquals(x, v->x) && ScriptFloatEquals(y, v->y) && ScriptFloatEquals(z, v->z) &&
           ScriptFloatEquals(w, v->w);
}

int32_t Vector4::GetHashCode() const
{
    // The same mix as Vector3, with w shifted right by one so that it does not line up with any
    // other component.
    return ScriptFloatHash(x) ^ (ScriptFloatHash(y) << 2) ^ (ScriptFloatHash(z) >> 2) ^ (ScriptFloatHash(w) >> 1);
}

ScriptString* Vector4::ToString() const
{
    return DarevString::FormatValues("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w);
}

Vector4 operator+(Vector4 a, Vector4 b)
{
    return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}

Vector4 operator-(Vector4 a, Vector4 b)
{
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}

Vector4 operator*(Vector4 a, float d)
{
    return Vector4(a.x * d, a.y * d, a.z * d, a.w * d);
}

Vector4 operator/(Vector4 a, float d)
{
    return Vector4(a.x / d, a.y / d, a.z / d, a.w / d);
}

// w counts towards the distance like the other components, so vectors that differ only in w by
// more than the tolerance are unequal.
bool operator==(Vector4 lhs, Vector4 rhs)
{
    return Vector4::SqrMagnitude(lhs - rhs) < kSquaredEpsilon;
}

bool operator!=(Vector4 lhs, Vector4 rhs)
{
    return !(lhs == rhs);
}

SCRIPT_MEMBERS(Vector2)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    builder.template Method<static_cast<ScriptString* (Vector2::*)() const>(&Vector2::ToString)>("ToString");
}

SCRIPT_MEMBERS(Vector3)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    // Vector3 has two ToString overloads, so the cast is needed to select the one without
    // parameters; the bare name would be ambiguous.
    builder.template Method<static_cast<ScriptString* (Vector3::*)() const>(&Vector3::ToString)>("ToString");
}

SCRIPT_MEMBERS(Vector4)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(w);
    builder.template Method<static_cast<ScriptString* (Vector4::*)() const>(&Vector4::ToString)>("ToString");
}
}
