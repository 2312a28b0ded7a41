/*
 * Edits shader text by searching for fixed anchors, without parsing it. PatchGLSLFog first inserts
 * declarations into both sources, then adds the fog computation after the position is written in
 * the vertex source, and finally reroutes the fragment output through a temporary that is blended
 * with the fog colour. The GLSL version picks between varying and in/out declarations, and
 * fogInVertex picks how much of the blend is done per vertex. The declaration, computation and
 * blend texts share variable names and types, so they have to be changed together.
 */
#include "Runtime/shaders/GLSLFogPatching.h"

#include <cstdlib>
#include <cstring>

namespace
{
bool IsWhiteSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

size_t SkipWhiteSpace(const std::string& source, size_t position)
{
    while (position < source.size() && IsWhiteSpace(source[position]))
        ++position;
    return position;
}

// Declarations go after the leading preprocessor lines (#version must stay first).
size_t FindDeclarationInsertionPoint(const std::string& source)
{
    // For "#version 300 es" followed by a line break and "in vec4 p;", the result is 16, the start
    // of the second line. The walk ends at the first line that does not begin with '#'.
    size_t position = SkipWhiteSpace(source, 0);
    while (position < source.size() && source[position] == '#')
    {
        size_t lineEnd = source.find('\n', position);
        if (lineEnd == std::string::npos)
            return source.size();
        position = SkipWhiteSpace(source, lineEnd + 1);
    }
    return position;
}

// The number of a leading "#version N" line, or 0.
int ReadGLSLVersion(const std::string& source)
{
    size_t position = SkipWhiteSpace(source, 0);
    if (position >= source.size() || source[position] != '#')
        return 0;
    ++position;
    while (position < source.size() && (source[position] == ' ' || source[position] == '\t'))
        ++position;
    // Blanks between '#' and the word are accepted, but a blank must follow it, so "#versions"
    // gives 0. So does a source whose first non-blank text is something else, even a comment.
    if (source.compare(position, 7, "version") != 0)
        return 0;
    position += 7;
    if (position >= source.size() || (source[position] != ' ' && source[position] != '\t'))
        return 0;
    while (position < source.size() && (source[position] == ' ' || source[position] == '\t'))
        ++position;
    // atoi stops at the first non-digit, so "300 es" reads as 300.
    return std::atoi(source.c_str() + position);
}

struct FogDeclarations
{
    const char* vertex;
    const char* fragment;
};

FogDeclarations GetFogDeclarations(bool fogInVertex, bool inOutForm)
{
    // Per vertex, the factor is a vec4 and a second varying carries the fog colour already
    // weighted, so the fragment side needs no uniform. Otherwise one float is passed and the
    // fragment source declares the fog colour itself.
    if (fogInVertex)
    {
        if (inOutForm)
            return {"uniform highp vec4 _darev_FogParams;\nuniform lowp vec4 _darev_FogColor;\n"
                    "out lowp vec4 _darev_FogColorPreMul;\nout lowp vec4 _darev_FogVar;\n",
                    "in lowp vec4 _darev_FogColorPreMul;\nin lowp vec4 _darev_FogVar;\n"};
        return {"uniform highp vec4 _darev_FogParams;\nuniform lowp vec4 _darev_FogColor;\n"
                "varying lowp vec4 _darev_FogColorPreMul;\nvarying lowp vec4 _darev_FogVar;\n",
                "varying lowp vec4 _darev_FogColorPreMul;\nvarying lowp vec4 _darev_FogVar;\n"};
    }
    if (inOutForm)
        return {"uniform highp vec4 _darev_FogParams;\nout lowp float _darev_FogVar;\n",
                "uniform lowp vec4 _darev_FogColor;\nin lowp float _darev_FogVar;\n"};
    return {"uniform highp vec4 _darev_FogParams;\nvarying lowp float _darev_FogVar;\n",
            "uniform lowp vec4 _darev_FogColor;\nvarying lowp float _darev_FogVar;\n"};
}

const char* GetFogComputation(int fogMode, bool fogInVertex)
{
    switch (fogMode)
    {
    case kFogLinear:
        // The factor is 1 for no fog and 0 for full fog. In the per-vertex form its alpha is set
        // to 1 before the fog colour is weighted, so the weighted alpha is 0 and the blend leaves
        // the fragment's alpha alone. The statement order matters for that.
        return fogInVertex ? "  _darev_FogVar = vec4(clamp (_darev_FogParams.z * gl_Position.z + _darev_FogParams.w, "
                             "0.0, 1.0)); _darev_FogVar.a = 1.0;\n"
                             "  _darev_FogColorPreMul = _darev_FogColor * (vec4(1.0)-_darev_FogVar);\n"
                           : "  _darev_FogVar = clamp (_darev_FogParams.z * gl_Position.z + _darev_FogParams.w, "
                             "0.0, 1.0);\n";
    case kFogExp:
        // Halves the visible share for each unit of the scaled depth: a _patchFog of 1 gives 0.5,
        // and 2 gives 0.25.
        return fogInVertex ? "  float _patchFog = _darev_FogParams.y * gl_Position.z;\n"
                             "  _darev_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _darev_FogVar.a = 1.0;\n"
                             "  _darev_FogColorPreMul = _darev_FogColor * (vec4(1.0)-_darev_FogVar);\n"
                           : "  float _patchFog = _darev_FogParams.y * gl_Position.z;\n"
                             "  _darev_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
    case kFogExp2:
        // The scaled depth is squared before the exponent, so a value of 2 becomes 4 and gives
        // 0.0625.
        return fogInVertex ? "  float _patchFog = _darev_FogParams.x * gl_Position.z;\n"
                             "  _patchFog = _patchFog * _patchFog;\n"
                             "  _darev_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _darev_FogVar.a = 1.0;\n"
                             "  _darev_FogColorPreMul = _darev_FogColor * (vec4(1.0)-_darev_FogVar);\n"
                           : "  float _patchFog = _darev_FogParams.x * gl_Position.z;\n"
                             "  _patchFog = _patchFog * _patchFog;\n"
                             "  _darev_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
    default:
        return "";
    }
}

bool InsertFogComputation(std::string& vertexSource, int fogMode, bool fogInVertex)
{
    // The anchor is the first mention of gl_Position and the first semicolon after it; the
    // inserted text reads gl_Position.z, so it has to follow the write.
    size_t position = vertexSource.find("gl_Position");
    if (position == std::string::npos)
        return false;
    position = vertexSource.find(';', position);
    if (position == std::string::npos)
        return false;
    // Line breaks are skipped so the fog lines start on a line of their own. Text must remain
    // after them, or the patch fails.
    ++position;
    while (position < vertexSource.size() && (vertexSource[position] == '\n' || vertexSource[position] == '\r'))
        ++position;
    if (position >= vertexSource.size())
        return false;
    vertexSource.insert(position, GetFogComputation(fogMode, fogInVertex));
    return true;
}

const char* FindFragmentOutput(const std::string& fragmentSource)
{
    // The order is a priority: when several names occur, only the first in this list is
    // redirected. The result points to a literal, so it stays valid while the source is edited.
    static const char* const kOutputs[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};
    for (const char* output : kOutputs)
        if (fragmentSource.find(output) != std::string::npos)
            return output;
    return nullptr;
}

bool RedirectFragmentOutput(std::string& fragmentSource, bool fogInVertex)
{
    const char* output = FindFragmentOutput(fragmentSource);
    if (output == nullptr)
        return false;
    size_t mainPosition = fragmentSource.find("main");
    if (mainPosition == std::string::npos)
        return false;
    size_t brace = fragmentSource.find('{', mainPosition);
    if (brace == std::string::npos)
        return false;

    // Every write inside main goes to a temporary, blended with the fog at the end.
    static const char kTemporaryDeclaration[] = "\nlowp vec4 _patchFragColor;\n";
    static const char kTemporary[] = "_patchFragColor";
    // Inserted before the replacement below, so the temporary is declared ahead of its uses in
    // main.
    fragmentSource.insert(brace + 1, kTemporaryDeclaration);

    const size_t outputLength = std::strlen(output);
    size_t position = brace + 1;
    // Starts after main's opening brace, so mentions ahead of it, such as a #define or a
    // declaration, keep the original name. Each step moves past the 15 characters of the
    // replacement.
    while ((position = fragmentSource.find(output, position)) != std::string::npos)
    {
        fragmentSource.replace(position, outputLength, kTemporary);
        position += sizeof(kTemporary) - 1;
    }

    // Both forms give the same colour mix: with a factor of 0.25, a fragment value of 0.8 and a
    // fog value of 0.4, the result is 0.2 + 0.3 = 0.5. This text is inserted after the replacement
    // loop, as the loop would otherwise rename its final write to the real output.
    std::string blend;
    if (fogInVertex)
        blend = std::string("\n  ") + output + " = _patchFragColor * _darev_FogVar + _darev_FogColorPreMul;\n";
    else
        blend = std::string("\n  _patchFragColor.rgb = mix (_darev_FogColor.rgb, _patchFragColor.rgb, _darev_FogVar); ") +
                output + " = _patchFragColor;\n";
    // The blend goes in front of the line break before main's closing brace. When the
    // brace directly follows a statement there is no such break, and stepping back one
    // character would split that statement, so the blend goes right before the brace.
    // Only a brace after main's opening one can close main: a damaged text whose last brace
    // comes before main (a struct's, or one at the very start) has no place for the blend.
    const size_t mainBody = brace + sizeof(kTemporaryDeclaration);
    // mainBody is the first position after the inserted declaration: the array size counts the
    // terminating zero, which makes up for the step past the brace.
    size_t lastBrace = fragmentSource.rfind('}');
    if (lastBrace == std::string::npos || lastBrace < mainBody)
        return false;
    // lastBrace is at least mainBody here, so the character before it exists.
    size_t insertion = IsWhiteSpace(fragmentSource[lastBrace - 1]) ? lastBrace - 1 : lastBrace;
    fragmentSource.insert(insertion, blend);
    return true;
}
} // namespace

bool PatchGLSLFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool fogInVertex)
{
    const int version = ReadGLSLVersion(fogInVertex ? vertexSource : fragmentSource);
    // One source's version decides the form for both, so the two shaders should use the same GLSL
    // generation. Version 100, or no version line, gives varying; 300 gives in/out.
    const FogDeclarations declarations = GetFogDeclarations(fogInVertex, version > 149);
    // None of the inserted declarations contains gl_Position, a fragment output name or "main", so
    // the later searches still find the shader's own text.
    vertexSource.insert(FindDeclarationInsertionPoint(vertexSource), declarations.vertex);
    fragmentSource.insert(FindDeclarationInsertionPoint(fragmentSource), declarations.fragment);

    if (!InsertFogComputation(vertexSource, fogMode, fogInVertex))
        return false;
    return RedirectFragmentOutput(fragmentSource, fogInVertex);
}

bool CanUseVertexFogVaryings(const std::string& vertexSource, int maxVaryingVectors)
{
    int count = 0;
    size_t position = 0;
    while ((position = vertexSource.find("varying ", position)) != std::string::npos)
    {
        ++count;
        position += 7;
    }
    // With a limit of 8, six matches pass (6 + 2 = 8) and seven do not. Ask before patching,
    // because the patch can add varyings that would be counted too.
    return count + 2 <= maxVaryingVectors;
}

bool IsArrayUniformName(const char* name, int length, int arraySize, bool& endsWithIndex0)
{
    // Needs a character before the suffix, so a bare "[0]" does not count. For "lights[0]" of
    // length 9 the comparison starts at offset 6.
    endsWithIndex0 = length >= 4 && std::strncmp(name + length - 3, "[0]", 3) == 0;
    return endsWithIndex0 || arraySize > 1;
}
