// A renderer's own shader property values that override its material's for its draws
// (sprite textures, animated values, the UI's textures): two flat arrays, entries in
// insertion order and their floats, which the threaded device copies into its command stream
// and the render thread views there without copying. Lookups are linear and take the first
// entry with the asked id.
#pragma once

#include <cstddef>

#include "Runtime/core/math/Color.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/serialize/DynamicArray.h"

class RendererPropertyBlock
{
public:
    RendererPropertyBlock();
    // A block that views memory it neither copies nor owns (a command stream's).
    RendererPropertyBlock(const PropertyBlockEntry* entries, size_t entryCount, const float* values,
                          size_t valueCount);
    void AssignExternalEntries(const PropertyBlockEntry* entries, size_t entryCount);

    // Adding always appends, also for an id already present.
    void AddProperty(int nameId, const float* values, int rows, int columns, int count);
    void AddFloat(int nameId, float value);
    void AddVector(int nameId, const float values[4]);
    // In linear colour space r, g and b are converted from gamma first.
    void AddColor(int nameId, const ColorRGBAf& color);
    void AddMatrix(int nameId, const float values[16]);
    // One value holding the device handle's 32 bits; the entry carries the dimension.
    void AddTexture(int nameId, int dimension, TextureID handle);

    // Replacing sets the first entry with the id, else appends; an entry of another shape is
    // reported and left alone.
    void SetTexture(int nameId, int dimension, TextureID handle);
    void SetVector(int nameId, const float values[4]);
    void SetFloat(int nameId, float value) { SetFloatComponent(nameId, 1, 0, value); }
    void SetFloatComponent(int nameId, int columns, int component, float value);
    void SetColorComponent(int nameId, int columns, int component, float value);

    // The first entry's values with that id and shape (count not compared), or null.
    const float* FindValues(int nameId, int rows, int columns) const;
    const float* GetFloat(int nameId) const { return FindValues(nameId, 1, 1); }
    const float* GetVector(int nameId) const { return FindValues(nameId, 1, 4); }
    // False when there is no 1 x 4 entry; in linear colour space r, g and b come back in gamma.
    bool GetColor(int nameId, ColorRGBAf& outColor) const;

    void Clear();
    bool IsEmpty() const { return m_Entries.empty(); }
    const DynamicArray<PropertyBlockEntry>& GetEntries() const { return m_Entries; }
    const DynamicArray<float>& GetValues() const { return m_Values; }
    MaterialPropertyBlockView GetView() const
    {
        return {m_Entries.data(), m_Entries.size(), m_Values.data(), m_Values.size()};
    }

private:
    PropertyBlockEntry* FindEntry(int nameId);
    float* AppendEntry(int nameId, int rows, int columns, int count, int textureDimension);

    DynamicArray<PropertyBlockEntry> m_Entries;
    DynamicArray<float> m_Values;
};
