// Shader property values by property id: floats, vectors, float arrays (matrices), texture
// slots and 64-bit handles, of a runtime shader's defaults, a material, or the whole system
// (the global sheet). Rendering asks for a value as seen from a sheet: the device's built-in
// value for built-in ids, else the sheet's, else the global sheet's, else a default, and
// learns where it came from. Also the shader system's start-up and shut-down.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/shaders/TexEnv.h"
#include "Runtime/shaders/ThreadSharedObject.h"

class TexEnvTexture;

// Where a looked-up value came from.
enum PropertySource : int32_t
{
    kPropertySourceSheet = 0,
    kPropertySourceGlobal = 1,
    kPropertySourceBuiltin = 2,
    kPropertySourceNoId = 3,
    kPropertySourceNotFound = 4,
};

struct PropertyLookup
{
    const float* value;
    PropertySource source;
};

struct FloatArrayLookup
{
    const float* values;
    int count;
    PropertySource source;
};

struct TexEnvInfo
{
    int dimension;
    int texGen;
};

namespace ShaderLab
{
// The material that owns a sheet: told when a slot's texture changes its UV scale or mip bias.
class PropertySheetOwner
{
public:
    virtual void SetPropertiesChanged() = 0;

protected:
    ~PropertySheetOwner() = default;
};

// An ordered map by property id whose values never move, with a flat sorted index beside it:
// draws search the index (contiguous ids), while iteration keeps the map's id order.
template <class T>
class PropertyMap
{
public:
    using Storage = std::map<int, T>;

    PropertyMap() = default;
    // The copy's index points into the copy's own storage.
    PropertyMap(const PropertyMap& other) : m_Map(other.m_Map) { RebuildIndex(); }
    PropertyMap& operator=(const PropertyMap&) = delete;
    // Kept lookups may point into this map.
    ~PropertyMap() { NotePropertyLayoutChanged(); }

    T* Find(int id) const
    {
        const int* ids = m_Ids.data();
        const size_t count = m_Ids.size();
        if (count <= kLinearSearchLimit)
        {
            for (size_t i = 0; i < count; ++i)
            {
                if (ids[i] == id)
                    return m_Values[i];
            }
            return nullptr;
        }
        const int* found = std::lower_bound(ids, ids + count, id);
        return found != ids + count && *found == id ? m_Values[static_cast<size_t>(found - ids)] : nullptr;
    }
    // The value of id, inserted as value when absent; second is true when inserted.
    std::pair<T*, bool> Insert(int id, const T& value)
    {
        auto [it, inserted] = m_Map.emplace(id, value);
        if (inserted)
        {
            const auto at = std::lower_bound(m_Ids.begin(), m_Ids.end(), id);
            const auto offset = at - m_Ids.begin();
            m_Ids.insert(at, id);
            m_Values.insert(m_Values.begin() + offset, &it->second);
            NotePropertyLayoutChanged();
        }
        return {&it->second, inserted};
    }
    T& operator[](int id) { return *Insert(id, T()).first; }
    void Clear()
    {
        NotePropertyLayoutChanged();
        m_Map.clear();
        m_Ids.clear();
        m_Values.clear();
    }
    size_t size() const { return m_Map.size(); }
    bool empty() const { return m_Map.empty(); }
    typename Storage::const_iterator begin() const { return m_Map.begin(); }
    typename Storage::const_iterator end() const { return m_Map.end(); }
    typename Storage::iterator begin() { return m_Map.begin(); }
    typename Storage::iterator end() { return m_Map.end(); }

private:
    void RebuildIndex()
    {
        m_Ids.clear();
        m_Values.clear();
        for (auto& [id, value] : m_Map)
        {
            m_Ids.push_back(id);
            m_Values.push_back(&value);
        }
    }

    // Below this many entries a scan of the ids beats a binary search.
    static constexpr size_t kLinearSearchLimit = 16;

    Storage m_Map;
    std::vector<int> m_Ids;
    std::vector<T*> m_Values;
};

class PropertySheet : public ThreadSharedObject
{
public:
    struct Vector4
    {
        float values[4];
    };
    struct FloatArrayEntry
    {
        uint32_t offset;
        uint32_t count;
    };
    // The slot and its derived vectors: "_ST" (scale and offset) and "_TexelSize", each in this
    // sheet's vectors or among the device's built-in vectors.
    struct TexEnvEntry
    {
        TexEnv* texEnv = nullptr;
        float* scaleOffsetValue = nullptr;
        float* texelSizeValue = nullptr;
    };

    explicit PropertySheet(MemLabel arrayLabel = kMemDynamicArray);
    // Copies every value; the copied slots join their textures' user lists.
    PropertySheet(const PropertySheet& source);
    PropertySheet& operator=(const PropertySheet&) = delete;
    ~PropertySheet() override;

    // Setters insert absent entries.
    void SetFloat(int id, float value) { m_Floats[id] = value; }
    void SetVector(int id, const float values[4]);
    void SetVector(int id, float x, float y, float z, float w) { SetVectorComponents(id, x, y, z, w); }
    void SetVectorComponents(int id, float x, float y, float z, float w);
    void SetVectorComponent(int id, int component, float value);
    // Overwrites in place while the entry holds at least count floats, else appends fresh space.
    void SetFloatArray(int id, int count, const float* values);
    void SetHandle(int id, uint64_t handle) { m_Handles[id] = handle; }
    void AddColorProperty(int id) { m_ColorIds.insert(id); }
    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }
    PropertySheetOwner* GetOwner() const { return m_Owner; }

    // Texture setters; each makes the slot and its derived vectors when absent.
    void SetTexture(int id, TexEnvTexture* texture);
    void SetTextureWithPlacement(int id, TexEnvTexture* texture, float scaleX, float scaleY, float offsetX,
                                 float offsetY);
    // A raw 2D device texture without a texture object (shadow maps, light textures).
    void SetTextureID(int id, TextureID textureID, int width, int height, float texelWidth, float texelHeight,
                      float uvScaleX, float uvScaleY);
    void SetTextureOffset(int id, float x, float y);
    void SetTextureScale(int id, float x, float y);
    void SetTextureScaleOffsetComponent(int id, int index, float value);
    TexEnvEntry& GetOrCreateTexEnv(int id);
    // A slot as a shader declares it (dimension, default texture, matrix property), copied in;
    // an existing slot of that id is kept.
    TexEnvEntry& AddTexEnv(int id, const TexEnv& declared);
    // Points the entry's missing vector references at their vectors, made when absent.
    void LinkTextureVectors(int id, TexEnvEntry& entry);

    // Empties the sheet (its slots leave their textures' lists).
    void Clear();

    // This sheet only.
    TexEnv* GetTexEnv(int id) const;
    TexEnvEntry* FindTexEnvByName(int id) const { return m_TexEnvs.Find(id); }
    const float* GetFloatPtr(int id) const;
    const float* GetVectorPtr(int id) const;
    // The vector stored under id, to be written in place; null when there is none.
    float* FindVectorToWrite(int id)
    {
        Vector4* value = m_Vectors.Find(id);
        return value != nullptr ? value->values : nullptr;
    }
    const uint64_t* GetHandlePtr(int id) const;
    const float* GetFloatArray(int id, int& outCount) const;
    bool IsColorProperty(int id) const { return m_ColorIds.count(id) != 0; }
    // Any value or slot under id (colour ids alone do not count).
    bool HasProperty(int id) const;
    int GetMemoryUsage() const;

    const PropertyMap<float>& GetFloats() const { return m_Floats; }
    const PropertyMap<Vector4>& GetVectors() const { return m_Vectors; }
    const PropertyMap<FloatArrayEntry>& GetFloatArrays() const { return m_FloatArrays; }
    const PropertyMap<TexEnvEntry>& GetTexEnvs() const { return m_TexEnvs; }
    const PropertyMap<uint64_t>& GetHandles() const { return m_Handles; }
    const std::set<int>& GetColorIds() const { return m_ColorIds; }
    size_t GetArrayStoreSize() const { return m_ArrayStore.size(); }

    // Lookups as seen from sheet (null or the global sheet itself are fine).
    static PropertyLookup FindFloatSource(const PropertySheet* sheet, int id);
    static PropertyLookup FindVectorSource(const PropertySheet* sheet, int id);
    // Up to requestedCount floats; an array shorter than asked is skipped unless more than 16 are asked.
    static FloatArrayLookup FindFloatArraySource(const PropertySheet* sheet, int id, int requestedCount);
    static const float* FindFloatArraySource(const PropertySheet* sheet, int id, int requestedCount, int& outCount,
                                             PropertySource& outSource);
    static const uint64_t* FindHandleSource(const PropertySheet* sheet, int id, PropertySource* outSource = nullptr);
    // The slot to bind for a texture property of dimension (5: any): built-in slot, sheet slot,
    // the sheet slot's default texture, global slot, the default slot of the dimension.
    static const TexEnv* FindTexEnv(const PropertySheet* sheet, int id, int dimension,
                                    PropertySource* outSource = nullptr);
    static const TexEnv* FindTexEnvAnyDimension(const PropertySheet* sheet, int id)
    {
        return FindTexEnv(sheet, id, kTexDimAny);
    }
    // Dimension and texgen mode of the built-in, sheet or global slot; both -1 when none.
    static TexEnvInfo GetTexEnvInfo(const PropertySheet* sheet, int id);

private:
    float* AppendArrayStore(int count);
    void RewriteScaleOffset(const TexEnvEntry& entry);
    static void WriteTexelSize(const TexEnvEntry& entry, float x, float y, float z, float w);
    void DeleteTexEnvs();

    PropertyMap<float> m_Floats;
    PropertyMap<Vector4> m_Vectors;
    PropertyMap<FloatArrayEntry> m_FloatArrays;
    DynamicArray<float> m_ArrayStore;
    PropertyMap<TexEnvEntry> m_TexEnvs;
    std::set<int> m_ColorIds;
    PropertyMap<uint64_t> m_Handles;
    PropertySheetOwner* m_Owner = nullptr;
};

// Once: the global sheet, the six default texture slots and the global maximum LOD.
void InitShaderLab();
// Releases the global sheet and the default slots, clears the property names, the tag table
// and the keywords.
void CleanupShaderLab();
// The global sheet, made by InitShaderLab on first use.
PropertySheet& GetGlobalPropertySheet();
// Null before InitShaderLab and after CleanupShaderLab.
PropertySheet* GetGlobalPropertySheetIfExists();
// The default slot of a dimension code 0-5; null outside InitShaderLab's lifetime.
const TexEnv* GetDefaultTexEnv(int dimension);
// Sub-shaders above this LOD are skipped.
int GetGlobalMaximumLOD();
void SetGlobalMaximumLOD(int lod);
} // namespace ShaderLab
