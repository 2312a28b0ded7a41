// The adapter's own view of the 2D physics library: conversions between the engine's vectors
// and the library's. Included only by the adapter's source files.
#pragma once

#include <box2d/box2d.h>

#include "Runtime/core/math/Vector2.h"

inline b2Vec2 ToBox2D(const Vector2f& v)
{
    return b2Vec2(v.x, v.y);
}

inline Vector2f FromBox2D(const b2Vec2& v)
{
    return Vector2f{v.x, v.y};
}
