// A box of whole grid cells, a reference type like the cells it is made of.
#pragma once

#include "Game/Math/Vector2Int.h"

namespace Corvane::Speck
{
class BoundsInt : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoundsInt, ScriptObject, kGameAssemblyName, "Corvane.Speck", "BoundsInt")
public:
    BoundsInt() = default;
    BoundsInt(int32_t leftX, int32_t bottomY, int32_t width, int32_t height)
        : x(leftX), y(bottomY), width(width), height(height)
    {
    }
    // Both cells must be present (a null-reference error otherwise).
    BoundsInt(const Vector2Int* bottomLeft, const Vector2Int* size);

    Vector2Int* get_bottomLeft() const;
    Vector2Int* get_size() const;
    static BoundsInt* get_zero();

    // The left and bottom edges are inside, the right and top ones outside.
    bool Contains(const Vector2Int* p) const;
    ScriptString* ToString() const;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
}
