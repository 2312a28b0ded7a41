/*
 * Keeps a CPU-side copy of GL state so that callers can compare a request with the last value set.
 * ResetDeviceStateGLES20 makes that copy unknown again, after which the next request for a value
 * differs from the record and reaches GL. UseProgramGLES does such a comparison itself, while
 * SetFrontFaceGLES derives its value from two flags and issues it each time. The functions at the
 * end translate engine enumerations into GL constants through tables. Construction and reset both
 * call GL, so they need a current context.
 */
#include "Runtime/gfxdevice/opengles20/DeviceStateGLES20.h"

#include <GLES2/gl2ext.h>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles20/VertexArraysGLES20.h"

namespace
{
DeviceStateGLES20* gCurrentDeviceStateGLES20 = nullptr;

void FillFloats(float* values, int count, float value)
{
    for (int i = 0; i < count; ++i)
        values[i] = value;
}
} // namespace

void TextureUnitStateGLES::Reset()
{
    matrix = kIdentityMatrix4x4f;
    FillFloats(envColor, 4, -1.0f);
    glTexture = 0xFFFFFFFFu;
    colorCombiner = alphaCombiner = 0xFFFFFFFFu;
    dimension = 0;
    texGenMode = -1;
    identityMatrix = 1;
    projected = 0;
    texGenNeedsPosition = 0;
    texGenNeedsNormal = 0;
}

DeviceStateGLES20::DeviceStateGLES20()
{
    // The members set directly here are the ones ResetDeviceStateGLES20 does not touch; a later
    // reset leaves the matrices, topology and current state objects as they are.
    worldMatrix = kIdentityMatrix4x4f;
    projectionMatrix = kIdentityMatrix4x4f;
    worldViewMatrix = kIdentityMatrix4x4f;
    matrixDirty = 7;
    topology = 0;
    currentBlendState = nullptr;
    currentDepthState = nullptr;
    currentStencilState = nullptr;
    ResetDeviceStateGLES20(*this);
}

void ResetDeviceStateGLES20(DeviceStateGLES20& state)
{
    state.alphaFunc = 255;
    state.alphaRef = -1.0f;
    state.blendEnabled = -1;
    for (int32_t& factor : state.blendFactors)
        factor = -1;
    state.blendEquations[0] = state.blendEquations[1] = -1;
    state.cullMode = -1;
    state.normalizationMode = -1;
    state.scissorEnabled = -1;
    state.colorMask = -1;
    state.activeTextureUnit = -1;
    state.stencilRef = -1;
    FillFloats(state.materialDiffuse, 4, -1.0f);
    FillFloats(state.materialAmbient, 4, -1.0f);
    FillFloats(state.materialSpecular, 4, -1.0f);
    FillFloats(state.materialEmission, 4, -1.0f);
    state.shininess = -1.0f;
    FillFloats(state.color, 4, -1.0f);
    // -1 is an ordinary polygon offset, so it could not mark these two as unknown the way it does
    // for the colors.
    state.polygonOffsetFactor = state.polygonOffsetUnits = -1000.0f;
    state.colorMaterial = 255;
    state.lightingOn = 0;
    state.separateSpecular = 0;
    for (TextureUnitStateGLES& unit : state.textureUnits)
        unit.Reset();
    state.textureUnitCount = 0;
    state.texGenPositionUnits = state.texGenNormalUnits = 0;
    state.lightCount = 0;
    for (int32_t& type : state.lightTypes)
        type = kLightDirectional;
    state.worldBackface = state.userBackface = 0;
    // Has to follow the two backface flags, from which it computes the winding; both are 0 here,
    // so GL gets GL_CW.
    SetFrontFaceGLES(state);
    state.vertexColorPresent = 1;
    state.glslProgram = nullptr;
    state.glslParams = nullptr;
    state.glslParamValues.clear();
    for (int i = 0; i < 4; ++i)
        state.viewport[i] = state.scissorRect[i] = 0;
    // 0 is a valid argument to glUseProgram, so it cannot stand for "unknown"; with this value
    // even a request for program 0 is issued.
    state.currentGLProgram = 0xFFFFFFFFu;
    ResetImmediateModeGLES(state.immediate);
    // Vertex arrays are enabled per draw; none may stay enabled across a reset. The record of
    // enabled arrays goes with them, or the next draw would take an array it needs for one
    // still enabled and leave it off.
    DisableVertexAttributesGLES2();
}

DeviceStateGLES20* GetCurrentDeviceStateGLES20()
{
    return gCurrentDeviceStateGLES20;
}

void SetCurrentDeviceStateGLES20(DeviceStateGLES20* state)
{
    gCurrentDeviceStateGLES20 = state;
}

void UseProgramGLES(DeviceStateGLES20& state, GLuint program)
{
    if (program != state.currentGLProgram)
    {
        glUseProgram(program);
        state.currentGLProgram = program;
    }
    else if (GetDeviceCapabilities().rebindProgramOnReuse)
    {
        // Passing through program 0 makes the second call a real change of program instead of a
        // repeat of the current one.
        glUseProgram(0);
        glUseProgram(program);
    }
}

void SetTopologyGLES(DeviceStateGLES20& state, int topology)
{
    state.topology = topology;
}

void SetFrontFaceGLES(DeviceStateGLES20& state)
{
    // Two reversals cancel out: with both flags 0 or both 1 the front face is clockwise, and with
    // just one of them set it is counter-clockwise.
    glFrontFace(state.worldBackface == state.userBackface ? GL_CW : GL_CCW);
}

GLenum GetGLBlendFactorGLES(int blendMode)
{
    static const GLenum kFactors[] = {GL_ZERO,      GL_ONE,           GL_DST_COLOR,
                                      GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,
                                      GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                      GL_SRC_ALPHA_SATURATE,  GL_ONE_MINUS_SRC_ALPHA};
    // The table order must follow the engine's blend mode numbers: 5 gives GL_SRC_ALPHA and 10
    // gives GL_ONE_MINUS_SRC_ALPHA. A number outside 0 to 10 gives GL_ONE.
    return blendMode >= 0 && blendMode < 11 ? kFactors[blendMode] : GL_ONE;
}

GLenum GetGLBlendOpGLES(int blendOp)
{
    static const GLenum kOps[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT};
    // Operations 3 and 4 are extension values in OpenGL ES 2.0, so callers should request them
    // only where the driver supports min and max blending.
    return blendOp >= 0 && blendOp < 5 ? kOps[blendOp] : GL_FUNC_ADD;
}

GLenum GetGLCompareFunctionGLES(int compareFunction)
{
    static const GLenum kFunctions[] = {GL_ALWAYS, GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    // Both 0 and 8 mean GL_ALWAYS, as does any number outside the table.
    return compareFunction >= 0 && compareFunction < 9 ? kFunctions[compareFunction] : GL_ALWAYS;
}

GLenum GetGLStencilOpGLES(int stencilOp)
{
    static const GLenum kOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    // 3 and 4 clamp at the ends of the stencil range, while 6 and 7 wrap around; unknown numbers
    // leave the stencil value alone.
    return stencilOp >= 0 && stencilOp < 8 ? kOps[stencilOp] : GL_KEEP;
}
