#include "Runtime/dynamics/kit/KitHeightField.h"

#include <algorithm>

namespace
{
// A grid the library indexes with ints, far above any terrain's resolution.
constexpr uint32_t kKitMaxHeightFieldSide = 1u << 14;
}

bool KitHeightFieldDesc::IsValid() const
{
    return samples != nullptr && rows >= 2 && columns >= 2 && rows <= kKitMaxHeightFieldSide &&
           columns <= kKitMaxHeightFieldSide;
}

KitHeightField* KitHeightField::Create(const KitHeightFieldDesc& desc)
{
    if (!desc.IsValid())
        return nullptr;
    auto* field = new KitHeightField();
    field->m_Rows = desc.rows;
    field->m_Columns = desc.columns;
    field->m_Samples.resize(static_cast<size_t>(desc.rows) * desc.columns);
    for (uint32_t row = 0; row < desc.rows; ++row)
    {
        for (uint32_t column = 0; column < desc.columns; ++column)
            field->m_Samples[static_cast<size_t>(column) * desc.rows + row] = desc.samples[row * desc.columns + column];
    }
    auto [low, high] = std::minmax_element(field->m_Samples.begin(), field->m_Samples.end());
    field->m_MinHeight = *low;
    field->m_MaxHeight = *high;
    return field;
}
