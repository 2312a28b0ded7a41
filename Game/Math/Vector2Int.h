// Vector2Int: a grid cell of two whole numbers. A reference type, as the placement and debug code
// that keys dictionaries by cells expects: every operation that yields a vector makes a new
// object, and a variable may hold none. Vector2IntEqualityComparer (its own header) compares
// cells by value.
#pragma once

#include "ScriptEngine/Values/Vectors.h"

class Vector2Int : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Vector2Int, ScriptObject, kGameAssemblyName, "", "Vector2Int")
public:
    Vector2Int() = default;
    Vector2Int(int32_t x, int32_t y) : x(x), y(y) {}
    explicit Vector2Int(const Vector2Int& other) : ScriptObject(), x(other.x), y(other.y) {}
    // Each component rounded to the nearest whole number, halves away from zero.
    Vector2Int(float x, float y);
    explicit Vector2Int(RevazErevav::Vector2 vector);

    RevazErevav::Vector2 ToVector2() const;
    static RevazErevav::Vector2 op_Implicit(Vector2Int* vector);

    static Vector2Int* get_zero();
    static Vector2Int* get_one();
    static Vector2Int* get_left();
    static Vector2Int* get_right();
    static Vector2Int* get_up();
    static Vector2Int* get_down();

    bool Equals(ScriptObject* other);
    bool EqualsVector(const Vector2Int* other) const;
    int32_t GetHashCode() const { return x ^ y; }
    ScriptString* ToString() const;
    // "(x, y)": split at the commas, each of the first two pieces trimmed of parentheses, spaces
    // and tabs and read as an Int32 (format and overflow errors as Int32.Parse raises them); a
    // text without a comma raises the index error.
    static Vector2Int* Parse(ScriptString* text);

    // Both empty, or both present with equal components.
    static bool op_Equality(const Vector2Int* a, const Vector2Int* b);
    static bool op_Inequality(const Vector2Int* a, const Vector2Int* b) { return !op_Equality(a, b); }
    // Both operands must be present (a null-reference error otherwise).
    static Vector2Int* op_Addition(const Vector2Int* a, const Vector2Int* b);
    static Vector2Int* op_Subtraction(const Vector2Int* a, const Vector2Int* b);
    static Vector2Int* op_Multiply(const Vector2Int* a, int32_t scalar);

    int32_t x = 0;
    int32_t y = 0;
};
