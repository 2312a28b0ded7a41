/*
 * Equality and hashing read the same two components, so equal cells hash alike, and a null cell
 * raises the null-reference error in Present.
 */
#include "Game/Math/Vector2IntEqualityComparer.h"

#include <vector>

#include "Game/Math/Vector2IntSupport.h"

bool Vector2IntEqualityComparer::Equals(const Vector2Int* a, const Vector2Int* b) const
{
    return Present(a).x == Present(b).x && Present(a).y == Present(b).y;
}

int32_t Vector2IntEqualityComparer::GetHashCode(const Vector2Int* vector) const
{
    // Unsigned, because signed overflow is undefined in C++; cell (-1, 2) gives 58 - 13 = 45.
    const auto x = static_cast<uint32_t>(Present(vector).x);
    const auto y = static_cast<uint32_t>(Present(vector).y);
    return Wrapped(y * 29u + x * 13u);
}

SCRIPT_MEMBERS(Vector2IntEqualityComparer)
{
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
}
