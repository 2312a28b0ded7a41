/*
 * Bounds tests and reshaping for rectangles, all pure functions that take their rectangles by
 * value and return a new result. The tests and the union work from the minimum and maximum edges,
 * while scaling and minimum size work from the stored corner and size.
 */
#include "Kits/StateKit/RectExtensions.h"

#include <algorithm>

namespace StateWorks::StateKit
{
using RevazErevav::Rect;

bool RectExtensions::Contains(Rect rect, float x, float y)
{
    return x > rect.get_xMin() && x < rect.get_xMax() && y > rect.get_yMin() && y < rect.get_yMax();
}

bool RectExtensions::Contains(Rect rect, Rect other)
{
    return rect.get_xMin() <= other.get_xMin() && rect.get_yMin() <= other.get_yMin() &&
           rect.get_xMax() >= other.get_xMax() && rect.get_yMax() >= other.get_yMax();
}

bool RectExtensions::IntersectsWith(Rect rect, Rect other)
{
    // Two rectangles miss each other when one lies wholly past the other on either axis.
    return !(other.get_xMin() > rect.get_xMax() || other.get_xMax() < rect.get_xMin() ||
             other.get_yMin() > rect.get_yMax() || other.get_yMax() < rect.get_yMin());
}

Rect RectExtensions::Union(Rect rect, Rect other)
{
    return Rect::MinMaxRect(std::min(rect.get_xMin(), other.get_xMin()), std::min(rect.get_yMin(), other.get_yMin()),
                            std::max(rect.get_xMax(), other.get_xMax()), std::max(rect.get_yMax(), other.get_yMax()));
}

Rect RectExtensions::Scale(Rect rect, float scale)
{
    // The corner scales too, so (10, 20, 30, 40) by 2 becomes (20, 40, 60, 80).
    return Rect(rect.m_XMin * scale, rect.m_YMin * scale, rect.m_Width * scale, rect.m_Height * scale);
}

Rect RectExtensions::MinSize(Rect rect, float minWidth, float minHeight)
{
    return Rect(rect.m_XMin, rect.m_YMin, std::max(rect.m_Width, minWidth), std::max(rect.m_Height, minHeight));
}

Rect RectExtensions::MinSize(Rect rect, RevazErevav::Vector2 minSize)
{
    return MinSize(rect, minSize.x, minSize.y);
}
}
