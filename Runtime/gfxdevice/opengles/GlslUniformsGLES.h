// The uniforms of a linked OpenGL ES program as the engine sees them: listing them into a
// parameter list by engine name (built-in GLSL names renamed, arrays split per element),
// sending a draw's values through the uniform value cache, and the adapters through which
// material properties reach the bound program. Shared by the GLSL programs and the
// fixed-function programs of both OpenGL ES devices.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

class GfxDevice;
class ProgramParamList;
class UniformValueCache;
struct BuiltinParamValues;
struct UsedPropertySet;

// The engine name of a GLSL built-in uniform name (exact match), or null.
const char* MapBuiltinUniformName(const char* glslName);

// Lists the program's active uniforms (and, with uniform blocks, its blocks) into params.
// With registerTextures, samplers become texture parameters on units in order of
// appearance and the sampler uniforms are set to those units (the program must be bound).
void EnumerateProgramUniformsGLES(GLuint program, ProgramParamList& params, UsedPropertySet* usedProperties,
                                  bool registerTextures);

// Binds program through the current device's program cache (plainly without a device), so
// the device's record of the bound program stays true.
void UseProgramOnCurrentDeviceGLES(GLuint program);

// Binds the program, lists its uniforms with textures and declares its uniform blocks to
// the real device. Nothing for program 0.
void InitProgramParametersGLES(GLuint program, ProgramParamList& params, UsedPropertySet* usedProperties);

// Sends the list's own value parameters (the list must be ready): from cursor when given (a
// value buffer laid out by ProgramParamList::PrepareValues), else from the built-in values
// (parameters that are not built-in vectors or matrices are then left alone).
// Vectors go through the cache, matrices straight to GL. Answers the cursor after the values
// read (null without a cursor).
const uint8_t* ApplyUniformValuesGLES(UniformValueCache& cache, const ProgramParamList& params,
                                      const BuiltinParamValues* builtinValues, const uint8_t* cursor);

// The bound program's uniforms as material properties reach them.
struct UniformTargetGLES
{
    GfxDevice* device;
    UniformValueCache* cache;
};
void SetVectorUniformGLES(const UniformTargetGLES& target, int baseType, int location, const float* values,
                          int columns);
void SetMatrixUniformGLES(const UniformTargetGLES& target, int location, const float* values);
void SetTextureUniformGLES(const UniformTargetGLES& target, int shaderType, int unit, int samplerUnit, int dimension,
                           TextureID texture);
