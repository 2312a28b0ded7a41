/*
 * Edits a list of point paths: the setters replace, resize or fill it, and the sprite outline
 * rebuilds it from nothing before shifting it.
 */
#include "Runtime/textures/Polygon2D.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/textures/Sprite.h"

void Polygon2D::SetDefault()
{
    m_Paths.assign(1, Path{{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
}

void Polygon2D::SetPoints(const Vector2f* points, size_t count)
{
    m_Paths.assign(1, Path(points, points + count));
}

void Polygon2D::SetPathCount(size_t count)
{
    // Growing adds empty paths, shrinking drops the last ones, and paths below the new count keep
    // their points.
    m_Paths.resize(count);
}

void Polygon2D::SetPath(int index, const Path& points)
{
    if (index == 0 && m_Paths.empty())
        m_Paths.emplace_back();
    // The sign test comes first because a cast of -1 to size_t would give a huge index.
    if (index < 0 || static_cast<size_t>(index) >= m_Paths.size())
    {
        LogError("Failed setting path. Index is out of bounds.");
        return;
    }
    m_Paths[static_cast<size_t>(index)] = points;
}

void Polygon2D::GenerateFromSprite(const Sprite& sprite, int alphaThreshold, bool holes, const Vector2f& offset,
                                   float detail)
{
    m_Paths.clear();
    sprite.GenerateOutline(alphaThreshold, holes, m_Paths, 0, detail);
    // A zero offset would change no point, so the walk over the outline is skipped.
    if (offset.x == 0.0f && offset.y == 0.0f)
        return;
    for (Path& path : m_Paths)
        for (Vector2f& point : path)
        {
            point.x += offset.x;
            point.y += offset.y;
        }
}

size_t Polygon2D::GetTotalPointCount() const
{
    size_t count = 0;
    for (const Path& path : m_Paths)
        count += path.size();
    return count;
}
