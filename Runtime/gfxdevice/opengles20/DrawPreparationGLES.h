// What the OpenGL ES devices do right before a draw besides binding the program: the
// per-draw material property overrides reaching the bound GLSL program, and the indices
// of the fixed-function built-in vectors the device writes.
#pragma once

#include <vector>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

class GfxDevice;
class GpuProgram;
class ProgramParamList;
class UniformValueCache;

// Vector indices of the fixed-function built-ins (their names in BuiltinShaderParams).
enum FixedFunctionBuiltinVectorGLES
{
    kFFVectorColor = 101,
    kFFVectorTextureEnvColor0 = 102,
    kFFVectorMaterialEmission = 110,
    kFFVectorMaterialAmbient = 111,
    kFFVectorMaterialDiffuse = 112,
    kFFVectorMaterialSpecular = 113,
    kFFVectorMaterialShininess = 114,
    kFFVectorAlphaTestReference = 115,
    kFFVectorFogColor = 116,
    kFFVectorFogParams = 117,
};

// Sends each pending property the bound GLSL program has (same name and kind) to it:
// textures through device.SetTexture, 4x4 matrices directly, vectors through the
// variant's cache. Entries the program lacks are skipped. The list is emptied either way;
// with no program nothing else happens.
void ApplyPendingMaterialProperties(std::vector<PropertyBlockEntry>& entries, std::vector<float>& values,
                                    const GpuProgram* program, const ProgramParamList* params, GfxDevice& device,
                                    UniformValueCache* cache);
