/*
 * Compiles shader stages, logs their errors and fixes attribute locations ahead of a link. A
 * failed compile hands its object and text to LogGLSLErrors, which also accepts linked programs.
 * Attribute binding walks one table that pairs a GLSL name with a location and a mesh channel with
 * an input, then looks for a place for the tangent. The copying function takes locations from an
 * already linked program instead. OpenGL applies glBindAttribLocation at the next link, so both
 * binding functions must run before the target program is linked.
 */
#include "Runtime/gfxdevice/opengles/GlslShaderCompileGLES.h"

#include <algorithm>
#include <cstdint>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/ShaderLoadingName.h"

namespace glsl_shader_compile_gles
{
constexpr int kInfoLogBufferSize = 4096;
constexpr int kAttributeNameBufferSize = 256;
constexpr int kNoLocation = -1;
// Inputs 7 to 11 stand for locations 5 to 9: a texture coordinate's location is its input minus 2,
// and the tangent follows the same rule.
constexpr int kFirstTangentInput = 7;
constexpr int kLastTangentInput = 11;

struct FixedAttribute
{
    const char* name;
    int location;
    const char* channelName;
    int input;
};

// The vertex text is searched for each name in turn. The row with kNoLocation is skipped even if
// its name occurs, so input 4 is never bound from this table.
const FixedAttribute kFixedAttributes[] = {
    {"_glesVertex", 0, "Vertex", 1},
    {"_glesColor", 1, "Color", 2},
    {"_glesNormal", 2, "Normal", 3},
    {"_gles_unused__", kNoLocation, "", 4},
    {"_glesMultiTexCoord0", 3, "TexCoord", 5},
    {"_glesMultiTexCoord1", 4, "TexCoord1", 6},
    {"_glesMultiTexCoord2", 5, "TexCoord2", 7},
    {"_glesMultiTexCoord3", 6, "TexCoord3", 8},
    {"_glesMultiTexCoord4", 7, "TexCoord4", 9},
    {"_glesMultiTexCoord5", 8, "TexCoord5", 10},
    {"_glesMultiTexCoord6", 9, "TexCoord6", 11},
    {"_glesMultiTexCoord7", 10, "TexCoord7", 12},
};

// The search resumes one character after each hit, so the count is of plain text matches, inside
// longer names and comments too.
int CountOccurrences(const std::string& text, const char* word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
} // namespace glsl_shader_compile_gles

bool CompileShaderGLES(GLuint shader, GlslObjectKind kind, const char* text)
{
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;
    LogGLSLErrors(shader, kind, text);
    return false;
}

void LogGLSLErrors(GLuint object, GlslObjectKind kind, const char* text)
{
    char log[glsl_shader_compile_gles::kInfoLogBufferSize];
    GLsizei length = 0;
    if (kind == kGlslVertexShader || kind == kGlslFragmentShader)
        glGetShaderInfoLog(object, sizeof(log), &length, log);
    else if (kind == kGlslProgram)
        glGetProgramInfoLog(object, sizeof(log), &length, log);
    if (length <= 0)
        return;
    // The reported length leaves out the terminator, so it can index the end of the text; the
    // minimum keeps the write inside the buffer.
    log[std::min<GLsizei>(length, sizeof(log) - 1)] = '\0';
    if (text != nullptr)
    {
        LogError(FormatString("-------- %s\n", GetShaderLoadingName().c_str()));
        LogError(FormatString("-------- failed compiling %s:\n",
                              kind == kGlslVertexShader ? "vertex program" : "fragment shader"));
        PrintConsoleLines(text, -1);
    }
    LogError(FormatString("-------- GLSL error: %s\n\n", log));
}

bool BindVertexAttributesGLES(const std::string& vertexText, ChannelBindings& channels, GLuint program)
{
    const int maxAttributes = GetDeviceCapabilities().maxVertexAttribs;
    uint32_t boundLocations = 0;
    for (const glsl_shader_compile_gles::FixedAttribute& attribute : glsl_shader_compile_gles::kFixedAttributes)
    {
        if (vertexText.find(attribute.name) == std::string::npos ||
            attribute.location == glsl_shader_compile_gles::kNoLocation)
            continue;
        // Locations count from 0: with 8 attributes, _glesMultiTexCoord4 at 7 still fits and
        // _glesMultiTexCoord5 at 8 is refused. Channels bound by earlier rows stay bound after the
        // false answer.
        if (attribute.location >= maxAttributes)
        {
            LogError("Shader uses too many vertex attributes for this platform");
            return false;
        }
        glBindAttribLocation(program, static_cast<GLuint>(attribute.location), attribute.name);
        boundLocations |= 1u << attribute.location;
        const int channel = ShaderChannelFromName(attribute.channelName);
        if (channel != kShaderChannelNone)
            channels.Bind(channel, attribute.input);
    }
    // "_glesTANGENT" itself contains the word, so one declaration and one use make two.
    if (glsl_shader_compile_gles::CountOccurrences(vertexText, "TANGENT") >= 2)
    {
        // Texture coordinates 2 to 7 bind no channel, so a free input may still have its
        // location taken by one of them; sharing it would feed both from one stream (and fail
        // the link on OpenGL ES 3.0), so such an input is passed over too.
        for (int input = glsl_shader_compile_gles::kFirstTangentInput;
             input <= glsl_shader_compile_gles::kLastTangentInput; ++input)
        {
            // If the text names _glesMultiTexCoord2, bit 5 is set, so input 7 is passed over and
            // input 8 with location 6 is tried next. When no input is free, no tangent is bound
            // and the answer is still true.
            if (channels.sourceForTarget[input] != -1 || (boundLocations >> (input - 2) & 1u) != 0)
                continue;
            channels.Bind(kShaderChannelTangent, input);
            glBindAttribLocation(program, static_cast<GLuint>(input - 2), "_glesTANGENT");
            break;
        }
    }
    return true;
}

void CopyAttributeBindingsGLES(GLuint toProgram, GLuint fromProgram)
{
    GLint attributeCount = 0;
    glGetProgramiv(fromProgram, GL_ACTIVE_ATTRIBUTES, &attributeCount);
    char name[glsl_shader_compile_gles::kAttributeNameBufferSize];
    for (GLint attribute = 0; attribute < attributeCount; ++attribute)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(fromProgram, static_cast<GLuint>(attribute), sizeof(name), &length, &size, &type, name);
        const GLint location = glGetAttribLocation(fromProgram, name);
        // Active attributes without a location, such as built-in inputs, answer -1 and cannot be
        // bound.
        if (location >= 0)
            glBindAttribLocation(toProgram, static_cast<GLuint>(location), name);
    }
}
