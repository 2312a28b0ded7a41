// GlyphPacker: places the glyph rectangles of a dynamic font's texture. The texture is split into
// square packing cells filled row by row; inside the current cell a rectangle goes to the first
// free corner (corners ordered by x + y, then x) where it fits, searched from where the last
// search ended, and then slides left and up as far as it stays free. Pure integer geometry; the
// font owns one and writes the glyphs where it says.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/core/math/Rect.h"

struct FreeCorner
{
    int32_t x;
    int32_t y;

    bool operator<(const FreeCorner& other) const
    {
        const int32_t sum = x + y;
        const int32_t otherSum = other.x + other.y;
        return sum != otherSum ? sum < otherSum : x < other.x;
    }
};

class GlyphPacker
{
public:
    static constexpr uint32_t kInitialTextureSize = 256;

    GlyphPacker() { ResetPackingPage(); }
    // The search position points into the packer's own corner set.
    GlyphPacker(const GlyphPacker&) = delete;
    GlyphPacker& operator=(const GlyphPacker&) = delete;

    // Empties the current cell: no used rectangles, the one corner (0, 0), the search there.
    void ResetPackingPage();
    // Back to the first cell of a texture of the current size; the cell grows to the smallest
    // power of two of at least 8 x the font size (never beyond the texture's width).
    void ResetForTexture(int32_t fontSize);
    // One side doubles (the width when it is the smaller), and the cell grows for glyphs of the
    // largest size asked for.
    void GrowTexture(int32_t largestSize);

    // Finds room for a width x height rectangle and takes it; its position in the texture comes
    // back. False when no cell from the current one on has room.
    bool Place(int32_t width, int32_t height, int32_t& textureX, int32_t& textureY);

    // Inside the cell and clear of every rectangle placed in it.
    bool IsRectFree(int32_t x, int32_t y, int32_t width, int32_t height) const;
    uint32_t CellCount() const;

    uint32_t TextureWidth() const { return m_TextureWidth; }
    uint32_t TextureHeight() const { return m_TextureHeight; }
    void SetTextureSize(uint32_t width, uint32_t height)
    {
        m_TextureWidth = width;
        m_TextureHeight = height;
    }
    uint32_t CellSize() const { return m_CellSize; }
    uint32_t CurrentCell() const { return m_CurrentCell; }
    const std::vector<RectInt>& UsedRects() const { return m_UsedRects; }
    const std::set<FreeCorner>& FreeCorners() const { return m_FreeCorners; }
    // The corner the next search starts at; the end of the set when it starts from the last.
    std::set<FreeCorner>::const_iterator SearchPosition() const { return m_SearchPosition; }

private:
    bool FindCorner(std::set<FreeCorner>::const_iterator from, int32_t width, int32_t height,
                    std::set<FreeCorner>::const_iterator& found) const;

    std::vector<RectInt> m_UsedRects;
    std::set<FreeCorner> m_FreeCorners;
    std::set<FreeCorner>::const_iterator m_SearchPosition;
    uint32_t m_TextureWidth = kInitialTextureSize;
    uint32_t m_TextureHeight = kInitialTextureSize;
    uint32_t m_CellSize = 1;
    uint32_t m_CurrentCell = 0;
};

// The smallest power of two of at least value (1 for 0 and below).
uint32_t NextPowerOfTwoAtLeast(int64_t value);
