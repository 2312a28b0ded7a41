/*
 * Hands out positions for glyph rectangles in a texture split into square cells. Place works in
 * the current cell's own coordinates, trying free corners against the rectangles already used, and
 * converts to texture coordinates at the end. When a cell is full it moves to the next and forgets
 * the old one's corners and rectangles, so earlier cells are not revisited until ResetForTexture.
 * GrowTexture changes only the sizes, so ResetForTexture must follow it.
 */
#include "Runtime/text/GlyphPacker.h"

#include <algorithm>

uint32_t NextPowerOfTwoAtLeast(int64_t value)
{
    uint32_t power = 1;
    while (power < value && power < 0x80000000u)
        power <<= 1;
    // The loop stops at the top bit, where another shift would give 0 and never end. 100 gives
    // 128.
    return power;
}

void GlyphPacker::ResetPackingPage()
{
    m_UsedRects.clear();
    m_FreeCorners.clear();
    m_FreeCorners.insert(FreeCorner{0, 0});
    // Clearing the set invalidated the old iterator.
    m_SearchPosition = m_FreeCorners.begin();
}

void GlyphPacker::ResetForTexture(int32_t fontSize)
{
    ResetPackingPage();
    m_CurrentCell = 0;
    // Font size 16 asks for cells of 128, four in a 256 x 256 texture. A larger cell set by
    // GrowTexture is kept.
    m_CellSize = std::min(m_TextureWidth, std::max(m_CellSize, NextPowerOfTwoAtLeast(8 * int64_t(fontSize))));
}

void GlyphPacker::GrowTexture(int32_t largestSize)
{
    if (m_TextureWidth < m_TextureHeight)
        m_TextureWidth *= 2;
    else
        m_TextureHeight *= 2;
    m_CellSize = std::min(m_TextureWidth, std::max(m_CellSize, NextPowerOfTwoAtLeast(4 * int64_t(largestSize))));
}

uint32_t GlyphPacker::CellCount() const
{
    return (m_TextureWidth / m_CellSize) * (m_TextureHeight / m_CellSize);
}

bool GlyphPacker::IsRectFree(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    const int64_t cell = m_CellSize;
    if (x < 0 || y < 0 || x + int64_t(width) > cell || y + int64_t(height) > cell)
        return false;
    for (const RectInt& used : m_UsedRects)
    {
        // Strict comparisons let rectangles share an edge.
        const bool overlaps = x < used.x + used.width && used.x < x + width && y < used.y + used.height &&
                              used.y < y + height;
        if (overlaps)
            return false;
    }
    return true;
}

bool GlyphPacker::FindCorner(std::set<FreeCorner>::const_iterator from, int32_t width, int32_t height,
                             std::set<FreeCorner>::const_iterator& found) const
{
    for (auto corner = from; corner != m_FreeCorners.end(); ++corner)
    {
        if (IsRectFree(corner->x, corner->y, width, height))
        {
            found = corner;
            return true;
        }
    }
    return false;
}

bool GlyphPacker::Place(int32_t width, int32_t height, int32_t& textureX, int32_t& textureY)
{
    std::set<FreeCorner>::const_iterator corner;
    for (;;)
    {
        if (FindCorner(m_SearchPosition, width, height, corner))
            break;
        // Corners added behind the search position are reached by starting over once.
        if (m_SearchPosition != m_FreeCorners.begin() && FindCorner(m_FreeCorners.begin(), width, height, corner))
            break;
        if (m_CurrentCell + 1 >= CellCount())
            return false;
        ++m_CurrentCell;
        ResetPackingPage();
    }

    int32_t x = corner->x;
    int32_t y = corner->y;
    // A rectangle found away from an edge never slides onto it.
    while (x - 1 > 0 && IsRectFree(x - 1, y, width, height))
        --x;
    while (y - 1 > 0 && IsRectFree(x, y - 1, width, height))
        --y;

    m_UsedRects.push_back(RectInt{x, y, width, height});
    // Inserting into a set leaves iterators valid, so the search position survives the new
    // corners.
    m_SearchPosition = m_FreeCorners.erase(corner);
    m_FreeCorners.insert(FreeCorner{x + width, y});
    m_FreeCorners.insert(FreeCorner{x, y + height});

    // Cell 3 of size 128 in a texture 256 wide has offset 384, which gives x 128 and y 128.
    const uint64_t cellOffset = uint64_t(m_CurrentCell) * m_CellSize;
    textureX = x + static_cast<int32_t>(cellOffset % m_TextureWidth);
    textureY = y + static_cast<int32_t>(m_CellSize * (cellOffset / m_TextureWidth));
    return true;
}
