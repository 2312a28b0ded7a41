/*
 * Turns a linked program's active uniforms into a ProgramParamList and later sends draw values by
 * walking that list. Enumeration translates built-in names, splits arrays into one parameter per
 * element and gives each listed sampler a texture unit. ApplyUniformValuesGLES then reads a packed
 * buffer in list order, or takes built-in values when there is no buffer. Vectors go through the
 * UniformValueCache, while matrices go straight to OpenGL and so need the right program in use.
 * The three setters at the end send single values or textures for a given target.
 */
#include "Runtime/gfxdevice/opengles/GlslUniformsGLES.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles/UniformValueCache.h"
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/GLSLFogPatching.h"
#include "Runtime/shaders/TexEnv.h"

namespace glsl_uniforms_gles
{
constexpr int kUniformNameBufferSize = 1024;
// Keeps element numbers to two digits, which is what WriteElementSuffix can form. The longest
// suffix, such as "[98]", takes five characters with its terminator and fits in the eight spare
// ones of the name buffer.
constexpr int kLargestArraySize = 99;
// The smallest float count of a matrix or array record, equal to one 4x4 matrix. It also sizes the
// local copy in ApplyUniformValuesGLES.
constexpr int kMinimumArrayFloats = 16;
// Sampler types from extensions the OpenGL ES 2.0 headers lack.
constexpr GLenum kSampler2DShadow = 0x8B62;
constexpr GLenum kSampler3D = 0x8B5F;
constexpr GLenum kSamplerCubeShadow = 0x8DC5;

struct BuiltinUniformName
{
    const char* glslName;
    const char* engineName;
};

// GLSL names of the engine's built-in values, matched exactly in this order.
const BuiltinUniformName kBuiltinUniformNames[] = {
    {"gl_ProjectionMatrix", "glstate_matrix_projection"},
    {"gl_NormalMatrix", "_glesNormalMatrix"},
    {"gl_ModelViewProjectionMatrix", "glstate_matrix_mvp"},
    {"gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0"},
    {"gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0"},
    {"gl_ModelViewMatrix", "glstate_matrix_modelview0"},
    {"gl_TextureMatrix0", "glstate_matrix_texture0"},
    {"gl_TextureMatrix1", "glstate_matrix_texture1"},
    {"gl_TextureMatrix2", "glstate_matrix_texture2"},
    {"gl_TextureMatrix3", "glstate_matrix_texture3"},
    {"gl_TextureMatrix4", "glstate_matrix_texture4"},
    {"gl_TextureMatrix5", "glstate_matrix_texture5"},
    {"gl_TextureMatrix6", "glstate_matrix_texture6"},
    {"gl_TextureMatrix7", "glstate_matrix_texture7"},
    {"_glesLightSource[0].diffuse", "darev_LightColor0"},
    {"_glesLightSource[1].diffuse", "darev_LightColor1"},
    {"_glesLightSource[2].diffuse", "darev_LightColor2"},
    {"_glesLightSource[3].diffuse", "darev_LightColor3"},
    {"_glesLightSource[0].position", "darev_LightPosition0"},
    {"_glesLightSource[1].position", "darev_LightPosition1"},
    {"_glesLightSource[2].position", "darev_LightPosition2"},
    {"_glesLightSource[3].position", "darev_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "darev_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "darev_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "darev_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "darev_SpotDirection3"},
    {"_glesLightSource[0].atten", "darev_LightAtten0"},
    {"_glesLightSource[1].atten", "darev_LightAtten1"},
    {"_glesLightSource[2].atten", "darev_LightAtten2"},
    {"_glesLightSource[3].atten", "darev_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};
static_assert(sizeof(kBuiltinUniformNames) / sizeof(kBuiltinUniformNames[0]) == 31);

// Decides which Add call of the parameter list a uniform gets; Unlisted uniforms are left out of
// the list.
enum class UniformKind
{
    Unlisted,
    Vector,
    Matrix,
    Texture,
};

struct UniformTypeInfo
{
    UniformKind kind;
    int baseType; // vectors: 0 float, 1 integer, 2 boolean
    int size;     // vector columns, matrix rows and columns, texture dimension
};

// Types without a case, such as GL_FLOAT_MAT2, become Unlisted. Shadow samplers are described by
// dimension alone, like their ordinary counterparts.
UniformTypeInfo DescribeUniformType(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT: return {UniformKind::Vector, 0, 1};
    case GL_FLOAT_VEC2: return {UniformKind::Vector, 0, 2};
    case GL_FLOAT_VEC3: return {UniformKind::Vector, 0, 3};
    case GL_FLOAT_VEC4: return {UniformKind::Vector, 0, 4};
    case GL_INT: return {UniformKind::Vector, 1, 1};
    case GL_INT_VEC2: return {UniformKind::Vector, 1, 2};
    case GL_INT_VEC3: return {UniformKind::Vector, 1, 3};
    case GL_INT_VEC4: return {UniformKind::Vector, 1, 4};
    case GL_BOOL: return {UniformKind::Vector, 2, 1};
    case GL_BOOL_VEC2: return {UniformKind::Vector, 2, 2};
    case GL_BOOL_VEC3: return {UniformKind::Vector, 2, 3};
    case GL_BOOL_VEC4: return {UniformKind::Vector, 2, 4};
    case GL_FLOAT_MAT3: return {UniformKind::Matrix, 0, 3};
    case GL_FLOAT_MAT4: return {UniformKind::Matrix, 0, 4};
    case GL_SAMPLER_2D:
    case kSampler2DShadow: return {UniformKind::Texture, 0, kTexDim2D};
    case kSampler3D: return {UniformKind::Texture, 0, kTexDim3D};
    case GL_SAMPLER_CUBE:
    case kSamplerCubeShadow: return {UniformKind::Texture, 0, kTexDimCube};
    default: return {UniformKind::Unlisted, 0, 0};
    }
}

void AddValueUniform(ProgramParamList& params, const UniformTypeInfo& info, const char* name, int location,
                     int blockIndex, UsedPropertySet* usedProperties)
{
    // Callers filter out textures and unlisted types first, so whatever is not a vector here is a
    // square matrix of info.size rows.
    if (info.kind == UniformKind::Vector)
        params.AddVectorParam(name, location, info.baseType, info.size, blockIndex, usedProperties);
    else
        params.AddMatrixParam(name, location, 0, info.size, info.size, blockIndex, usedProperties);
}

void ListUniformBlocks(GLuint program, ProgramParamList& params)
{
    const GLESExtensionTable& table = GetActiveGLESExtensionTable();
    // All three entry points are needed to list and bind blocks; if one is missing, the program's
    // blocks are left out.
    if (table.getActiveUniformBlockiv == nullptr || table.getActiveUniformBlockName == nullptr ||
        table.uniformBlockBinding == nullptr)
        return;
    GLint blockCount = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    char name[kUniformNameBufferSize];
    for (GLint block = 0; block < blockCount; ++block)
    {
        GLsizei length = 0;
        table.getActiveUniformBlockName(program, block, sizeof(name), &length, name);
        GLint size = 0;
        table.getActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        params.AddConstantBuffer(name, size, block);
        // Each block is bound to the binding point of its own index, so the number stored with the
        // constant buffer names both.
        table.uniformBlockBinding(program, block, block);
    }
}

// Matrix and array records are a count and at least 16 floats (ProgramParamList::PrepareValues).
size_t MatrixRecordBytes(const ValueParameter& param)
{
    // A 3x3 matrix wants 9 floats but gets 16, so its record is 4 + 64 = 68 bytes, the same as a
    // 4x4. Five four-column vectors want 20 floats and take 84 bytes. An array size of 0 counts as
    // one element.
    const int wanted = std::max(param.arraySize, 1) * param.rowCount * param.columnCount;
    return sizeof(int32_t) + sizeof(float) * std::max(wanted, kMinimumArrayFloats);
}

constexpr int kMatrix3x3Floats = 9;

// floatCount: how many floats matrix holds; a 3x3 parameter given exactly nine is sent as is,
// otherwise the upper-left of the 4x4 is taken.
void SendMatrixUniform(const ValueParameter& param, const float* matrix, int floatCount)
{
    if (param.rowCount == 3 && param.columnCount == 3 && floatCount == kMatrix3x3Floats)
        glUniformMatrix3fv(param.index, 1, GL_FALSE, matrix);
    else if (param.rowCount == 3 && param.columnCount == 3)
    {
        // The source has four floats per column, so the fourth float of each column (3, 7 and 11)
        // is skipped, as is the whole last column.
        const float upperLeft[9] = {matrix[0], matrix[1], matrix[2], matrix[4], matrix[5],
                                    matrix[6], matrix[8], matrix[9], matrix[10]};
        // The transpose flag stays GL_FALSE because OpenGL ES 2.0 accepts no other value; matrices
        // must arrive in column order.
        glUniformMatrix3fv(param.index, 1, GL_FALSE, upperLeft);
    }
    else
        glUniformMatrix4fv(param.index, 1, GL_FALSE, matrix);
}

// Writes "[k]" or "k" (k below 100) and the terminator at out.
void WriteElementSuffix(char* out, int element, bool bracketed)
{
    if (bracketed)
        *out++ = '[';
    // The tens digit is written only when needed: element 7 gives "[7]" or "7", element 12 gives
    // "[12]" or "12".
    if (element >= 10)
        *out++ = static_cast<char>('0' + element / 10);
    *out++ = static_cast<char>('0' + element % 10);
    if (bracketed)
        *out++ = ']';
    *out = '\0';
}

void SendVectorUniform(UniformValueCache& cache, int baseType, int location, const float* values, int columns)
{
    // Integer and boolean uniforms both take the integer path; the values still arrive as floats
    // in either case.
    const bool asInt = baseType != 0;
    switch (columns)
    {
    case 1: cache.SetUniform1(asInt, location, values); break;
    case 2: cache.SetUniform2(asInt, location, values); break;
    case 3: cache.SetUniform3(asInt, location, values); break;
    case 4: cache.SetUniform4(asInt, location, values); break;
    default: break;
    }
}
} // namespace glsl_uniforms_gles

// Compares whole names, so "gl_ModelViewMatrix" does not catch its longer relatives. Null means
// that the name has no built-in counterpart and the caller keeps it as it is.
const char* MapBuiltinUniformName(const char* glslName)
{
    for (const glsl_uniforms_gles::BuiltinUniformName& row : glsl_uniforms_gles::kBuiltinUniformNames)
    {
        if (std::strcmp(row.glslName, glslName) == 0)
            return row.engineName;
    }
    return nullptr;
}

// With registerTextures the program must already be in use, because glUniform1i writes to the
// current program. Without it, samplers are neither listed nor given a unit.
void EnumerateProgramUniformsGLES(GLuint program, ProgramParamList& params, UsedPropertySet* usedProperties,
                                  bool registerTextures)
{
    const bool uniformBlocks = GetDeviceCapabilities().hasUniformBlocks;
    if (uniformBlocks)
        glsl_uniforms_gles::ListUniformBlocks(program, params);

    GLint uniformCount = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    // Room past the name for an element suffix formed in place.
    char name[glsl_uniforms_gles::kUniformNameBufferSize + 8];
    // Units are handed out in enumeration order and advance only for listed samplers, so skipped
    // uniforms leave no gaps.
    int textureCount = 0;
    for (GLint uniform = 0; uniform < uniformCount; ++uniform)
    {
        GLsizei length = 0;
        GLint arraySize = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(uniform), glsl_uniforms_gles::kUniformNameBufferSize, &length,
                           &arraySize, &type, name);
        name[std::clamp<GLsizei>(length, 0, glsl_uniforms_gles::kUniformNameBufferSize - 1)] = '\0';
        // The fog variants find their own fog uniforms.
        if (std::strcmp(name, "_darev_FogParams") == 0 || std::strcmp(name, "_darev_FogColor") == 0)
            continue;
        const char* builtinName = MapBuiltinUniformName(name);
        // Every name with this prefix is left out, mapped or not, so the built-in names that pass
        // this point are the "_gles" ones.
        if (std::strncmp(name, "gl_", 3) == 0)
            continue;
        const char* engineName = builtinName != nullptr ? builtinName : name;

        GLint location = glGetUniformLocation(program, name);
        int blockIndex = -1;
        const GLESExtensionTable& table = GetActiveGLESExtensionTable();
        // A uniform inside a block has no location of its own. Its byte offset in the block is
        // stored in location instead, and a blockIndex other than -1 tells the two meanings apart.
        if (location == -1 && uniformBlocks && table.getActiveUniformsiv != nullptr)
        {
            const GLuint index = static_cast<GLuint>(uniform);
            table.getActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &location);
            GLint block = -1;
            table.getActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
            blockIndex = block;
        }

        length = static_cast<GLsizei>(std::strlen(name));
        bool endsWithIndex0 = false;
        int elementNameAt = length;
        if (IsArrayUniformName(name, length, arraySize, endsWithIndex0))
        {
            // An array of 100 elements is reported and cut to 99, so elements 0 to 98 are listed.
            if (arraySize >= glsl_uniforms_gles::kLargestArraySize + 1)
            {
                LogError("GLSL: array sizes larger than 99 not supported");
                arraySize = glsl_uniforms_gles::kLargestArraySize;
            }
            if (endsWithIndex0)
            {
                // foo[0] is listed as foo0; its elements are named where the bracket stood.
                elementNameAt = length - 3;
                // For "foo[0]" the length is 6, the suffix position 3 and the new name "foo0". The
                // edit also changes engineName when that points at this buffer; a mapped name lies
                // in the table and is unaffected. The location was queried above, while the
                // bracketed spelling was still there.
                name[elementNameAt] = '0';
                name[elementNameAt + 1] = '\0';
            }
        }

        const glsl_uniforms_gles::UniformTypeInfo info = glsl_uniforms_gles::DescribeUniformType(type);
        if (info.kind == glsl_uniforms_gles::UniformKind::Texture)
        {
            if (!registerTextures)
                continue;
            // Tells the sampler which unit to read. The same number goes into the parameter list,
            // so a texture later bound for that parameter reaches this sampler.
            glUniform1i(location, textureCount);
            params.AddTextureParam(textureCount, -1, engineName, info.size, usedProperties);
            ++textureCount;
            continue;
        }
        if (info.kind == glsl_uniforms_gles::UniformKind::Unlisted)
            continue;
        // A one-element array takes this path too and is listed once, under its shortened name.
        if (arraySize < 2)
        {
            glsl_uniforms_gles::AddValueUniform(params, info, engineName, location, blockIndex, usedProperties);
            continue;
        }
        for (int element = 0; element < arraySize; ++element)
        {
            // OpenGL knows elements by their bracketed names and the parameter list by plain ones,
            // so the buffer is rewritten twice per element: "foo[1]" for the location query, then
            // "foo1" for the listing. Each write starts at elementNameAt and replaces the previous
            // suffix.
            glsl_uniforms_gles::WriteElementSuffix(name + elementNameAt, element, true);
            const GLint elementLocation = glGetUniformLocation(program, name);
            glsl_uniforms_gles::WriteElementSuffix(name + elementNameAt, element, false);
            glsl_uniforms_gles::AddValueUniform(params, info, name, elementLocation, blockIndex, usedProperties);
        }
    }
}

void UseProgramOnCurrentDeviceGLES(GLuint program)
{
    // With a current device state the switch goes through UseProgramGLES, which is given that
    // state; a bare glUseProgram is the fallback when there is none.
    if (DeviceStateGLES20* state = GetCurrentDeviceStateGLES20())
        UseProgramGLES(*state, program);
    else
        glUseProgram(program);
}

void InitProgramParametersGLES(GLuint program, ProgramParamList& params, UsedPropertySet* usedProperties)
{
    if (program == 0)
        return;
    // Must precede the enumeration, which sets sampler units on the program in use.
    UseProgramOnCurrentDeviceGLES(program);
    EnumerateProgramUniformsGLES(program, params, usedProperties, true);
    // The parameter list is complete by now; before a device exists there is just nowhere to
    // announce the constant buffer sizes.
    if (!IsGfxDeviceCreated())
        return;
    for (const ConstantBuffer& buffer : params.GetConstantBuffers())
        GetRealGfxDevice().SetConstantBufferInfo(buffer.nameId, buffer.size);
}

// The buffer must hold its records in the order of GetValueParams, since nothing in it names a
// parameter. A null cursor selects the built-in values and is returned as null; parameters without
// a built-in source are then skipped and keep their earlier value.
const uint8_t* ApplyUniformValuesGLES(UniformValueCache& cache, const ProgramParamList& params,
                                      const BuiltinParamValues* builtinValues, const uint8_t* cursor)
{
    for (const ValueParameter& param : params.GetValueParams())
    {
        // Without a buffer only built-in values have a source: the id's kind bits say which.
        const uint32_t builtinKind = static_cast<uint32_t>(param.nameId) & kPropertyKindMask;
        const uint32_t builtinIndex = static_cast<uint32_t>(param.nameId) & kPropertyIndexMask;
        if (param.rowCount == 1 && param.arraySize < 2)
        {
            // A vector record is always four floats, so the cursor moves 16 bytes even for a
            // single float; columnCount decides how many of them are sent.
            float values[4];
            if (cursor != nullptr)
            {
                std::memcpy(values, cursor, sizeof(values));
                cursor += sizeof(values);
            }
            else if (builtinValues != nullptr && builtinKind == kPropertyIsBuiltinVector &&
                     builtinIndex < kBuiltinVectorCount)
                std::memcpy(values, &builtinValues->GetVector(static_cast<int>(builtinIndex)), sizeof(values));
            else
                continue;
            glsl_uniforms_gles::SendVectorUniform(cache, param.valueType, param.index, values, param.columnCount);
            continue;
        }
        if (cursor != nullptr)
        {
            // Value buffers pack records at four bytes: copy the floats out to align them.
            float matrix[glsl_uniforms_gles::kMinimumArrayFloats] = {};
            int32_t count = 0;
            // The count limits the copy to at most 16 floats and tells SendMatrixUniform whether a
            // 3x3 is packed as nine. It does not set the step to the next record.
            std::memcpy(&count, cursor, sizeof(count));
            std::memcpy(matrix, cursor + sizeof(int32_t),
                        sizeof(float) *
                            static_cast<size_t>(std::clamp(count, 0, glsl_uniforms_gles::kMinimumArrayFloats)));
            glsl_uniforms_gles::SendMatrixUniform(param, matrix, count);
            // The step comes from the parameter's own shape, so a record with a count of 9 still
            // advances 68 bytes. Whoever fills the buffer must pad in the same way, or every later
            // value is read from the wrong place.
            cursor += glsl_uniforms_gles::MatrixRecordBytes(param);
        }
        else if (builtinValues != nullptr && builtinKind == kPropertyIsBuiltinMatrix &&
                 builtinIndex < kBuiltinMatrixCount)
            glsl_uniforms_gles::SendMatrixUniform(param, builtinValues->GetMatrix(static_cast<int>(builtinIndex)),
                                                  glsl_uniforms_gles::kMinimumArrayFloats);
    }
    // Points just past the last value record, so the caller can go on reading what follows in the
    // buffer.
    return cursor;
}

// Uses the cache held by the target, so the target must carry the cache that belongs to the
// program being set.
void SetVectorUniformGLES(const UniformTargetGLES& target, int baseType, int location, const float* values, int columns)
{
    glsl_uniforms_gles::SendVectorUniform(*target.cache, baseType, location, values, columns);
}

// The target is not consulted: the matrix goes to whichever program is in use, so that program
// must be bound first.
void SetMatrixUniformGLES(const UniformTargetGLES&, int location, const float* values)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

// Textures are set through the target's device instead of its uniform cache; the sampler's unit
// number was already stored in the program during enumeration.
void SetTextureUniformGLES(const UniformTargetGLES& target, int shaderType, int unit, int samplerUnit, int dimension,
                           TextureID texture)
{
    target.device->SetTexture(shaderType, unit, samplerUnit, texture, dimension, INFINITY);
}
