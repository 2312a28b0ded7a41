/*
 * Holds a pair of whole grid coordinates as a script object. Positions given as floats are rounded
 * to cells, and the operators build new objects, leaving their operands alone. Equality accepts
 * null operands, while arithmetic and the conversion to an engine vector pass theirs through
 * Present. Parse reads back the text that ToString writes.
 */
#include "Game/Math/Vector2Int.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/Vector2IntSupport.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Int32Conversion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace
{
// Out of the 32-bit range (or not a number) the conversion gives the smallest Int32, as the
// processor's own conversion does.
int32_t RoundHalfAway(float value)
{
    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. Widening a float to double is
    // exact and does not change the result.
    return RevazErevav::Int32OrMinimum(std::round(static_cast<double>(value)));
}

// Trims what ToString puts around a number.
std::string TrimmedPiece(const std::string& piece)
{
    const char* const kTrimmed = "() \t";
    const size_t first = piece.find_first_not_of(kTrimmed);
    // A piece that is empty or holds nothing but trimmed characters has no first position to cut
    // from; substr would throw on npos.
    if (first == std::string::npos)
        return std::string();
    return piece.substr(first, piece.find_last_not_of(kTrimmed) - first + 1);
}
}

Vector2Int::Vector2Int(float x, float y) : x(RoundHalfAway(x)), y(RoundHalfAway(y)) {}

Vector2Int::Vector2Int(RevazErevav::Vector2 vector) : Vector2Int(vector.x, vector.y) {}

// A float holds whole numbers exactly up to 16777216; beyond that a coordinate may be rounded, as
// 16777217 is to 16777216.
RevazErevav::Vector2 Vector2Int::ToVector2() const
{
    return RevazErevav::Vector2(static_cast<float>(x), static_cast<float>(y));
}

RevazErevav::Vector2 Vector2Int::op_Implicit(Vector2Int* vector)
{
    return Present(vector).ToVector2();
}

// These getters make a new object on each call because x and y can be written: a shared zero
// changed by one caller would be wrong for the others.
Vector2Int* Vector2Int::get_zero() { return ScriptNew<Vector2Int>(0, 0); }
Vector2Int* Vector2Int::get_one() { return ScriptNew<Vector2Int>(1, 1); }
Vector2Int* Vector2Int::get_left() { return ScriptNew<Vector2Int>(-1, 0); }
Vector2Int* Vector2Int::get_right() { return ScriptNew<Vector2Int>(1, 0); }
Vector2Int* Vector2Int::get_up() { return ScriptNew<Vector2Int>(0, 1); }
Vector2Int* Vector2Int::get_down() { return ScriptNew<Vector2Int>(0, -1); }

bool Vector2Int::Equals(ScriptObject* other)
{
    // EqualsVector answers false for null, so a cast that yields no vector needs no test here.
    return EqualsVector(FrameworkViewAs<Vector2Int>(other));
}

bool Vector2Int::EqualsVector(const Vector2Int* other) const
{
    return other != nullptr && other->x == x && other->y == y;
}

ScriptString* Vector2Int::ToString() const
{
    return Framework::Text("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

// Splits at the commas and trims each piece: "(3, -4)" becomes "(3" and " -4)", then 3 and -4.
// Pieces after the second are ignored, so "1,2,3" gives (1, 2).
Vector2Int* Vector2Int::Parse(ScriptString* text)
{
    const std::string whole = Framework::Utf8(text);
    // Starts with one empty piece, so back() is valid from the first character and empty text
    // counts as one piece, which the size test below rejects.
    std::vector<std::string> pieces(1);
    for (char c : whole)
    {
        if (c == ',')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    if (pieces.size() < 2)
        Framework::Raise("IndexOutOfRangeException", "Index was outside the bounds of the array.");
    auto* vector = ScriptNew<Vector2Int>(0, 0);
    vector->x = ScriptRuntime::ParseInt32(TrimmedPiece(pieces[0]));
    vector->y = ScriptRuntime::ParseInt32(TrimmedPiece(pieces[1]));
    return vector;
}

bool Vector2Int::op_Equality(const Vector2Int* a, const Vector2Int* b)
{
    // Two nulls are equal and a null never equals a vector; the members are read only after this.
    if (a == nullptr || b == nullptr)
        return a == nullptr && b == nullptr;
    return a->x == b->x && a->y == b->y;
}

Vector2Int* Vector2Int::op_Addition(const Vector2Int* a, const Vector2Int* b)
{
    // The sum is taken unsigned because signed overflow is undefined in C++; unsigned arithmetic
    // wraps round at 32 bits instead.
    return ScriptNew<Vector2Int>(Wrapped(uint32_t(Present(a).x) + uint32_t(Present(b).x)),
                                 Wrapped(uint32_t(Present(a).y) + uint32_t(Present(b).y)));
}

Vector2Int* Vector2Int::op_Subtraction(const Vector2Int* a, const Vector2Int* b)
{
    return ScriptNew<Vector2Int>(Wrapped(uint32_t(Present(a).x) - uint32_t(Present(b).x)),
                                 Wrapped(uint32_t(Present(a).y) - uint32_t(Present(b).y)));
}

Vector2Int* Vector2Int::op_Multiply(const Vector2Int* a, int32_t scalar)
{
    // The low 32 bits of a product are the same for signed and unsigned factors: -2 * 3 is
    // 4294967290 unsigned, the bit pattern of -6.
    return ScriptNew<Vector2Int>(Wrapped(uint32_t(Present(a).x) * uint32_t(scalar)),
                                 Wrapped(uint32_t(Present(a).y) * uint32_t(scalar)));
}

SCRIPT_MEMBERS(Vector2Int)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_METHOD(ToVector2);
    SCRIPT_METHOD(op_Implicit);
    SCRIPT_METHOD(get_zero);
    SCRIPT_METHOD(get_one);
    SCRIPT_METHOD(get_left);
    SCRIPT_METHOD(get_right);
    SCRIPT_METHOD(get_up);
    SCRIPT_METHOD(get_down);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
    SCRIPT_METHOD(ToString);
    SCRIPT_METHOD(Parse);
    SCRIPT_METHOD(op_Equality);
    SCRIPT_METHOD(op_Inequality);
    SCRIPT_METHOD(op_Addition);
    SCRIPT_METHOD(op_Subtraction);
    SCRIPT_METHOD(op_Multiply);
}
