/*
 * Keeps the derived state of a renderer current and carries its own property values into a
 * material. World bounds are computed on demand: a query on a dirty renderer runs the virtual
 * UpdateTransformInfo first, then reads the stored result. The hash is a stored snapshot of the
 * block's floats, so it has to be updated again after the block or its values change.
 */
#include "Runtime/camera/renderers/BaseRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

namespace base_renderer
{
// MurmurHash2 (32-bit, the original form): the custom-properties hash must stay the same
// value for the same floats across runs and platforms.
uint32_t MurmurHash2OfFloats(const float* values, size_t count, uint32_t seed)
{
    constexpr uint32_t m = 0x5bd1e995u;
    // The length is a whole number of four-byte words, so the loop consumes every byte and no tail
    // step is needed. Bit patterns are hashed, which makes 0.0 and -0.0 count as different values.
    const size_t length = count * sizeof(float);
    uint32_t h = seed ^ static_cast<uint32_t>(length);
    const auto* bytes = reinterpret_cast<const uint8_t*>(values);
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t k;
        std::memcpy(&k, bytes + i * 4, 4);
        k *= m;
        k ^= k >> 24;
        k *= m;
        h *= m;
        h ^= k;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}
}

void BaseRenderer::UpdateCustomPropertiesHash()
{
    // Zero is kept for "no block": an empty block still hashes to a non-zero value, because the
    // seed is mixed even without floats.
    if (m_CustomProperties == nullptr)
    {
        m_CustomPropertiesHash = 0;
        return;
    }
    const DynamicArray<float>& values = m_CustomProperties->GetValues();
    m_CustomPropertiesHash = base_renderer::MurmurHash2OfFloats(values.data(), values.size(), 0x9747b28cu);
}

void BaseRenderer::RefreshTransformInfo()
{
    UpdateTransformInfo();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

void BaseRenderer::GetWorldAABB(AABB& result)
{
    // Either flag triggers the full refresh, since one update recomputes both matrix and bounds.
    if (m_TransformDirty || m_BoundsDirty)
        RefreshTransformInfo();
    result = m_TransformInfo.worldAABB;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    // 255 passes this check but equals the none marker, so it reads back as -1. 254 is stored and
    // counts as an index, yet IsLightmapped returns false for it.
    if (index < 0 || index > 255)
    {
        LogError("Lightmap index must be less than 256");
        m_LightmapIndex = kNoLightmapIndex;
        return;
    }
    m_LightmapIndex = static_cast<uint8_t>(index);
}

void BaseRenderer::ApplyCustomProperties(Darev::Material& material, Shader* shader, int subShaderIndex) const
{
    if (m_CustomProperties == nullptr || m_CustomProperties->IsEmpty() || shader == nullptr)
        return;
    const ShaderLab::RuntimeShader* runtimeShader = shader->GetRuntimeShader();
    if (runtimeShader == nullptr || subShaderIndex < 0 || subShaderIndex >= runtimeShader->GetSubShaderCount())
        return;
    const ShaderLab::SubShader& subShader = runtimeShader->GetSubShader(subShaderIndex);
    // A property counts as used when at least one pass of the sub-shader lists it.
    auto isUsed = [&subShader](int32_t nameId) {
        for (int i = 0; i < subShader.GetTotalPassCount(); ++i)
        {
            const std::vector<int32_t>& used = subShader.GetPass(i)->GetUsedProperties();
            if (std::find(used.begin(), used.end(), nameId) != used.end())
                return true;
        }
        return false;
    };
    const float* values = m_CustomProperties->GetValues().data();
    for (const PropertyBlockEntry& entry : m_CustomProperties->GetEntries())
    {
        if (!isUsed(entry.nameId))
            continue;
        // Offsets count floats, not bytes, in the array shared by all entries. The shape decides
        // how many are read: 1x4 takes four, 1x1 one and 4x4 sixteen; other shapes are skipped.
        const float* value = values + entry.valueOffset;
        if (entry.rows == 1 && entry.columns == 4)
            material.SetColor(entry.nameId, ColorRGBAf{value[0], value[1], value[2], value[3]});
        else if (entry.rows == 1 && entry.columns == 1)
            material.SetFloat(entry.nameId, value[0]);
        else if (entry.rows == 4 && entry.columns == 4)
            material.SetMatrix(entry.nameId, value);
    }
}
