// Fixed-function emulation on OpenGL ES: the key built from the device's stored state,
// the linked program of one key, and the process-wide caches of programs and of the
// vertex and fragment shaders they share (shaders are generated and compiled once per
// distinct vertex or fragment key).
#pragma once

#include <GLES2/gl2.h>

#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/opengles/FixedFunctionState.h"
#include "Runtime/gfxdevice/opengles/UniformValueCache.h"

struct DeviceStateGLES20;
struct BuiltinParamValues;

// Fills key from the device state and the fog mode (-1 counts as no fog).
void BuildFixedFunctionStateGLES(const DeviceStateGLES20& state, int fogMode, FixedFunctionState& key);

struct FixedFunctionProgramGLES
{
    FixedFunctionProgramGLES() = default;
    ~FixedFunctionProgramGLES() { Destroy(); }
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    // Links the two shaders with the fixed attribute locations; program stays 0 when
    // linking fails (the log says why).
    void Link(GLuint vertex, GLuint fragment);
    // Deletes the program (not the shaders: the shader caches own them).
    void Destroy();
    // Makes the program current and uploads its built-in vectors through its cache.
    void Apply(DeviceStateGLES20& state, const BuiltinParamValues& values);

    UniformValueCache uniformCache;
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    ProgramParamList params;
};

struct FixedFunctionCacheSizes
{
    size_t programs;
    size_t vertexShaders;
    size_t fragmentShaders;
};

// The program of key from the cache, generated, compiled and linked on a miss. A key
// whose program failed to link keeps its program 0 and is never retried. Each OpenGL ES
// device has caches of its own, written for its shading-language version (GLSL ES 1.00
// for OpenGL ES 2.0, 3.00 for OpenGL ES 3.0).
FixedFunctionProgramGLES& FindOrCreateFixedFunctionProgramGLES20(const FixedFunctionState& key);
FixedFunctionProgramGLES& FindOrCreateFixedFunctionProgramGLES30(const FixedFunctionState& key);
// Deletes every cached shader and program; needs the context that made them.
void ClearFixedFunctionCachesGLES20();
void ClearFixedFunctionCachesGLES30();
FixedFunctionCacheSizes GetFixedFunctionCacheSizesGLES20();
FixedFunctionCacheSizes GetFixedFunctionCacheSizesGLES30();
