/*
 * Keeps property values in two linked stores: an entry records id, shape and the offset of its
 * first float, while the floats of the entries lie end to end in m_Values. The Add functions end
 * in AppendEntry, which grows both arrays. The Set functions look the id up first, then overwrite
 * the floats in place when the shape fits, or append when the id is new. Readers go from entry to
 * floats through valueOffset, so entries make sense only beside the values they were built for.
 */
#include "Runtime/shaders/RendererPropertyBlock.h"

#include <cstring>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/shaders/ColorSpaceConversion.h"

namespace
{
void ReportPropertyBlockShapeMismatch()
{
    LogError("The material property is different from already stored property.");
}

// Count must be 1 too, which keeps the single-value setters out of array properties: a 1 x 4 x 3
// entry fails the test for 1 x 4.
bool PropertyBlockEntryHasShape(const PropertyBlockEntry& entry, int rows, int columns)
{
    return entry.rows == rows && entry.columns == columns && entry.count == 1;
}
} // namespace

RendererPropertyBlock::RendererPropertyBlock() : m_Entries(kMemDynamicArray), m_Values(kMemDynamicArray) {}

RendererPropertyBlock::RendererPropertyBlock(const PropertyBlockEntry* entries, size_t entryCount,
                                             const float* values, size_t valueCount)
    : RendererPropertyBlock()
{
    // A view never writes: the arrays only hand the memory back through const accessors.
    AssignExternalEntries(entries, entryCount);
    // The range is passed as begin and end pointers. The caller's memory must outlive this block,
    // which holds no copy of it.
    m_Values.assign_external(const_cast<float*>(values), const_cast<float*>(values) + valueCount);
}

// Replaces the entries alone; m_Values stays as it is, so the offsets in the new entries must fit
// the values already held.
void RendererPropertyBlock::AssignExternalEntries(const PropertyBlockEntry* entries, size_t entryCount)
{
    m_Entries.assign_external(const_cast<PropertyBlockEntry*>(entries),
                              const_cast<PropertyBlockEntry*>(entries) + entryCount);
}

// Leaves the new floats unset, so the caller must fill all rows * columns * count of them. The
// returned pointer holds only until the next append, which may move the array. With 5 floats
// stored, a 1 x 4 x 1 entry gets offset 5, the array grows to 9 and the pointer leads to index 5.
float* RendererPropertyBlock::AppendEntry(int nameId, int rows, int columns, int count, int textureDimension)
{
    const size_t offset = m_Values.size();
    PropertyBlockEntry entry;
    entry.nameId = nameId;
    entry.rows = static_cast<uint8_t>(rows);
    entry.columns = static_cast<uint8_t>(columns);
    entry.textureDimension = static_cast<uint8_t>(textureDimension);
    entry.count = count;
    entry.valueOffset = static_cast<int32_t>(offset);
    m_Entries.push_back(entry);
    m_Values.resize_uninitialized(offset + static_cast<size_t>(rows * columns * count));
    return m_Values.data() + offset;
}

// Rows and columns are stored in a byte each and a matrix is the largest shape; a count below 1
// would size the values array from a negative number.
void RendererPropertyBlock::AddProperty(int nameId, const float* values, int rows, int columns, int count)
{
    if (rows < 1 || rows > 4 || columns < 1 || columns > 4 || count < 1)
    {
        LogError("RendererPropertyBlock: a property of " + std::to_string(rows) + " x " + std::to_string(columns) +
                 " x " + std::to_string(count) + " values cannot be added.");
        return;
    }
    float* target = AppendEntry(nameId, rows, columns, count, 0);
    std::memcpy(target, values, sizeof(float) * static_cast<size_t>(rows * columns * count));
}

void RendererPropertyBlock::AddFloat(int nameId, float value)
{
    AddProperty(nameId, &value, 1, 1, 1);
}

void RendererPropertyBlock::AddVector(int nameId, const float values[4])
{
    AddProperty(nameId, values, 1, 4, 1);
}

void RendererPropertyBlock::AddColor(int nameId, const ColorRGBAf& color)
{
    float values[4] = {color.r, color.g, color.b, color.a};
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        for (int i = 0; i < 3; ++i)
            values[i] = GammaToLinearSpace(values[i]);
    }
    AddProperty(nameId, values, 1, 4, 1);
}

void RendererPropertyBlock::AddMatrix(int nameId, const float values[16])
{
    AddProperty(nameId, values, 4, 4, 1);
}

void RendererPropertyBlock::AddTexture(int nameId, int dimension, TextureID handle)
{
    const uint32_t bits = static_cast<uint32_t>(handle);
    float* target = AppendEntry(nameId, 1, 1, 1, dimension);
    // The bits are copied, not converted: a float holds every whole number exactly only up to
    // 2^24, so a larger handle could come back changed.
    std::memcpy(target, &bits, sizeof(bits));
}

// Stops at the first match, so the setters do not reach a later duplicate that an Add function
// appended.
PropertyBlockEntry* RendererPropertyBlock::FindEntry(int nameId)
{
    for (PropertyBlockEntry& entry : m_Entries)
    {
        if (entry.nameId == nameId)
            return &entry;
    }
    return nullptr;
}

void RendererPropertyBlock::SetTexture(int nameId, int dimension, TextureID handle)
{
    PropertyBlockEntry* entry = FindEntry(nameId);
    if (entry == nullptr)
    {
        AddTexture(nameId, dimension, handle);
        return;
    }
    if (!PropertyBlockEntryHasShape(*entry, 1, 1))
    {
        ReportPropertyBlockShapeMismatch();
        return;
    }
    const uint32_t bits = static_cast<uint32_t>(handle);
    std::memcpy(m_Values.data() + entry->valueOffset, &bits, sizeof(bits));
    // The dimension is rewritten with the handle, since the new texture may differ in kind from
    // the old one.
    entry->textureDimension = static_cast<uint8_t>(dimension);
}

void RendererPropertyBlock::SetVector(int nameId, const float values[4])
{
    PropertyBlockEntry* entry = FindEntry(nameId);
    if (entry == nullptr)
    {
        AddVector(nameId, values);
        return;
    }
    if (!PropertyBlockEntryHasShape(*entry, 1, 4))
    {
        ReportPropertyBlockShapeMismatch();
        return;
    }
    std::memcpy(m_Values.data() + entry->valueOffset, values, sizeof(float) * 4);
}

void RendererPropertyBlock::SetFloatComponent(int nameId, int columns, int component, float value)
{
    // This also rejects columns below 1, as no component is both at least 0 and below such a
    // count. AppendEntry is called directly further down, without the shape check in AddProperty,
    // so the limits must hold here.
    if (component < 0 || component >= columns || columns > 4)
    {
        // An animated binding's stored component can name one past the property's columns.
        LogError("RendererPropertyBlock: component " + std::to_string(component) + " is not below the " +
                 std::to_string(columns) + " columns of the property.");
        return;
    }
    PropertyBlockEntry* entry = FindEntry(nameId);
    if (entry == nullptr)
    {
        // The appended floats are uninitialized, hence the zeros: setting component 2 of 4 to 0.5
        // on an absent id stores 0, 0, 0.5, 0.
        float* values = AppendEntry(nameId, 1, columns, 1, 0);
        for (int i = 0; i < columns; ++i)
            values[i] = 0.0f;
        values[component] = value;
        return;
    }
    if (!PropertyBlockEntryHasShape(*entry, 1, columns))
    {
        ReportPropertyBlockShapeMismatch();
        return;
    }
    m_Values[static_cast<size_t>(entry->valueOffset + component)] = value;
}

void RendererPropertyBlock::SetColorComponent(int nameId, int columns, int component, float value)
{
    if (GetActiveColorSpace() == kLinearColorSpace)
        value = GammaToLinearSpace(value);
    SetFloatComponent(nameId, columns, component, value);
}

const float* RendererPropertyBlock::FindValues(int nameId, int rows, int columns) const
{
    for (const PropertyBlockEntry& entry : m_Entries)
    {
        // Shape is part of the match, so an entry with the right id and another shape is passed
        // over and the search goes on, where FindEntry would stop.
        if (entry.nameId == nameId && entry.rows == rows && entry.columns == columns)
            return m_Values.data() + entry.valueOffset;
    }
    return nullptr;
}

bool RendererPropertyBlock::GetColor(int nameId, ColorRGBAf& outColor) const
{
    const float* values = FindValues(nameId, 1, 4);
    if (values == nullptr)
        return false;
    outColor.r = values[0];
    outColor.g = values[1];
    outColor.b = values[2];
    outColor.a = values[3];
    // Reverses the conversion made in AddColor, so a colour survives the round trip only if the
    // active colour space is the same at both calls.
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        outColor.r = LinearToGammaSpace(outColor.r);
        outColor.g = LinearToGammaSpace(outColor.g);
        outColor.b = LinearToGammaSpace(outColor.b);
    }
    return true;
}

void RendererPropertyBlock::Clear()
{
    m_Entries.clear();
    m_Values.clear();
}
