// A GPU program of a pass: its variants, each compiled for one set of shader keywords, and
// the choice of the variant for the keywords of a draw, remembered per keyword set. Passes of
// several runtime shaders share a program, hence the shared reference count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/shaders/ThreadSharedObject.h"
#include "Runtime/shaders/runtime/CompiledProgram.h"

namespace ShaderLab
{
struct ParserSubProgram;

// Keyword sets to the variant chosen for them (null allowed): open addressing with quadratic
// probing over a power-of-two table, doubled before more than half its buckets are in use.
// Every 64-bit value is a legal key, so a bucket's occupancy is kept beside the keys.
class VariantCache
{
public:
    VariantCache();

    // True with the stored answer in result when key was inserted before.
    bool Find(uint64_t key, CompiledProgram*& result) const;
    // key must not be present yet.
    void Insert(uint64_t key, CompiledProgram* value);
    size_t GetCount() const { return m_Count; }
    size_t GetBucketCount() const { return m_Keys.size(); }

private:
    size_t FindBucket(uint64_t key) const;
    void Grow();

    std::vector<uint64_t> m_Keys;
    std::vector<CompiledProgram*> m_Values;
    std::vector<uint8_t> m_Occupied;
    size_t m_Count = 0;
};

class Program : public ThreadSharedObject
{
public:
    static constexpr size_t kInitialCacheBuckets = 32;

    Program(int expectedVariantCount, int programType);

    // The variants of one program slot of a parsed pass that the device can use, grouped by
    // keyword mask in order of first appearance, supported variants preferred within a group.
    // gpuProgramID is the pass's fixed program number (-1 none). Parameter names the variants
    // read go to usedProperties (sorted). One reference for the caller.
    static Program* CreateFromParsed(const std::vector<std::unique_ptr<ParserSubProgram>>& parsed, int programType,
                                     int gpuProgramID, ShaderErrors& errors, std::vector<int32_t>& usedProperties);

    // Takes the variant when the device can run it (or the device is the null one); else the
    // program is marked as having had an unsupported variant and the variant goes at once.
    // Null is ignored.
    void AddSubProgram(CompiledProgram* variant, uint64_t keywordMask);
    // Has variants or a fixed program number, and no variant was refused.
    bool IsValid() const;

    // The variant for a keyword set, decided once per set; null only without variants.
    CompiledProgram* GetMatchingSubProgram(uint64_t keywords);
    // The highest scoring variant, the earliest on equal scores: one point per keyword of the
    // set the variant uses, sixteen off per keyword it needs that the set lacks.
    CompiledProgram* FindBestMatch(uint64_t keywords) const;

    // The vertex channels any variant reads; also brings the shadow-keyword flag up to date.
    uint32_t GetChannelMask();
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }

    void SetFixedProgramNumber(int number) { m_FixedProgramNumber = number; }
    int GetFixedProgramNumber() const { return m_FixedProgramNumber; }
    int GetProgramType() const { return m_ProgramType; }
    bool HasVariants() const { return m_HasVariants; }
    bool HadUnsupportedVariant() const { return m_HadUnsupportedVariant; }
    size_t GetVariantCount() const { return m_Variants.size(); }
    CompiledProgram* GetVariant(size_t index) const { return m_Variants[index]; }
    uint64_t GetKeywordMask(size_t index) const { return m_KeywordMasks[index]; }
    const VariantCache& GetVariantCache() const { return m_VariantCache; }

protected:
    // Variants go through the device: with a threaded device they die after their commands.
    ~Program() override;

private:
    void UpdateUsesShadowKeywords();

    std::vector<CompiledProgram*> m_Variants;
    std::vector<uint64_t> m_KeywordMasks;
    VariantCache m_VariantCache;
    int32_t m_FixedProgramNumber = -1;
    int32_t m_ProgramType = 0;
    bool m_HasVariants = false;
    bool m_HadUnsupportedVariant = false;
    bool m_UsesShadowKeywords = false;
};
} // namespace ShaderLab
