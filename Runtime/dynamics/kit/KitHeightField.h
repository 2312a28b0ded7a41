// Kit height fields: a grid of 16-bit heights that level terrain collides with. Rows run
// along the shape's x, columns along its z; a height field shape scales the rows, the
// columns and the heights and puts sample (0, 0) at its origin. Height fields sit on
// static actors only.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/dynamics/kit/KitTypes.h"

class KitHeightField
{
public:
    uint32_t GetRows() const { return m_Rows; }
    uint32_t GetColumns() const { return m_Columns; }
    int16_t GetHeight(uint32_t row, uint32_t column) const { return m_Samples[column * m_Rows + row]; }
    int16_t GetMinHeight() const { return m_MinHeight; }
    int16_t GetMaxHeight() const { return m_MaxHeight; }
    // Shapes using the height field; one in use is not released.
    int GetReferenceCount() const { return m_ReferenceCount; }

    // None for an invalid description.
    static KitHeightField* Create(const KitHeightFieldDesc& desc);

    // The library's side: the samples column by column (the library's fast index runs
    // along x).
    const int16_t* GetLibrarySamples() const { return m_Samples.data(); }
    void AddReference() { ++m_ReferenceCount; }
    void RemoveReference() { --m_ReferenceCount; }

private:
    KitHeightField() = default;

    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;
    std::vector<int16_t> m_Samples;
    int16_t m_MinHeight = 0;
    int16_t m_MaxHeight = 0;
    int m_ReferenceCount = 0;
};
