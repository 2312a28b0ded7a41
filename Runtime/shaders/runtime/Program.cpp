#include "Runtime/shaders/runtime/Program.h"

#include <bit>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/ShaderKeywords.h"

namespace ShaderLab
{
namespace
{
uint64_t MixKeywordSetBits(uint64_t key)
{
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ull;
    key ^= key >> 33;
    return key;
}

constexpr int kNullRendererCode = 4;
} // namespace

VariantCache::VariantCache()
    : m_Keys(Program::kInitialCacheBuckets), m_Values(Program::kInitialCacheBuckets),
      m_Occupied(Program::kInitialCacheBuckets)
{
}

size_t VariantCache::FindBucket(uint64_t key) const
{
    const size_t mask = m_Keys.size() - 1;
    size_t bucket = static_cast<size_t>(MixKeywordSetBits(key)) & mask;
    // Triangular steps visit every bucket of a power-of-two table.
    for (size_t step = 1; m_Occupied[bucket] != 0 && m_Keys[bucket] != key; ++step)
        bucket = (bucket + step) & mask;
    return bucket;
}

bool VariantCache::Find(uint64_t key, CompiledProgram*& result) const
{
    const size_t bucket = FindBucket(key);
    if (m_Occupied[bucket] == 0)
        return false;
    result = m_Values[bucket];
    return true;
}

void VariantCache::Insert(uint64_t key, CompiledProgram* value)
{
    if ((m_Count + 1) * 2 > m_Keys.size())
        Grow();
    const size_t bucket = FindBucket(key);
    m_Keys[bucket] = key;
    m_Values[bucket] = value;
    m_Occupied[bucket] = 1;
    ++m_Count;
}

void VariantCache::Grow()
{
    std::vector<uint64_t> keys(m_Keys.size() * 2);
    std::vector<CompiledProgram*> values(m_Values.size() * 2);
    std::vector<uint8_t> occupied(m_Occupied.size() * 2);
    keys.swap(m_Keys);
    values.swap(m_Values);
    occupied.swap(m_Occupied);
    for (size_t old = 0; old < keys.size(); ++old)
    {
        if (occupied[old] == 0)
            continue;
        const size_t bucket = FindBucket(keys[old]);
        m_Keys[bucket] = keys[old];
        m_Values[bucket] = values[old];
        m_Occupied[bucket] = 1;
    }
}

Program::Program(int expectedVariantCount, int programType) : m_ProgramType(programType)
{
    if (expectedVariantCount > 0)
    {
        m_Variants.reserve(static_cast<size_t>(expectedVariantCount));
        m_KeywordMasks.reserve(static_cast<size_t>(expectedVariantCount));
    }
}

Program::~Program()
{
    for (CompiledProgram* variant : m_Variants)
        DestroyCompiledProgram(variant);
}

void Program::AddSubProgram(CompiledProgram* variant, uint64_t keywordMask)
{
    if (variant == nullptr)
        return;
    m_HasVariants = true;
    const bool nullDevice = IsGfxDeviceCreated() && GetGfxDevice().GetRenderer() == kNullRendererCode;
    if ((variant->program != nullptr && variant->program->IsSupported()) || nullDevice)
    {
        m_Variants.push_back(variant);
        m_KeywordMasks.push_back(keywordMask);
        return;
    }
    m_HadUnsupportedVariant = true;
    DestroyCompiledProgram(variant);
}

bool Program::IsValid() const
{
    return (m_HasVariants || m_FixedProgramNumber != -1) && !m_HadUnsupportedVariant;
}

CompiledProgram* Program::GetMatchingSubProgram(uint64_t keywords)
{
    if (m_FixedProgramNumber == -1 && m_Variants.empty())
        return nullptr;
    CompiledProgram* answer = nullptr;
    if (m_VariantCache.Find(keywords, answer))
        return answer;
    answer = FindBestMatch(keywords);
    m_VariantCache.Insert(keywords, answer);
    return answer;
}

CompiledProgram* Program::FindBestMatch(uint64_t keywords) const
{
    CompiledProgram* best = nullptr;
    int bestScore = 0;
    for (size_t i = 0; i < m_Variants.size(); ++i)
    {
        const uint64_t mask = m_KeywordMasks[i];
        const int score = std::popcount(keywords & mask) - 16 * std::popcount(mask & ~keywords);
        if (best == nullptr || score > bestScore)
        {
            best = m_Variants[i];
            bestScore = score;
        }
    }
    return best;
}

void Program::UpdateUsesShadowKeywords()
{
    const int kShadowKeywords[] = {GetOrCreateShaderKeyword("SHADOWS_DEPTH"),
                                   GetOrCreateShaderKeyword("SHADOWS_CUBE"),
                                   GetOrCreateShaderKeyword("SHADOWS_SCREEN")};
    uint64_t shadowMask = 0;
    for (int keyword : kShadowKeywords)
    {
        if (keyword >= 0 && keyword < kMaxShaderKeywords)
            shadowMask |= uint64_t(1) << keyword;
    }
    m_UsesShadowKeywords = false;
    for (uint64_t mask : m_KeywordMasks)
        m_UsesShadowKeywords = m_UsesShadowKeywords || (mask & shadowMask) != 0;
}

uint32_t Program::GetChannelMask()
{
    UpdateUsesShadowKeywords();
    uint32_t channels = 0;
    for (const CompiledProgram* variant : m_Variants)
        channels |= variant->GetSourceChannelMask();
    return channels;
}
} // namespace ShaderLab
