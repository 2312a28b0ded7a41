/*
 * Builds a cell box from two cells and gives out its corner, its size and the zero box as new
 * objects, so changing a result leaves the box as it was.
 */
#include "Game/Math/BoundsInt.h"

#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/Vector2Int.h"

namespace Corvane::Speck
{
// Members are initialised in the order they are declared, so the check made for x also covers y,
// and the one for width covers height. Keep that order.
BoundsInt::BoundsInt(const Vector2Int* bottomLeft, const Vector2Int* size)
    : x(Framework::Required(bottomLeft)->x), y(bottomLeft->y), width(Framework::Required(size)->x), height(size->y)
{
}

Vector2Int* BoundsInt::get_bottomLeft() const
{
    return ScriptNew<Vector2Int>(x, y);
}

Vector2Int* BoundsInt::get_size() const
{
    return ScriptNew<Vector2Int>(width, height);
}

BoundsInt* BoundsInt::get_zero()
{
    return ScriptNew<BoundsInt>();
}

bool BoundsInt::Contains(const Vector2Int* p) const
{
    Framework::Required(p);
    // With x 2 and width 3 the columns 2, 3 and 4 are inside and 5 is not; a width or height of 0
    // contains nothing.
    return x <= p->x && p->x < x + width && y <= p->y && p->y < y + height;
}

ScriptString* BoundsInt::ToString() const
{
    return Framework::Text("BoundInt (x, y): (" + std::to_string(x) + ", " + std::to_string(y) +
                           "), (width, height): (" + std::to_string(width) + ", " + std::to_string(height) + ")");
}
}

SCRIPT_MEMBERS(Corvane::Speck::BoundsInt)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_METHOD(get_bottomLeft);
    SCRIPT_METHOD(get_size);
    SCRIPT_METHOD(get_zero);
    SCRIPT_METHOD(Contains);
    SCRIPT_METHOD(ToString);
}
