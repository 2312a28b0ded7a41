// Shader property values by property id: floats, vectors, float arrays (matrices),
// texture slots and buffer handles, with the lookups devices and parameter lists use.
// A lookup searches the given sheet, then the global sheet; built-in ids read the
// current device's built-in values.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/shaders/TexEnv.h"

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

struct TexEnvInfo
{
    int dimension;
    int texGen;
};

class PropertySheet
{
public:
    void SetFloat(int nameId, float value) { m_Floats[nameId] = value; }
    void SetVector(int nameId, float x, float y, float z, float w) { m_Vectors[nameId] = {x, y, z, w}; }
    void SetArray(int nameId, const float* values, int count) { m_Arrays[nameId].assign(values, values + count); }
    TexEnv& SetTexture(int nameId, TextureID id, int dimension);
    void SetBuffer(int nameId, uint64_t handle) { m_Buffers[nameId] = handle; }
    void Clear();

    // A missing sheet (null) searches the global sheet only.
    static PropertyLookup FindFloatSource(const PropertySheet* sheet, int nameId);
    static PropertyLookup FindVectorSource(const PropertySheet* sheet, int nameId);
    // Floats of an array or matrix property and their count; null when absent.
    static const float* GetValuePtr(const PropertySheet* sheet, int nameId, int& count);
    static PropertySource FindValueSource(const PropertySheet* sheet, int nameId, const float*& values, int& count);
    static const float* GetFloatPtr(const PropertySheet* sheet, int nameId);
    static const float* GetVectorPtr(const PropertySheet* sheet, int nameId);
    // The 8-byte handle of a buffer property, or a shared zero handle.
    static const uint64_t* GetHandlePtr(const PropertySheet* sheet, int nameId, PropertySource* source = nullptr);

    // The texture slot of that property and dimension (kTexDimAny: any), or null.
    static const TexEnv* FindTexEnv(const PropertySheet* sheet, int nameId, int dimension,
                                    PropertySource* source = nullptr);
    static const TexEnv* FindTexEnvAnyDimension(const PropertySheet* sheet, int nameId);
    // Dimension and texgen mode of the slot the id names; both -1 when none.
    static TexEnvInfo FindTexEnvInfo(const PropertySheet* sheet, int nameId);

private:
    template <class Map, class Accept>
    static const typename Map::mapped_type* FindInSheets(const PropertySheet* sheet, Map PropertySheet::*member,
                                                         int nameId, PropertySource& source, Accept accept);

    static PropertySheet gGlobalPropertySheet;
    friend PropertySheet& GetGlobalPropertySheet();

    struct Vector4Value
    {
        float values[4];
    };

    std::map<int, float> m_Floats;
    std::map<int, Vector4Value> m_Vectors;
    std::map<int, std::vector<float>> m_Arrays;
    std::map<int, TexEnv> m_TexEnvs;
    std::map<int, uint64_t> m_Buffers;
};

// The engine-wide sheet of global shader properties.
PropertySheet& GetGlobalPropertySheet();
