// Kit height fields: a grid of 16-bit heights that level terrain collides with, with a
// material for each of the two triangles of every cell. Rows run along the shape's x,
// columns along its z; a height field shape scales the rows, the columns and the heights
// and puts sample (0, 0) at its origin. Height fields sit on static actors only. Reloading
// from a description replaces samples and settings in place: the shapes using the field
// rebuild their collision shapes at once.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/dynamics/kit/KitTypes.h"

class KitShape;

class KitHeightField
{
public:
    uint32_t GetRows() const { return m_Rows; }
    uint32_t GetColumns() const { return m_Columns; }
    int16_t GetHeight(uint32_t row, uint32_t column) const { return m_Samples[column * m_Rows + row]; }
    int16_t GetMinHeight() const { return m_MinHeight; }
    int16_t GetMaxHeight() const { return m_MaxHeight; }
    // True when every cell is split from (row, column) to (row + 1, column + 1).
    bool IsSplitFromFirstCorner() const { return m_SplitFromFirstCorner; }
    // Triangle 0 of a cell is the one holding its (row, column + 1) corner when split from the
    // first corner (points with x - row <= z - column), else the one holding (row, column).
    // row and column are below the rows and columns less one.
    uint8_t GetTriangleMaterial(uint32_t row, uint32_t column, int triangle) const
    {
        return m_Materials[(static_cast<size_t>(row) * (m_Columns - 1) + column) * 2 + triangle];
    }
    // The material of the triangle under a point of the grid, in samples (fractions inside a
    // cell); points off the grid take the nearest cell.
    uint8_t GetMaterialAt(float row, float column) const;

    float GetConvexEdgeThreshold() const { return m_ConvexEdgeThreshold; }
    float GetThickness() const { return m_Thickness; }
    float GetVerticalExtent() const { return m_VerticalExtent; }
    uint32_t GetFlags() const { return m_Flags; }

    // Shapes using the height field; one in use is not released.
    int GetReferenceCount() const { return static_cast<int>(m_Users.size()); }

    // None for an invalid description.
    static KitHeightField* Create(const KitHeightFieldDesc& desc);
    // False, changing nothing, for an invalid description.
    bool Reload(const KitHeightFieldDesc& desc);

    // The library's side: the samples column by column (the library's fast index runs
    // along x).
    const int16_t* GetLibrarySamples() const { return m_Samples.data(); }
    void AddUser(KitShape& shape) { m_Users.push_back(&shape); }
    void RemoveUser(KitShape& shape);

private:
    KitHeightField() = default;
    void Fill(const KitHeightFieldDesc& desc);

    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;
    std::vector<int16_t> m_Samples;
    std::vector<uint8_t> m_Materials; // two a cell, row by row
    int16_t m_MinHeight = 0;
    int16_t m_MaxHeight = 0;
    bool m_SplitFromFirstCorner = false;
    float m_ConvexEdgeThreshold = 0.0f;
    float m_Thickness = 0.0f;
    float m_VerticalExtent = 0.0f;
    uint32_t m_Flags = 0;
    std::vector<KitShape*> m_Users;
};
