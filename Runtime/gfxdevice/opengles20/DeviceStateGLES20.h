// The GL state record of the OpenGL ES 2.0 device: every value the driver holds that the
// device last set, each starting at a sentinel no real value equals, so a request that
// repeats the current state reaches no GL call; plus the small cached GL routines
// (program use, front face) the OpenGL ES devices share.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/StateObjectCache.h"
#include "Runtime/gfxdevice/opengles20/ImmediateModeGLES.h"

class GpuProgram;
class ProgramParamList;

struct TextureUnitStateGLES
{
    Matrix4x4f matrix;
    float envColor[4];
    uint32_t glTexture;
    uint32_t colorCombiner;
    uint32_t alphaCombiner;
    int32_t dimension;
    int32_t texGenMode;
    uint8_t identityMatrix;
    uint8_t projected;
    uint8_t texGenNeedsPosition;
    uint8_t texGenNeedsNormal;

    void Reset();
};

// State objects carry the GL values they stand for, computed once when made.
struct DepthStateGLES20 : DepthStateObject
{
    GLenum glDepthFunc;
};

struct StencilStateGLES20 : StencilStateObject
{
    // Front function, fail, depth-fail, pass; then the same for the back faces.
    GLenum glValues[8];
};

constexpr int kGLESMaxTextureUnits = 32;

struct DeviceStateGLES20
{
    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    uint32_t matrixDirty;
    TextureUnitStateGLES textureUnits[kGLESMaxTextureUnits];
    int32_t textureUnitCount;
    GpuProgram* glslProgram;
    const ProgramParamList* glslParams;
    std::vector<uint8_t> glslParamValues;
    uint32_t currentGLProgram;
    int32_t lightTypes[8];
    int32_t lightCount;
    int32_t topology;
    float alphaRef;
    uint8_t colorMaterial;
    uint8_t lightingOn;
    uint8_t separateSpecular;
    uint8_t vertexColorPresent;
    uint8_t alphaFunc;
    int32_t blendEnabled;
    int32_t blendFactors[4];
    int32_t blendEquations[2];
    int32_t cullMode;
    uint8_t worldBackface;
    uint8_t userBackface;
    int32_t normalizationMode;
    int32_t scissorEnabled;
    float materialDiffuse[4];
    float materialAmbient[4];
    float materialSpecular[4];
    float materialEmission[4];
    float shininess;
    float polygonOffsetFactor;
    float polygonOffsetUnits;
    int32_t colorMask;
    float color[4];
    int32_t activeTextureUnit;
    uint32_t texGenPositionUnits;
    uint32_t texGenNormalUnits;
    int32_t viewport[4];
    int32_t scissorRect[4];
    StateObjectCache<BlendStateDesc, BlendStateObject> blendStates;
    StateObjectCache<DepthStateDesc, DepthStateGLES20> depthStates;
    StateObjectCache<StencilStateDesc, StencilStateGLES20> stencilStates;
    StateObjectCache<RasterStateDesc, RasterStateObject> rasterStates;
    const BlendStateObject* currentBlendState;
    const DepthStateGLES20* currentDepthState;
    const StencilStateObject* currentStencilState;
    int32_t stencilRef;
    ImmediateModeGLES immediate;

    DeviceStateGLES20();
};

// Every cached value back to its sentinel; applies the front face of the reset flags and
// resets immediate mode.
void ResetDeviceStateGLES20(DeviceStateGLES20& state);

// The process-wide record of the device whose context is current.
DeviceStateGLES20* GetCurrentDeviceStateGLES20();
void SetCurrentDeviceStateGLES20(DeviceStateGLES20* state);

void UseProgramGLES(DeviceStateGLES20& state, GLuint program);
void SetTopologyGLES(DeviceStateGLES20& state, int topology);
void SetFrontFaceGLES(DeviceStateGLES20& state);

// GL values of the engine's render-state enumerations.
GLenum GetGLBlendFactorGLES(int blendMode);
GLenum GetGLBlendOpGLES(int blendOp);
GLenum GetGLCompareFunctionGLES(int compareFunction);
GLenum GetGLStencilOpGLES(int stencilOp);
