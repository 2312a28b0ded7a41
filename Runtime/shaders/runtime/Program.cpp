/*
 * Keeps the usable variants of a GPU program, scores them against the keywords of a draw and
 * stores each answer in a hash table keyed by the keyword set. Variants and their masks sit in two
 * parallel vectors that are filled together, so one index serves both. Add variants before the
 * first choice: an answer already stored is not reconsidered when another variant arrives. The
 * program owns the variants it keeps and destroys them with itself.
 */
#include "Runtime/shaders/runtime/Program.h"

#include <bit>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/ShaderKeywords.h"

namespace ShaderLab
{
namespace
{
constexpr int kNullRendererCode = 4;
} // namespace

// The shift follows the table size: 32 buckets have 5 trailing zero bits, giving 64 - 5 = 59, and
// a 64-bit value shifted by 59 lies in 0 to 31.
VariantCache::VariantCache()
    : m_Buckets(Program::kInitialCacheBuckets),
      m_Shift(static_cast<unsigned>(64 - std::countr_zero(Program::kInitialCacheBuckets)))
{
}

// The loop ends only because Insert keeps at least half the buckets free.
size_t VariantCache::FindFreeBucket(uint64_t key) const
{
    size_t bucket = BucketOf(key);
    // Triangular steps visit every bucket of a power-of-two table.
    for (size_t step = 1; m_Buckets[bucket].occupied; ++step)
        bucket = (bucket + step) & (m_Buckets.size() - 1);
    return bucket;
}

void VariantCache::Insert(uint64_t key, CompiledProgram* value)
{
    // With 32 buckets the 16th entry still fits (32 > 32 is false); the 17th doubles the table
    // first.
    if ((m_Count + 1) * 2 > m_Buckets.size())
        Grow();
    Bucket& bucket = m_Buckets[FindFreeBucket(key)];
    bucket.key = key;
    bucket.value = value;
    bucket.occupied = true;
    ++m_Count;
}

void VariantCache::Grow()
{
    std::vector<Bucket> old(m_Buckets.size() * 2);
    old.swap(m_Buckets);
    // Twice the buckets need one more index bit, and this must change before the entries are
    // placed again below.
    --m_Shift;
    for (const Bucket& entry : old)
    {
        if (entry.occupied)
            m_Buckets[FindFreeBucket(entry.key)] = entry;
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
    // Set even for a variant refused below; IsValid then fails through m_HadUnsupportedVariant.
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

CompiledProgram* Program::ChooseAndRemember(uint64_t keywords)
{
    // Nothing is stored here, so variants added later can still be found. Otherwise the keyword
    // set must not be in the cache yet, as Insert requires.
    if (m_FixedProgramNumber == -1 && m_Variants.empty())
        return nullptr;
    CompiledProgram* answer = FindBestMatch(keywords);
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
        // For keywords 0b011, mask 0b001 scores 1, mask 0 scores 0 and mask 0b111 scores 2 - 16 =
        // -14. Scores can be negative, so the first variant is taken whatever its score.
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
        // The range check keeps the shift within the keyword mask.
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
