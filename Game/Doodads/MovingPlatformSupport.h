// Helpers the sources of MovingPlatformMover, MovingPlatformSelfRunner and MovingPlatform share.
#pragma once

#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

inline Vector2 Flat2(Vector3 v)
{
    return Vector2(v.x, v.y);
}
}
