/*
 * Unpacks a description's 32-bit samples into separate arrays: heights for the collision library
 * and a material for each triangle of a cell. Create and Reload check the description before they
 * share Fill, and the later arithmetic on rows and columns less one or two relies on that check.
 * Fill copies what the queries need, so the description's samples are not read afterwards.
 */
#include "Runtime/dynamics/kit/KitHeightField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/dynamics/kit/KitShape.h"

namespace
{
// A grid the library indexes with ints, far above any terrain's resolution.
constexpr uint32_t kKitMaxHeightFieldSide = 1u << 14;

uint32_t KitHeightFieldSample(const KitHeightFieldDesc& desc, uint32_t row, uint32_t column)
{
    // Copied bytewise because a stride such as 6 leaves samples off a 4-byte boundary; the minimum
    // stride of 4 keeps neighbours from overlapping.
    uint32_t sample = 0;
    const size_t index = static_cast<size_t>(row) * desc.columns + column;
    std::memcpy(&sample, static_cast<const uint8_t*>(desc.samples) + index * desc.sampleStride, sizeof(sample));
    return sample;
}

bool KitHeightFieldCellIsSplitFromFirstCorner(const KitHeightFieldDesc& desc, uint32_t row, uint32_t column)
{
    return (KitHeightFieldSample(desc, row, column) & kKitHeightFieldTessellationBit) != 0;
}
}

bool KitHeightFieldDesc::IsValid() const
{
    if (samples == nullptr || format != kKitHeightFieldS16TM || sampleStride < 4 || rows < 2 || columns < 2 ||
        rows > kKitMaxHeightFieldSide || columns > kKitMaxHeightFieldSide || !std::isfinite(convexEdgeThreshold) ||
        !std::isfinite(thickness) || !std::isfinite(verticalExtent))
        return false;
    // The library splits every cell the same way.
    const bool first = KitHeightFieldCellIsSplitFromFirstCorner(*this, 0, 0);
    // The last row and column start no cell, so their split bits are not compared: a 3 by 3 grid
    // checks 4 samples.
    for (uint32_t row = 0; row + 1 < rows; ++row)
    {
        for (uint32_t column = 0; column + 1 < columns; ++column)
        {
            if (KitHeightFieldCellIsSplitFromFirstCorner(*this, row, column) != first)
                return false;
        }
    }
    return true;
}

KitHeightField* KitHeightField::Create(const KitHeightFieldDesc& desc)
{
    if (!desc.IsValid())
        return nullptr;
    auto* field = new KitHeightField();
    field->Fill(desc);
    return field;
}

bool KitHeightField::Reload(const KitHeightFieldDesc& desc)
{
    if (!desc.IsValid())
        return false;
    // Filling may move the sample storage, so the shapes must rebuild after it, before the library
    // reads their heights again.
    Fill(desc);
    // The library's shapes read the samples in place.
    for (KitShape* shape : m_Users)
        shape->RebuildHeightFieldShape();
    return true;
}

void KitHeightField::Fill(const KitHeightFieldDesc& desc)
{
    m_Rows = desc.rows;
    m_Columns = desc.columns;
    m_Samples.assign(static_cast<size_t>(desc.rows) * desc.columns, 0);
    m_Materials.assign(static_cast<size_t>(desc.rows - 1) * (desc.columns - 1) * 2, 0);
    for (uint32_t row = 0; row < desc.rows; ++row)
    {
        for (uint32_t column = 0; column < desc.columns; ++column)
        {
            const uint32_t sample = KitHeightFieldSample(desc, row, column);
            // Stored column by column: with 3 rows, sample (1, 2) lands at 2 * 3 + 1 = 7, where
            // GetHeight looks for it.
            m_Samples[static_cast<size_t>(column) * desc.rows + row] = static_cast<int16_t>(sample & 0xFFFF);
            if (row + 1 < desc.rows && column + 1 < desc.columns)
            {
                uint8_t* materials = &m_Materials[(static_cast<size_t>(row) * (desc.columns - 1) + column) * 2];
                // The sample 0x0503000A gives height 10 and materials 3 and 5; the mask drops the
                // top bit of each material byte.
                materials[0] = static_cast<uint8_t>((sample >> 16) & 0x7F);
                materials[1] = static_cast<uint8_t>((sample >> 24) & 0x7F);
            }
        }
    }
    auto [low, high] = std::minmax_element(m_Samples.begin(), m_Samples.end());
    m_MinHeight = *low;
    m_MaxHeight = *high;
    m_SplitFromFirstCorner = KitHeightFieldCellIsSplitFromFirstCorner(desc, 0, 0);
    m_ConvexEdgeThreshold = desc.convexEdgeThreshold;
    m_Thickness = desc.thickness;
    m_VerticalExtent = desc.verticalExtent;
    m_Flags = desc.flags;
}

uint8_t KitHeightField::GetMaterialAt(float row, float column) const
{
    const float lastRow = static_cast<float>(m_Rows - 2);
    const float lastColumn = static_cast<float>(m_Columns - 2);
    // Clamped before the cast to unsigned, which is undefined for negative values. With 5 rows,
    // row 9.5 takes cell 3 with tx 1.
    const float cellRow = std::clamp(std::floor(row), 0.0f, lastRow);
    const float cellColumn = std::clamp(std::floor(column), 0.0f, lastColumn);
    const float tx = std::clamp(row - cellRow, 0.0f, 1.0f);
    const float tz = std::clamp(column - cellColumn, 0.0f, 1.0f);
    // Point (2.25, 3.5) has tx 0.25 and tz 0.5, so either split puts it in triangle 0.
    const bool first = m_SplitFromFirstCorner ? tx <= tz : tx + tz <= 1.0f;
    return GetTriangleMaterial(static_cast<uint32_t>(cellRow), static_cast<uint32_t>(cellColumn), first ? 0 : 1);
}

void KitHeightField::RemoveUser(KitShape& shape)
{
    m_Users.erase(std::remove(m_Users.begin(), m_Users.end(), &shape), m_Users.end());
}
