// Renderer's material slots, subset table and sorting data.
#include "Runtime/camera/renderers/Renderer.h"

#include "Runtime/core/tags/TagManager.h"

// Negative counts and the current count are ignored. New slots hold id 0, and the subset table is
// resized after the slots because it takes its length from them.
void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || static_cast<size_t>(count) == m_Materials.size())
        return;
    // Exactly as many slots as asked for: the capacity does not run ahead.
    m_Materials.reserve(static_cast<size_t>(count));
    m_Materials.resize_initialized(static_cast<size_t>(count), MaterialReference());
    UpdateSubsetTable();
    BoundsChanged();
}

// An empty table means slot i draws subset i. Otherwise the index must lie inside the table.
int Renderer::GetSubsetIndex(int index) const
{
    return m_SubsetIndices.empty() ? index : static_cast<int>(m_SubsetIndices[index]);
}

// Keeps an existing table as long as the slot list. Added entries map to themselves: {1, 0} grown
// to four slots becomes {1, 0, 2, 3}, and shrinking cuts the tail.
void Renderer::UpdateSubsetTable()
{
    const size_t materialCount = m_Materials.size();
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == materialCount)
        return;
    const size_t oldSize = m_SubsetIndices.size();
    m_SubsetIndices.resize_uninitialized(materialCount);
    for (size_t i = oldSize; i < materialCount; ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    BoundsChanged();
}

void Renderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    // The first call writes out the implied identity table, so the slots not being set keep their
    // subset.
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize_uninitialized(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < m_SubsetIndices.size())
        m_SubsetIndices[materialIndex] = static_cast<uint32_t>(subsetIndex);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear();
    BoundsChanged();
}

void Renderer::SetSortingLayerID(uint32_t uniqueID)
{
    if (uniqueID == m_SortingLayerID)
        return;
    m_SortingLayerID = uniqueID;
    // The index is cached beside the id because the packed sorting data is built from the index.
    m_SortingLayerIndex = static_cast<int16_t>(SortingLayerIDToIndex(uniqueID));
    RepackLayeringData();
}

// Goes from name to index to user id to unique id, since SetSortingLayerID takes the unique id.
void Renderer::SetSortingLayerName(const std::string& name)
{
    const int index = SortingLayerNameToIndex(name);
    SetSortingLayerID(SortingLayerUserIDToUniqueID(SortingLayerIndexToUserID(index)));
}

uint32_t Renderer::GetSortingLayerUserID() const
{
    // Index 0 answers 0 without asking the tag manager.
    return m_SortingLayerIndex == 0 ? 0 : SortingLayerIndexToUserID(m_SortingLayerIndex);
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    RepackLayeringData();
}
