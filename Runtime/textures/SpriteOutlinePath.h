// The paths of sprite outlines on the corner grid: a traced contour straightened into runs and
// pushed outward, then simplified either by removing the vertices whose removal adds the least
// area or by farthest-point refinement. Internal to SpriteOutline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/core/math/Rect.h"

namespace sprite_outline
{
// Moore-neighbour directions in scanning order, and for each code of the step towards the
// previous point the direction that follows it.
inline constexpr int kDirectionX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
inline constexpr int kDirectionY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
inline constexpr int kDirectionAfter[9] = {0, 1, 2, 7, -1, 3, 6, 5, 4};

inline int DirectionCode(float dx, float dy)
{
    return (dx > 0 ? 7 : dx < 0 ? 1 : 4) - (dy > 0 ? 1 : dy < 0 ? -1 : 0);
}

struct GridPoint
{
    int x;
    int y;
};

struct OutlinePoint
{
    float x = 0.0f;
    float y = 0.0f;
    float normalX = 0.0f;
    float normalY = 0.0f;
    int32_t convexity = -1;
    float accumulatedCost = 0.0f;
    float cost = -1.0f;
    float push = 0.0f;
};

// Distance from P to the nearest point of the segment AB.
float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by);

class OutlinePath
{
public:
    OutlinePath(const std::vector<GridPoint>& traced, int width, int height, char sign, float area,
                float offsetDistance);

    void Simplify(int mode, float tolerance);
    char GetSign() const { return m_Sign; }
    float GetArea() const { return m_Area; }
    size_t GetSavedCount() const { return m_Saved.size(); }
    std::vector<OutlinePoint>& GetPoints() { return m_Points; }
    Rectf GetBounds() const { return Rectf{m_MinX, m_MinY, m_MaxX - m_MinX, m_MaxY - m_MinY}; }

private:
    size_t Wrap(ptrdiff_t index) const
    {
        const ptrdiff_t n = static_cast<ptrdiff_t>(m_Points.size());
        return static_cast<size_t>(((index % n) + n) % n);
    }
    void ReduceToStraightRuns(float offsetDistance);
    void SplitByFarthestPoint(size_t from, size_t to, std::vector<size_t>& retained) const;
    void UpdateNormal(size_t index);
    void UpdateConvexity(size_t index);
    void UpdateBounds();
    float ConvexitySign(size_t index) const;
    void EvaluateReflexRemoval(size_t index);
    void EvaluateConvexRemoval(size_t index);
    bool RemoveCheapestVertex();
    bool SegmentIntersects(float ax, float ay, float bx, float by) const;
    void ClipToBounds();
    void RefineByFarthestPoints(float target);

    std::vector<OutlinePoint> m_Points;
    int m_Width;
    int m_Height;
    char m_Sign;
    float m_Area;
    float m_MinX = 0.0f, m_MinY = 0.0f, m_MaxX = 0.0f, m_MaxY = 0.0f;
    std::vector<OutlinePoint> m_Saved;
    std::vector<size_t> m_Queue;
};
}
