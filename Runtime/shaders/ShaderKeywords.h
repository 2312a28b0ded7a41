// Shader keywords: names that select among the variants of a shader's GPU programs. Each
// name gets a fixed index 0-63 in one table, and a set of keywords is a 64-bit mask, so a
// draw chooses its variant by comparing masks. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

constexpr int kMaxShaderKeywords = 64;

// Bit n set: keyword index n is on.
class ShaderKeywordSet
{
public:
    void Enable(int index)
    {
        if (index >= 0 && index < kMaxShaderKeywords)
            m_Bits |= uint64_t(1) << index;
    }
    void Disable(int index)
    {
        if (index >= 0 && index < kMaxShaderKeywords)
            m_Bits &= ~(uint64_t(1) << index);
    }
    bool IsEnabled(int index) const
    {
        return index >= 0 && index < kMaxShaderKeywords && (m_Bits & (uint64_t(1) << index)) != 0;
    }
    void Reset() { m_Bits = 0; }
    uint64_t GetMask() const { return m_Bits; }
    void SetMask(uint64_t bits) { m_Bits = bits; }
    bool operator==(const ShaderKeywordSet& other) const { return m_Bits == other.m_Bits; }

private:
    uint64_t m_Bits = 0;
};

// Keyword names to indices; indices are never reused or removed while the table lives.
class ShaderKeywordTable
{
public:
    // Holds the built-in keywords at indices 0-18.
    ShaderKeywordTable();

    // The index of name, adding it while the table has room; 64 (no bit) once it holds 64 names.
    int GetOrCreate(const char* name);
    int Count() const { return static_cast<int>(m_Indices.size()); }

private:
    std::map<std::string, int> m_Indices;
};

// The keywords of the current draw: render loops switch theirs here and a pass adds its
// material's set while it applies.
extern ShaderKeywordSet g_ShaderKeywords;

// GetOrCreate on the process-wide table, which the first use creates.
int GetOrCreateShaderKeyword(const char* name);
void InitShaderKeywords();
// Destroys the table; a later lookup starts again from the built-in keywords.
void CleanupShaderKeywords();
