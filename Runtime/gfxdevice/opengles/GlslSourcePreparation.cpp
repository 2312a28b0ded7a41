/*
 * Cuts a combined GLSL source into vertex and fragment texts by plain text search, without running
 * a preprocessor. One helper finds a guarded section by counting conditional levels, and both the
 * extraction and the split build on its offsets. The vertex section is removed first, so the
 * search for the fragment section sees the remaining shared text. The last two functions work on
 * the separated texts: one adds a default precision, the other looks for texture reads.
 */
#include "Runtime/gfxdevice/opengles/GlslSourcePreparation.h"

namespace glsl_source_preparation
{
// Offsets into the searched text. The section runs from sectionStart up to but not including
// endifStart; the offsets are complete only when FindDefineSection answers true.
struct DefineSectionBounds
{
    size_t markerStart;
    size_t sectionStart;
    size_t endifStart;
};

// False when the marker is missing or no "#endif" balances it.
bool FindDefineSection(const char* name, const std::string& text, DefineSectionBounds& bounds)
{
    const std::string marker = std::string("#ifdef ") + name;
    bounds.markerStart = text.find(marker);
    if (bounds.markerStart == std::string::npos)
        return false;
    bounds.sectionStart = bounds.markerStart + marker.size();

    // "#if" also matches "#ifdef" and "#ifndef": every nested conditional opens a level.
    int level = 1;
    size_t position = bounds.sectionStart;
    while (level > 0)
    {
        // With "#ifdef VERTEX #if A #endif #endif" the level goes 1, 2, 1, 0. Each step resumes
        // one character past the directive found, so none is counted twice, and endifStart is left
        // at the last, matching "#endif".
        const size_t nextEndif = text.find("#endif", position);
        if (nextEndif == std::string::npos)
            return false;
        const size_t nextIf = text.find("#if", position);
        if (nextIf != std::string::npos && nextIf < nextEndif)
        {
            ++level;
            position = nextIf + 1;
        }
        else
        {
            --level;
            position = nextEndif + 1;
            bounds.endifStart = nextEndif;
        }
    }
    return true;
}
} // namespace glsl_source_preparation

// When no section is found, rest is left untouched, so the caller must give it a usable value
// beforehand. The returned text normally starts with the line break that ended the marker line.
std::string ExtractDefineSection(const char* name, const std::string& text, std::string* rest)
{
    glsl_source_preparation::DefineSectionBounds bounds;
    if (!glsl_source_preparation::FindDefineSection(name, text, bounds))
        return std::string();
    std::string section = text.substr(bounds.sectionStart, bounds.endifStart - bounds.sectionStart);
    if (rest != nullptr)
    {
        // The directive and the one character after it (normally its line break) go too.
        const size_t after = bounds.endifStart + 7;
        std::string remaining = text.substr(0, bounds.markerStart);
        if (after < text.size())
            remaining.append(text, after, std::string::npos);
        *rest = std::move(remaining);
    }
    return section;
}

void SplitGlslProgramSource(const std::string& source, std::string& vertexText, std::string& fragmentText)
{
    // Starts as the whole source because a source without a vertex section leaves it unchanged.
    std::string shared = source;
    const std::string vertexSection = ExtractDefineSection("VERTEX", source, &shared);
    // Text after the fragment section belongs to neither text, so a found fragment section
    // leaves only what precedes its marker.
    std::string fragmentSection;
    glsl_source_preparation::DefineSectionBounds bounds;
    if (glsl_source_preparation::FindDefineSection("FRAGMENT", shared, bounds))
    {
        fragmentSection = shared.substr(bounds.sectionStart, bounds.endifStart - bounds.sectionStart);
        shared.resize(bounds.markerStart);
    }
    // For shared text A, a vertex section V, text B, a fragment section F and text C, the results
    // are A B V and A B F.
    vertexText = shared + vertexSection;
    fragmentText = shared + fragmentSection;
}

std::string InsertFragmentPrecision(const std::string& fragmentText, bool highPrecision)
{
    size_t bodyStart = 0;
    const size_t length = fragmentText.size();
    while (bodyStart < length)
    {
        const char c = fragmentText[bodyStart];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
        {
            ++bodyStart;
            continue;
        }
        // "#version" and "#extension" lines must precede ordinary GLSL code, so the precision
        // statement goes below them. A comment counts as the start of the body and ends the scan.
        if (c != '#')
            break;
        while (bodyStart < length && fragmentText[bodyStart] != '\n' && fragmentText[bodyStart] != '\r')
            ++bodyStart;
    }
    std::string compiled = fragmentText.substr(0, bodyStart);
    compiled += highPrecision ? "precision highp float;\n" : "precision mediump float;\n";
    compiled.append(fragmentText, bodyStart, std::string::npos);
    return compiled;
}

bool VertexTextSamplesTextures(const std::string& vertexText)
{
    return vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos;
}
