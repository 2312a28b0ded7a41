// RectExtensions: containment (points strictly inside; rectangles edges included),
// intersection (touching edges intersect), union, scaling and minimum size of screen rectangles.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
class RectExtensions
{
public:
    static bool Contains(RevazErevav::Rect rect, float x, float y);
    static bool Contains(RevazErevav::Rect rect, RevazErevav::Rect other);
    static bool IntersectsWith(RevazErevav::Rect rect, RevazErevav::Rect other);
    static RevazErevav::Rect Union(RevazErevav::Rect rect, RevazErevav::Rect other);
    static RevazErevav::Rect Scale(RevazErevav::Rect rect, float scale);
    static RevazErevav::Rect MinSize(RevazErevav::Rect rect, float minWidth, float minHeight);
    static RevazErevav::Rect MinSize(RevazErevav::Rect rect, RevazErevav::Vector2 minSize);
};
}
