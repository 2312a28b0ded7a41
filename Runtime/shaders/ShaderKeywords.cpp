/*
 * Hands out keyword indices from one lazily created table. The lookup function creates the table
 * if needed, and the constructor fills in the built-in names before any other name can take an
 * index.
 */
#include "Runtime/shaders/ShaderKeywords.h"

ShaderKeywordSet g_ShaderKeywords;

namespace
{
ShaderKeywordTable* gShaderKeywordTable = nullptr;

// Registered first, in this order, so that render loops may rely on their indices.
const char* const kBuiltinShaderKeywords[] = {
    "SPOT",           "DIRECTIONAL",   "DIRECTIONAL_COOKIE", "POINT",           "POINT_COOKIE",
    "SHADOWS_OFF",    "SHADOWS_DEPTH", "SHADOWS_SCREEN",     "SHADOWS_CUBE",    "SHADOWS_SOFT",
    "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "LIGHTMAP_OFF", "LIGHTMAP_ON",   "DIRLIGHTMAP_OFF",
    "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON",  "HDR_LIGHT_PREPASS_ON",
};
} // namespace

ShaderKeywordTable::ShaderKeywordTable()
{
    for (const char* name : kBuiltinShaderKeywords)
        GetOrCreate(name);
}

int ShaderKeywordTable::GetOrCreate(const char* name)
{
    auto found = m_Indices.find(name);
    if (found != m_Indices.end())
        return found->second;
    // Names are not removed one by one, so the count is the next free index: after the 19 built-in
    // names the first new one gets 19.
    const int index = Count();
    if (index >= kMaxShaderKeywords)
        return kMaxShaderKeywords;
    m_Indices.emplace(name, index);
    return index;
}

void InitShaderKeywords()
{
    if (gShaderKeywordTable == nullptr)
        gShaderKeywordTable = new ShaderKeywordTable();
}

int GetOrCreateShaderKeyword(const char* name)
{
    InitShaderKeywords();
    return gShaderKeywordTable->GetOrCreate(name);
}

void CleanupShaderKeywords()
{
    delete gShaderKeywordTable;
    // Without the reset, InitShaderKeywords would keep using the deleted table.
    gShaderKeywordTable = nullptr;
}
